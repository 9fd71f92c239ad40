#pragma once
#include <memory>

class OdDbDatabase;
class QImage;

// A device that renders a drawing's current view into a picture of the given size.
class CVyBitmapDevice
{
public:
  virtual ~CVyBitmapDevice() = default;
  virtual bool Render(OdDbDatabase* database, int width, int height, QImage& image) = 0;
};

// Makes bitmap devices; the host has one once its graphics are there.
class IVyBitmapDeviceFactory
{
public:
  virtual ~IVyBitmapDeviceFactory() = default;
  virtual std::unique_ptr<CVyBitmapDevice> CreateBitmapDevice() = 0;
};
