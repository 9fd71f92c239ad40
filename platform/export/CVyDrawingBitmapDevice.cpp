#include "CVyDrawingBitmapDevice.h"

#include "OdAbstractViewPE.h"
#include "OdDbAbstractViewportData.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbEntity.h"
#include "OdDbOtherTables.h"
#include "OdDbSortentsTable.h"
#include "OdGeMatrix3d.h"
#include "OdGiRecordingDraw.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <limits>

namespace
{
const double kMargin = 0.05;  // of each side
const double kViewMargin = 1.02; // the previews' zoom to extents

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

// Where a picture of the size shows a window of drawing points: centred on (centerX, centerY),
// the whole window in, the aspect ratio kept.
struct Placement
{
  double centerX = 0, centerY = 0, scale = 1;
  Placement(const Bounds& window, double width, double height)
  {
    const double spanX = std::max(window.maxX - window.minX, 1.0e-12);
    const double spanY = std::max(window.maxY - window.minY, 1.0e-12);
    scale = std::min(width / spanX, height / spanY);
    centerX = (window.minX + window.maxX) / 2.0;
    centerY = (window.minY + window.maxY) / 2.0;
  }
};

Bounds boundsOf(const std::vector<std::vector<OdGePoint3d>>& paths)
{
  Bounds bounds;
  for (const auto& path : paths)
    for (const OdGePoint3d& p : path)
      bounds.add(p);
  return bounds;
}

Bounds grown(const Bounds& bounds, double factor)
{
  const double halfX = (bounds.maxX - bounds.minX) * factor / 2.0, halfY = (bounds.maxY - bounds.minY) * factor / 2.0;
  const double centerX = (bounds.minX + bounds.maxX) / 2.0, centerY = (bounds.minY + bounds.maxY) / 2.0;
  Bounds result;
  result.add(OdGePoint3d(centerX - halfX, centerY - halfY, 0.0));
  result.add(OdGePoint3d(centerX + halfX, centerY + halfY, 0.0));
  return result;
}

void paint(const std::vector<std::vector<OdGePoint3d>>& paths, const Bounds& window, const QColor& pen, QImage& image)
{
  const Placement at(window, image.width(), image.height());
  auto toPixel = [&](const OdGePoint3d& p) {
    return QPointF(image.width() / 2.0 + (p.x - at.centerX) * at.scale,
                   image.height() / 2.0 - (p.y - at.centerY) * at.scale);
  };
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(pen, 0));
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
  const Bounds bounds = boundsOf(paths);
  if (bounds.isValid())
    paint(paths, grown(bounds, 1.0 / (1.0 - 2 * kMargin)), foregroundFor(m_background), image);
  return true;
}

bool CVyDrawingBitmapDevice::Render(OdDbDatabase* database, int width, int height, QImage& image)
{
  if (!database)
    return false;
  std::vector<OdDbEntityPtr> entities = shownEntities(database);
  return RenderDrawables(std::vector<const OdGiDrawable*>(entities.begin(), entities.end()), width, height, image);
}

bool CVyDrawingBitmapDevice::RenderView(OdDbDatabase* database, int width, int height, QImage& image,
                                        bool zoomExtents)
{
  if (!database)
    return false;
  OdDbViewportTableRecordPtr view = OdDbViewportTableRecord::cast(odDbActiveViewportId(database).openObject().get());
  if (!view)
    return Render(database, width, height, image);
  if (width <= 0 || height <= 0)
    return false;
  image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(m_background);

  OdAbstractViewPEPtr pe = view->x(OdAbstractViewPE::desc());
  const OdGeMatrix3d toEye = pe->worldToEye(view.get());
  std::vector<OdDbEntityPtr> entities = shownEntities(database);
  auto paths = sampledPaths(std::vector<const OdGiDrawable*>(entities.begin(), entities.end()));
  for (auto& path : paths)
    for (OdGePoint3d& p : path)
      p = toEye * p;

  Bounds window;
  // A view of no size (a record never zoomed) shows the extents.
  if (zoomExtents || !(view->height() > 0.0) || !(view->width() > 0.0))
  {
    const Bounds bounds = boundsOf(paths);
    if (!bounds.isValid())
      return true;
    window = grown(bounds, kViewMargin);
  }
  else
  {
    const OdGePoint2d center = view->centerPoint();
    const double halfHeight = view->height() / 2.0, halfWidth = view->width() / 2.0;
    window.add(OdGePoint3d(center.x - halfWidth, center.y - halfHeight, 0.0));
    window.add(OdGePoint3d(center.x + halfWidth, center.y + halfHeight, 0.0));
  }
  paint(paths, window, foregroundFor(m_background), image);
  return true;
}

// The database's model space is read on the calling thread; the copy that a clipboard task
// renders is its own private database.
std::vector<OdDbEntityPtr> CVyDrawingBitmapDevice::shownEntities(OdDbDatabase* database)
{
  OdSmartPtr<OdDbBlockTableRecord> space = database->getModelSpaceId().safeOpenObject();
  std::vector<OdDbEntityPtr> entities;
  for (OdDbObjectId id : odDbDrawOrder(space.get()))
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity && !entity->tempHiddenFlags())
      entities.push_back(entity);
  }
  return entities;
}

std::unique_ptr<CVyBitmapDevice> CVyDrawingBitmapDeviceFactory::CreateBitmapDevice()
{
  return std::unique_ptr<CVyBitmapDevice>(new CVyDrawingBitmapDevice);
}
