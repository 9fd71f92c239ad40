/*
 * Decides whether a point belongs to a polygon by testing its distance to the edges and counting
 * the edges crossed by a ray towards +x.
 */
#include "OdGeClipUtils.h"

#include <algorithm>
#include <cmath>

namespace
{
bool onSegment(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b, double tol)
{
  const OdGeVector2d ab = b - a;
  const double len2 = ab.lengthSqrd();
  // Repeated vertices give an edge without direction, and dividing by len2 would fail.
  if (len2 == 0.0)
  {
    return p.distanceTo(a) <= tol;
  }
  const double t = std::clamp((p - a).dotProduct(ab) / len2, 0.0, 1.0);
  return p.distanceTo(a + ab * t) <= tol;
}
}

int OdGeClipUtils::isPointBelongPoly(const OdGePoint2d& point, const OdGePoint2d* polygon, int count,
                                     const OdGeTol& tol)
{
  if (!polygon || count < 3)
  {
    return 0;
  }
  bool inside = false;
  // Starting j at the last vertex includes the closing edge.
  for (int i = 0, j = count - 1; i < count; j = i++)
  {
    const OdGePoint2d& a = polygon[i];
    const OdGePoint2d& b = polygon[j];
    if (onSegment(point, a, b, tol.equalPoint()))
    {
      return 1;
    }
    // Crossing rule on half-open edges so that a vertex on the ray counts once.
    if ((a.y > point.y) != (b.y > point.y))
    {
      // The heights of a and b differ here, so the division is defined.
      const double x = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (point.x < x)
      {
        inside = !inside;
      }
    }
  }
  return inside ? 1 : 0;
}
