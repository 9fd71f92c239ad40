/*
 * Converts between splines and polylines in both directions. ExplodeSpline samples the curve, has
 * flatNormal test the samples for a common plane and gives them to PolylineThrough. The other way,
 * convertPolylineToSpline opens the first id and either rebuilds the curve from the control frame
 * of a spline-fit polyline or fits one through the vertices. The 2D and 3D frame converters both
 * end in setFrameSpline, so control points and knots are laid out in one place. They fill a spline
 * that the caller supplies; convertPolylineToSpline is the one that appends to the block and may
 * erase the source.
 */
#include "CVySplineUtils.h"

#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbPolyline.h"
#include "OdDbSpline.h"
#include "OdError.h"
#include "OdGeExtents3d.h"
#include "OdGeKnotVector.h"
#include "OdGeMatrix3d.h"
#include "OdGePoint2d.h"

#include <algorithm>
#include <cmath>

namespace
{
// The normal of the plane all points lie in; zero when they do not.
OdGeVector3d flatNormal(const OdDbSpline* spline, const OdGePoint3dArray& points)
{
  // A spline that reports no normal is tested against the world Z axis, so it passes when its
  // points share one height.
  OdGeVector3d normal = spline->normal();
  if (normal.isZeroLength())
    normal = OdGeVector3d::kZAxis;
  normal.normalize();
  OdGeExtents3d box;
  for (const OdGePoint3d& p : points)
    box.addPoint(p);
  // The tolerance grows with the size of the curve, because rounding in the coordinates does too:
  // 1e-6 for a box diagonal of 1000, and never below 1e-9.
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
  if (spline->getStartParam(start) != eOk || spline->getEndParam(end) != eOk || !(end > start))
    return kFailed;
  // A spline of 7 control points and degree 3 has 4 spans; precision 4 then gives 20 segments and
  // 21 points. The lower limit of 1 keeps the division by segments below valid.
  const int spans = std::max(1, spline->numControlPoints() - spline->degree());
  const int segments = spans * (precision + 1);
  OdGePoint3dArray points;
  for (int i = 0; i <= segments; ++i)
  {
    OdGePoint3d p;
    // The last point takes the end parameter itself, since the computed value could round to just
    // past the range or miss the closing point.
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
  // Works on a copy, as the closing point may have to go: a closed polyline draws its last segment
  // itself, and a repeated point would add one of zero length.
  OdGePoint3dArray points = world;
  if (closed && points.size() > 2 && points.front().isEqualTo(points.back()))
    points.pop_back();
  if (points.size() < 2)
    return OdDbEntityPtr();
  // The plane's coordinates are used for the vertices, which hold only x and y. All points share
  // one z there, so the first point's z serves as the elevation of the whole polyline.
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
  polyline->setElevation((toPlane * points.front()).z);
  polyline->setClosed(closed);
  if (lightweight)
    return polyline;
  // The 2D polyline is converted from the finished lightweight one, so both kinds get the same
  // vertices, plane and closing. A failed conversion gives null.
  OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::createObject();
  if (polyline->convertTo(old.get(), false) != eOk)
    return OdDbEntityPtr();
  return old;
}



namespace
{
// A frame whose last vertex repeats the first on a closed polyline would give a seam with
// a double point; the fitted curve ignores the repeat, so do we.
void dropClosingRepeat(OdGePoint3dArray& frame, bool closed)
{
  if (closed && frame.size() > 1 && frame.back().isEqualTo(frame.front()))
    frame.pop_back();
}

// Takes the frame by value because the closing repeat is dropped from it. Properties are copied
// only once the curve data has been accepted.
bool fill(OdDbSpline* spline, const OdDbEntity* source, OdGePoint3dArray frame, int degree, bool closed)
{
  dropClosingRepeat(frame, closed);
  if (!CVySplineUtils::setFrameSpline(spline, frame, degree, closed))
    return false;
  spline->setPropertiesFrom(source);
  return true;
}
} // namespace

// Sets a non-rational B-spline with the frame as control points, the empty weight array going with
// that. Fewer than three points are refused, and an error thrown for the data comes back as false.
bool CVySplineUtils::setFrameSpline(OdDbSpline* spline, const OdGePoint3dArray& frame, int degree, bool closed)
{
  const int n = int(frame.size());
  if (!spline || n < 3)
    return false;
  // A curve of degree d needs at least d + 1 control points, so a cubic over three points drops to
  // degree 2.
  const int d = std::min(degree, n - 1);
  OdGePoint3dArray points = frame;
  OdGeKnotVector knots(1e-9);
  if (closed)
  {
    // The periodic curve unrolled: the first d points once more, knots 0, 1, 2, ... so the
    // curve runs from knot d to knot n + d and meets itself smoothly there.
    for (int i = 0; i < d; ++i)
      points.push_back(frame[size_t(i)]);
    // Four points at degree 3 become seven, with eleven knots 0 to 10, and the curve runs from
    // knot 3 to knot 7.
    for (int i = 0; i < int(points.size()) + d + 1; ++i)
      knots.append(double(i));
  }
  else
  {
    // Repeating the end knots d + 1 times makes the open curve start and end on the frame's end
    // points. Five points at degree 3 give 0 0 0 0 1 2 2 2 2, nine knots, which is n + d + 1 as a
    // B-spline requires.
    for (int i = 0; i <= d; ++i)
      knots.append(0.0);
    for (int i = 1; i < n - d; ++i)
      knots.append(double(i));
    for (int i = 0; i <= d; ++i)
      knots.append(double(n - d));
  }
  try
  {
    spline->setNurbsData(d, false, closed, closed, points, knots, OdGeDoubleArray());
  }
  catch (const OdError&)
  {
    return false;
  }
  return true;
}

// Accepts only a spline-fit polyline, as the other types have no control frame.
bool CVySplineUtils::convertPolyline2dToSpline(OdDbObjectId id, OdSmartPtr<OdDbSpline> spline)
{
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(id.openObject());
  if (!polyline || !spline)
    return false;
  const OdDb2dPolyline::Poly2dType type = polyline->polyType();
  if (type != OdDb2dPolyline::k2dQuadSplinePoly && type != OdDb2dPolyline::k2dCubicSplinePoly)
    return false;
  OdGePoint3dArray frame;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
  {
    // The control vertices alone form the frame; the other vertices of a spline-fit polyline are
    // points computed from it. The polyline is asked for each position because a 2D vertex is
    // stored in the polyline's own plane.
    OdDb2dVertexPtr vertex = OdDb2dVertex::cast(it->entity());
    if (vertex && vertex->vertexType() == OdDb2dVertex::k2dSplineCtlVertex)
      frame.push_back(polyline->vertexPosition(*vertex));
  }
  return fill(spline.get(), polyline.get(), frame, type == OdDb2dPolyline::k2dQuadSplinePoly ? 2 : 3,
              polyline->isClosed());
}

bool CVySplineUtils::convertPolyline3dToSpline(OdDbObjectId id, OdSmartPtr<OdDbSpline> spline)
{
  OdDb3dPolylinePtr polyline = OdDb3dPolyline::cast(id.openObject());
  if (!polyline || !spline)
    return false;
  const OdDb3dPolyline::Poly3dType type = polyline->polyType();
  if (type == OdDb3dPolyline::k3dSimplePoly)
    return false;
  OdGePoint3dArray frame;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
  {
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::cast(it->entity());
    if (vertex && vertex->vertexType() == OdDbPointVertex::k3dControlVertex)
      frame.push_back(vertex->position());
  }
  return fill(spline.get(), polyline.get(), frame, type == OdDb3dPolyline::k3dQuadSplinePoly ? 2 : 3,
              polyline->isClosed());
}

namespace
{
// A fit spline through the vertices of a plain or curve-fit polyline.
bool fitThroughVertices(const OdDb2dPolyline* polyline, OdDbSpline* spline)
{
  OdGePoint3dArray points;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
  {
    OdDb2dVertexPtr vertex = OdDb2dVertex::cast(it->entity());
    if (!vertex || vertex->vertexType() == OdDb2dVertex::k2dCurveFitVertex ||
        vertex->vertexType() == OdDb2dVertex::k2dSplineFitVertex)
      continue;
    const OdGePoint3d p = polyline->vertexPosition(*vertex);
    // Consecutive equal points are merged, as a fit curve has no direction between two points that
    // coincide.
    if (points.empty() || !points.back().isEqualTo(p))
      points.push_back(p);
  }
  // The fit data has no closing flag here, so a closed polyline repeats its first point at the
  // end: a square gives five fit points.
  if (polyline->isClosed() && points.size() > 2 && !points.back().isEqualTo(points.front()))
    points.push_back(points.front());
  try
  {
    spline->setFitData(points, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  }
  catch (const OdError&)
  {
    return false;
  }
  spline->setPropertiesFrom(polyline);
  return true;
}

} // namespace

// Handles only the first id. A conversion is reported through count and ids, which then holds just
// the new spline; the return value is true only when that id is a spline already.
bool CVySplineUtils::convertPolylineToSpline(OdDbBlockTableRecord* block, OdDbObjectIdArray& ids, int& count)
{
  count = 0;
  if (ids.empty())
    return false;
  OdDbObjectPtr object = ids.front().openObject();
  if (OdDbSpline::cast(object).get())
    return true;
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(object);
  if (!polyline || !block)
    return false;
  OdDbSplinePtr spline = OdDbSpline::createObject();
  // The comparison relies on the quadratic and cubic spline types coming after the simple and
  // curve-fit ones in the enum.
  const bool made = polyline->polyType() >= OdDb2dPolyline::k2dQuadSplinePoly
                      ? convertPolyline2dToSpline(ids.front(), spline)
                      : fitThroughVertices(polyline.get(), spline.get());
  if (!made)
    return false;
  const OdDbObjectId id = block->appendOdDbEntity(spline.get());
  // The source is erased only after the new spline is in the block, and only if DELOBJ asks for
  // it. It was opened for reading, hence the upgrade first.
  if (polyline->database() && polyline->database()->appServices()->getDELOBJ())
  {
    polyline->upgradeOpen();
    polyline->erase(true);
  }
  ids.clear();
  ids.push_back(id);
  count = 1;
  return false;
}

void CVySplineUtils::FitSpline(OdDbSpline* spline)
{
  if (spline && spline->type() != OdDbSpline::kFitPoints)
    spline->setType(OdDbSpline::kFitPoints);
}
