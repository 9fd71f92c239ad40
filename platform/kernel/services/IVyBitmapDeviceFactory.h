#pragma once
#include <memory>

class OdDbDatabase;
class QImage;

// A device that renders a drawing's current view into a picture of the given size.
class CVyBitmapDevice
{
public:
  virtual ~CVyBitmapDevice() = default;
  // The drawing's model space fitted into the picture.
  virtual bool Render(OdDbDatabase* database, int width, int height, QImage& image) = 0;
  // The drawing as its active view shows it: the view's own window, or with zoomExtents the
  // drawing's extents seen along the view, fitted with a 2 percent margin. A device without
  // views fits the model space.
  virtual bool RenderView(OdDbDatabase* database, int width, int height, QImage& image, bool zoomExtents)
  {
    (void)zoomExtents;
    return Render(database, width, height, image);
  }
};

// Makes bitmap devices; the host has one once its graphics are there.
class IVyBitmapDeviceFactory
{
public:
  virtual ~IVyBitmapDeviceFactory() = default;
  virtual std::unique_ptr<CVyBitmapDevice> CreateBitmapDevice() = 0;
};
