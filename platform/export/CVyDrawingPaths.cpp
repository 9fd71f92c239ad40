#include "CVyDrawingPaths.h"

#include "OdGiRecordingDraw.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <limits>

namespace
{
const double kMargin = 0.05; // of each side
}

CVyDrawingPaths::CVyDrawingPaths(const std::vector<const OdGiDrawable*>& drawables)
{
  OdGiRecordingDraw draw;
  for (const OdGiDrawable* drawable : drawables)
    if (drawable)
      draw.drawDrawable(drawable);
  double minX = std::numeric_limits<double>::max(), minY = minX;
  double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
  const auto add = [&](const OdGePoint3d& p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  };
  for (const auto& primitive : draw.primitives())
    for (const OdGePoint3d& p : primitive.samplePoints(1.0e9))
      add(p);
  const double size = minX <= maxX ? std::max(maxX - minX, maxY - minY) : 1.0;
  for (const auto& primitive : draw.primitives())
  {
    if (primitive.kind == OdGiRecordedPrimitive::kXline || primitive.kind == OdGiRecordedPrimitive::kRay)
      continue;
    Path path;
    path.points = primitive.samplePoints(std::max(size, 1.0e-9) / 500.0);
    path.filled = primitive.traits.fillType == kOdGiFillAlways &&
                  (primitive.kind == OdGiRecordedPrimitive::kPolygon || primitive.kind == OdGiRecordedPrimitive::kShell ||
                   primitive.kind == OdGiRecordedPrimitive::kCircle);
    m_paths.push_back(std::move(path));
  }
  minX = std::numeric_limits<double>::max(), minY = minX;
  maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
  for (const Path& path : m_paths)
    for (const OdGePoint3d& p : path.points)
      add(p);
  m_valid = minX <= maxX && minY <= maxY;
  m_minX = minX, m_minY = minY, m_maxX = maxX, m_maxY = maxY;
}

void CVyDrawingPaths::SetWindow(double minX, double minY, double maxX, double maxY)
{
  m_minX = std::min(minX, maxX), m_maxX = std::max(minX, maxX);
  m_minY = std::min(minY, maxY), m_maxY = std::max(minY, maxY);
  m_valid = true;
}

QPointF CVyDrawingPaths::ToTarget(const OdGePoint3d& p, const QSizeF& size) const
{
  const double spanX = std::max(m_maxX - m_minX, 1.0e-12);
  const double spanY = std::max(m_maxY - m_minY, 1.0e-12);
  const double scale =
    std::min(size.width() * (1.0 - 2 * kMargin) / spanX, size.height() * (1.0 - 2 * kMargin) / spanY);
  const double centerX = (m_minX + m_maxX) / 2.0, centerY = (m_minY + m_maxY) / 2.0;
  return QPointF(size.width() / 2.0 + (p.x - centerX) * scale, size.height() / 2.0 - (p.y - centerY) * scale);
}

void CVyDrawingPaths::Paint(QPainter& painter, const QSizeF& size) const
{
  if (!m_valid)
    return;
  for (const Path& path : m_paths)
  {
    QPolygonF polygon;
    for (const OdGePoint3d& p : path.points)
      polygon << ToTarget(p, size);
    if (polygon.size() == 1)
      painter.drawPoint(polygon.first());
    else if (path.filled)
    {
      QPainterPath area;
      area.addPolygon(polygon);
      painter.fillPath(area, painter.pen().color());
    }
    else
      painter.drawPolyline(polygon);
  }
}
