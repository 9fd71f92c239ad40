#include "CVyDrawingBitmapDevice.h"

#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbEntity.h"
#include "OdDbSortentsTable.h"
#include "OdGiRecordingDraw.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <limits>

namespace
{
const double kMargin = 0.05;  // of each side

struct Bounds
{
  double minX = std::numeric_limits<double>::max();
  double minY = std::numeric_limits<double>::max();
  double maxX = std::numeric_limits<double>::lowest();
  double maxY = std::numeric_limits<double>::lowest();
  void add(const OdGePoint3d& p)
  {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  bool isValid() const { return minX <= maxX && minY <= maxY; }
};

std::vector<std::vector<OdGePoint3d>> sampledPaths(const std::vector<const OdGiDrawable*>& drawables)
{
  OdGiRecordingDraw draw;
  for (const OdGiDrawable* drawable : drawables)
    if (drawable)
      draw.drawDrawable(drawable);
  Bounds coarse;
  for (const auto& primitive : draw.primitives())
    for (const OdGePoint3d& p : primitive.samplePoints(1.0e9))
      coarse.add(p);
  const double size = coarse.isValid() ? std::max(coarse.maxX - coarse.minX, coarse.maxY - coarse.minY) : 1.0;
  std::vector<std::vector<OdGePoint3d>> paths;
  for (const auto& primitive : draw.primitives())
    if (primitive.kind != OdGiRecordedPrimitive::kXline && primitive.kind != OdGiRecordedPrimitive::kRay)
      paths.push_back(primitive.samplePoints(std::max(size, 1.0e-9) / 500.0));
  return paths;
}

QColor foregroundFor(const QColor& background)
{
  return background.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
}
}  // namespace

bool CVyDrawingBitmapDevice::RenderDrawables(const std::vector<const OdGiDrawable*>& drawables, int width,
                                             int height, QImage& image) const
{
  if (width <= 0 || height <= 0)
    return false;
  image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(m_background);
  const auto paths = sampledPaths(drawables);
  Bounds bounds;
  for (const auto& path : paths)
    for (const OdGePoint3d& p : path)
      bounds.add(p);
  if (!bounds.isValid())
    return true;

  // Fit the extents into the picture, y upwards, keeping the aspect ratio.
  const double spanX = std::max(bounds.maxX - bounds.minX, 1.0e-12);
  const double spanY = std::max(bounds.maxY - bounds.minY, 1.0e-12);
  const double scale = std::min(width * (1.0 - 2 * kMargin) / spanX, height * (1.0 - 2 * kMargin) / spanY);
  const double centerX = (bounds.minX + bounds.maxX) / 2.0;
  const double centerY = (bounds.minY + bounds.maxY) / 2.0;
  auto toPixel = [&](const OdGePoint3d& p) {
    return QPointF(width / 2.0 + (p.x - centerX) * scale, height / 2.0 - (p.y - centerY) * scale);
  };

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(foregroundFor(m_background), 0));
  for (const auto& path : paths)
  {
    QPolygonF polygon;
    for (const OdGePoint3d& p : path)
      polygon << toPixel(p);
    if (polygon.size() == 1)
      painter.drawPoint(polygon.first());
    else
      painter.drawPolyline(polygon);
  }
  return true;
}


// The database's model space is read on the calling thread; the copy that a clipboard task
// renders is its own private database.
bool CVyDrawingBitmapDevice::Render(OdDbDatabase* database, int width, int height, QImage& image)
{
  if (!database)
    return false;
  OdSmartPtr<OdDbBlockTableRecord> space = database->getModelSpaceId().safeOpenObject();
  std::vector<OdDbEntityPtr> entities;
  std::vector<const OdGiDrawable*> drawables;
  for (OdDbObjectId id : odDbDrawOrder(space.get()))
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity || entity->tempHiddenFlags())
      continue;
    drawables.push_back(entity.get());
    entities.push_back(entity);
  }
  return RenderDrawables(drawables, width, height, image);
}

std::unique_ptr<CVyBitmapDevice> CVyDrawingBitmapDeviceFactory::CreateBitmapDevice()
{
  return std::unique_ptr<CVyBitmapDevice>(new CVyDrawingBitmapDevice);
}
