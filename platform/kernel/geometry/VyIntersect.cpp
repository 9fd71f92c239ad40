#include "VyIntersect.h"

#include "OdDbCurve.h"
#include "OdDbCurveGeometry.h"
#include "OdDbLine.h"
#include "OdGePlane.h"
#include "VyEntityGeometry.h"

#include <algorithm>

namespace
{
// The point a zero-length line stands for.
bool pointOf(const OdDbEntity* entity, const OdGeTol& tol, OdGePoint3d& point)
{
  const OdDbLine* line = OdDbLine::cast(entity).get();
  if (!line || !line->startPoint().isEqualTo(line->endPoint(), tol))
    return false;
  point = line->startPoint();
  return true;
}

// Whether the point lies on the entity (taken as far as its geometry goes when extended).
bool lies(const OdDbEntity* entity, const OdGePoint3d& point, bool extend, const OdGeTol& tol)
{
  if (const OdDbCurve* curve = OdDbCurve::cast(entity).get())
  {
    OdGePoint3d closest;
    return curve->getClosestPointTo(point, closest, extend) == eOk &&
           closest.distanceTo(point) <= std::max(tol.equalPoint(), 1e-12);
  }
  // What is no curve (a dimension, a hatch) meets the point where it draws through it; what
  // it draws is cut into segments, so the test is as fine as that.
  const VyEntityGeometry::Shape shape = VyEntityGeometry::ShapeOf(entity, 1e-7);
  return VyEntityGeometry::DistanceTo(shape, OdGePoint2d(point.x, point.y)) <= std::max(tol.equalPoint(), 1e-6);
}

OdResult pointTest(const OdDbEntity* first, const OdDbEntity* second, OdDb::Intersect mode,
                   OdGePoint3dArray& points, const OdGeTol& tol, bool& handled)
{
  OdGePoint3d p;
  handled = true;
  if (pointOf(second, tol, p))
  {
    if (lies(first, p, odDbExtendsThis(mode), tol))
      points.push_back(p);
    return eOk;
  }
  if (pointOf(first, tol, p))
  {
    if (lies(second, p, odDbExtendsArg(mode), tol))
      points.push_back(p);
    return eOk;
  }
  handled = false;
  return eOk;
}
} // namespace

namespace VyIntersect
{
OdResult intersectWith(const OdDbEntity* first, const OdDbEntity* second, int, OdDb::Intersect mode,
                       OdGePoint3dArray& points, const OdGeTol& tol, bool, bool, int*)
{
  if (!first || !second)
    return eNullPtr;
  bool handled = false;
  const OdResult res = pointTest(first, second, mode, points, tol, handled);
  if (handled)
    return res;
  return first->intersectWith(second, mode, points);
}

OdResult intersectWith(const OdDbCurve* first, const OdDbCurve* second, int flags, OdDb::Intersect mode,
                       OdGePoint3dArray& points, const OdGeTol& tol, bool a, bool b, int* status)
{
  return intersectWith(static_cast<const OdDbEntity*>(first), static_cast<const OdDbEntity*>(second), flags, mode,
                       points, tol, a, b, status);
}

OdResult intersectWith(const OdDbEntity* first, const OdDbEntity* second, const OdGePlane& plane, int,
                       OdDb::Intersect mode, OdGePoint3dArray& points, const OdGeTol& tol, bool, bool, int*)
{
  if (!first || !second)
    return eNullPtr;
  bool handled = false;
  const OdResult res = pointTest(first, second, mode, points, tol, handled);
  if (handled)
    return res;
  OdGePoint3dArray projected;
  const OdResult found = first->intersectWith(second, mode, plane, projected);
  if (found != eOk)
    return found;
  // Back from the plane onto the first entity, along the plane's normal.
  const OdDbCurve* curve = OdDbCurve::cast(first).get();
  for (const OdGePoint3d& p : projected)
  {
    OdGePoint3d onFirst = p;
    if (curve && curve->getClosestPointTo(p, plane.normal(), onFirst, odDbExtendsThis(mode)) != eOk)
      continue;
    points.push_back(onFirst);
  }
  return eOk;
}

OdResult intersectWith(const OdDbCurve* first, const OdDbCurve* second, const OdGePlane& plane, int flags,
                       OdDb::Intersect mode, OdGePoint3dArray& points, const OdGeTol& tol, bool a, bool b,
                       int* status)
{
  return intersectWith(static_cast<const OdDbEntity*>(first), static_cast<const OdDbEntity*>(second), plane, flags,
                       mode, points, tol, a, b, status);
}
} // namespace VyIntersect
