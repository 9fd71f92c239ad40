// The spline services that turn splines and ellipses into polylines.
#include "CVySplineUtils.h"

#include "OdDb2dPolyline.h"
#include "OdDbPolyline.h"
#include "OdDbSpline.h"
#include "OdError.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePoint2d.h"

#include <algorithm>
#include <cmath>

namespace
{
// The normal of the plane all points lie in; zero when they do not.
OdGeVector3d flatNormal(const OdDbSpline* spline, const OdGePoint3dArray& points)
{
  // A spline that reports no normal is tested against the world Z axis. The zero vector is kept as
  // the answer for points that are not flat, which is why the normal must not stay zero here.
  OdGeVector3d normal = spline->normal();
  if (normal.isZeroLength())
    normal = OdGeVector3d::kZAxis;
  normal.normalize();
  OdGeExtents3d box;
  for (const OdGePoint3d& p : points)
    box.addPoint(p);
  // The tolerance grows with the size of the curve, since rounding does too: a box diagonal of
  // 1000 allows 1e-6, and small curves keep 1e-9.
  const double tolerance = std::max(1e-9, 1e-9 * box.maxPoint().distanceTo(box.minPoint()));
  for (const OdGePoint3d& p : points)
    if (std::abs((p - points.front()).dotProduct(normal)) > tolerance)
      return OdGeVector3d();
  return normal;
}
} // namespace

int CVySplineUtils::ExplodeSpline(const OdDbEntity* entity, OdRxObjectPtrArray& parts, bool lightweight,
                                  int precision)
{
  const OdDbSpline* spline = OdDbSpline::cast(entity);
  if (!spline)
    return kRefused;
  if (spline->isNull())
    return kFailed;
  precision = std::clamp(precision, 0, 99);
  double start = 0.0, end = 0.0;
  // Written as a negation so that NaN parameters fail along with an empty or backward range.
  if (spline->getStartParam(start) != eOk || spline->getEndParam(end) != eOk || !(end > start))
    return kFailed;
  // Seven control points at degree 3 make four spans, and precision 1 then gives eight segments
  // from nine points. The lower limit of 1 covers a spline whose control point count does not
  // exceed its degree.
  const int spans = std::max(1, spline->numControlPoints() - spline->degree());
  const int segments = spans * (precision + 1);
  OdGePoint3dArray points;
  for (int i = 0; i <= segments; ++i)
  {
    OdGePoint3d p;
    // The last point uses the end parameter itself, because a rounded sum could land just beside
    // it and spoil the test for a closed curve.
    if (spline->getPointAtParam(i == segments ? end : start + (end - start) * i / segments, p) != eOk)
      return kFailed;
    points.push_back(p);
  }
  const OdGeVector3d normal = flatNormal(spline, points);
  if (normal.isZeroLength())
    return kRefused;
  OdDbEntityPtr polyline = PolylineThrough(points, normal, points.front().isEqualTo(points.back()), lightweight, spline);
  if (!polyline)
    return kFailed;
  parts.push_back(polyline);
  return kExploded;
}

OdDbEntityPtr CVySplineUtils::PolylineThrough(const OdGePoint3dArray& world, const OdGeVector3d& normal, bool closed,
                                              bool lightweight, const OdDbEntity* source)
{
  OdGePoint3dArray points = world;
  // The closed flag draws the last segment, so a repeated end point would add one of no length.
  if (closed && points.size() > 2 && points.front().isEqualTo(points.back()))
    points.pop_back();
  if (points.size() < 2)
    return OdDbEntityPtr();
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
  for (const OdGePoint3d& p : points)
  {
    const OdGePoint3d q = toPlane * p;
    polyline->addVertexAt(polyline->numVerts(), OdGePoint2d(q.x, q.y), 0.0, -1.0, -1.0, 0);
  }
  if (source)
    polyline->setPropertiesFrom(source, true);
  polyline->setNormal(normal);
  // The vertices keep only x and y, and the height of the first point stands for all of them since
  // they share the plane.
  polyline->setElevation((toPlane * points.front()).z);
  polyline->setClosed(closed);
  if (lightweight)
    return polyline;
  // The 2D polyline is converted from the finished lightweight one, so both kinds come from the
  // same vertices.
  OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::createObject();
  if (polyline->convertTo(old.get(), false) != eOk)
    return OdDbEntityPtr();
  return old;
}
