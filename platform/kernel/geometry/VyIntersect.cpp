#include "VyIntersect.h"

#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbCurve.h"
#include "OdDbCurveGeometry.h"
#include "OdDbLine.h"
#include "OdDbRay.h"
#include "OdGePlane.h"
#include "VyCurvesHelper.h"
#include "VyEntityGeometry.h"

#include <algorithm>
#include <cmath>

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
// One entity met with itself: only where it crosses itself, which only a curve of several
// segments can do (a segment with itself coincides everywhere, and neighbours meet at their
// common vertex).
OdResult selfIntersections(const OdDbEntity* entity, OdGePoint3dArray& points, const OdGeTol& tol)
{
  std::vector<OdSmartPtr<OdDbCurve>> segments;
  if (!VyCurvesHelper::QueryExplodePolylineToDbCurves(OdDbCurve::cast(entity).get(), segments))
    return eOk;
  const OdDbCurve* whole = OdDbCurve::cast(entity).get();
  const size_t n = segments.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
    {
      OdGePoint3dArray found;
      if (segments[i]->intersectWith(segments[j].get(), OdDb::kOnBothOperands, found) != eOk)
        continue;
      const bool neighbours = j == i + 1 || (whole->isClosed() && i == 0 && j == n - 1);
      for (const OdGePoint3d& p : found)
      {
        if (neighbours)
        {
          OdGePoint3d shared;
          if (j == i + 1)
            segments[i]->getEndPoint(shared);
          else
            segments[i]->getStartPoint(shared);
          if (p.isEqualTo(shared, OdGeTol(std::max(tol.equalPoint(), 1e-9))))
            continue;
        }
        points.push_back(p);
      }
    }
  return eOk;
}

// A ray that is to be continued is continued backwards too: as its whole line. (The
// entity's own intersection never continues a ray behind its base.)
OdDbEntityPtr continued(const OdDbEntity* entity, bool extend)
{
  const OdDbRay* ray = OdDbRay::cast(entity).get();
  if (!extend || !ray || ray->isInfiniteBothWays())
    return OdDbEntityPtr(const_cast<OdDbEntity*>(entity));
  OdSmartPtr<OdDbXline> line = OdDbXline::createObject();
  line->setBasePoint(ray->basePoint());
  line->setUnitDir(ray->unitDir());
  return OdDbEntityPtr(line.get());
}

bool sameObject(const OdDbEntity* first, const OdDbEntity* second)
{
  return first == second || (!first->objectId().isNull() && first->objectId() == second->objectId());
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
  if (sameObject(first, second))
    return selfIntersections(first, points, tol);
  return continued(first, odDbExtendsThis(mode))->intersectWith(continued(second, odDbExtendsArg(mode)).get(), mode,
                                                                points);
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
  if (sameObject(first, second))
    return selfIntersections(first, points, tol);
  OdGePoint3dArray projected;
  // Entities that cannot be flattened onto the plane (a projection is no transform they
  // take) are met where they are: in a plan drawing that is the same.
  const OdDbEntityPtr a = continued(first, odDbExtendsThis(mode)), b = continued(second, odDbExtendsArg(mode));
  if (a->intersectWith(b.get(), mode, plane, projected) != eOk)
    return a->intersectWith(b.get(), mode, points);
  // Back from the plane onto the first entity (or its continuation), along the plane's
  // normal: where that line meets the entity's own plane.
  const OdDbCurve* curve = OdDbCurve::cast(first).get();
  const OdGeVector3d n = plane.normal();
  OdGePlane own;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  const bool flat = first->getPlane(own, planarity) == eOk && planarity != OdDb::kNonPlanar &&
                    std::fabs(own.normal().dotProduct(n)) > 1e-9;
  for (const OdGePoint3d& p : projected)
  {
    OdGePoint3d onFirst = p;
    if (flat)
      onFirst = p + n * ((own.pointOnPlane() - p).dotProduct(own.normal()) / n.dotProduct(own.normal()));
    else if (curve && curve->getClosestPointTo(p, n, onFirst, odDbExtendsThis(mode)) != eOk)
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

namespace
{
bool meetingPoints(const OdDbCurve* first, const OdDbCurve* second, int extendFirst, int extendSecond,
                   OdGePoint3dArray& points, const OdGeTol& tol)
{
  if (!first || !second)
    return false;
  const int mode = (extendFirst != 0 ? OdDb::kExtendThis : 0) | (extendSecond != 0 ? OdDb::kExtendArg : 0);
  OdGePoint3dArray found;
  if (first->intersectWith(second, OdDb::Intersect(mode), found) != eOk)
    return false;
  bool any = false;
  for (const OdGePoint3d& p : found)
  {
    const bool seen = std::any_of(points.begin(), points.end(),
                                  [&](const OdGePoint3d& q) { return q.distanceTo(p) <= tol.equalPoint(); });
    if (!seen)
    {
      points.push_back(p);
      any = true;
    }
  }
  return any;
}
} // namespace

bool VyIntersect::intersectPolylinePolyline(const OdDb2dPolyline* first, const OdDb2dPolyline* second,
                                            int extendFirst, int extendSecond, OdGePoint3dArray& points,
                                            const OdGeTol& tol)
{
  return meetingPoints(first, second, extendFirst, extendSecond, points, tol);
}

bool VyIntersect::intersectPolylinePolyline(const OdDb3dPolyline* first, const OdDb3dPolyline* second,
                                            int extendFirst, int extendSecond, OdGePoint3dArray& points,
                                            const OdGeTol& tol)
{
  return meetingPoints(first, second, extendFirst, extendSecond, points, tol);
}
