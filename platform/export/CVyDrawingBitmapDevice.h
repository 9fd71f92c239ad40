#pragma once
#include "IVyBitmapDeviceFactory.h"

#include "OdSmartPtr.h"

#include <QColor>

#include <vector>

class OdGiDrawable;
class OdDbEntity;

// An off-screen device that paints drawables into a picture: everything they draw, fitted
// into the picture with a small margin, over a background colour. Usable on any thread.
class CVyDrawingBitmapDevice : public CVyBitmapDevice
{
public:
  void SetBackgroundColor(const QColor& color) { m_background = color; }
  QColor BackgroundColor() const { return m_background; }

  // The entities of the database's model space.
  bool Render(OdDbDatabase* database, int width, int height, QImage& image) override;
  // A sheet's viewport has no view of its own here: the model space is fitted then.
  bool RenderView(OdDbDatabase* database, int width, int height, QImage& image, bool zoomExtents) override;
  // False when the size is empty; a picture with nothing drawn is the background only.
  bool RenderDrawables(const std::vector<const OdGiDrawable*>& drawables, int width, int height,
                       QImage& image) const;

private:
  static std::vector<OdSmartPtr<OdDbEntity>> shownEntities(OdDbDatabase* database);

  QColor m_background = Qt::white;
};

// Makes drawing bitmap devices.
class CVyDrawingBitmapDeviceFactory : public IVyBitmapDeviceFactory
{
public:
  std::unique_ptr<CVyBitmapDevice> CreateBitmapDevice() override;
};
