#pragma once
#include "OdGePoint3d.h"

#include <QPointF>
#include <QSizeF>
#include <vector>

class OdGiDrawable;
class QPainter;

// What drawables draw, as paths of points in world coordinates, and their fit into a target
// of a size (y upwards in the drawing, downwards on the target, a small margin kept).
class CVyDrawingPaths
{
public:
  struct Path
  {
    std::vector<OdGePoint3d> points;
    bool filled = false; // a closed area drawn filled
  };

  explicit CVyDrawingPaths(const std::vector<const OdGiDrawable*>& drawables);
  const std::vector<Path>& Paths() const { return m_paths; }
  bool IsEmpty() const { return !m_valid; }

  // Shows this world rectangle (x and y) in place of the paths' extents.
  void SetWindow(double minX, double minY, double maxX, double maxY);
  // Where a world point lands on a target of the size.
  QPointF ToTarget(const OdGePoint3d& p, const QSizeF& size) const;
  // Paints every path onto the painter's device of the size with the painter's pen; filled
  // areas with its pen colour.
  void Paint(QPainter& painter, const QSizeF& size) const;

private:
  std::vector<Path> m_paths;
  bool m_valid = false;
  double m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
};
