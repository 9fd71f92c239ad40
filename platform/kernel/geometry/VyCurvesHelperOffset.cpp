/*
 * Measures on which side of a curve a point lies and how far away, joins two curves into one, and
 * brings arc angles into range. GetSignedDistance takes a normal and a plane point from the local
 * helpers, moves the point into that plane along the view and compares it with the tangent at the
 * closest point. JoinDbObjects joins two splines directly and otherwise first turns both entities
 * into light polylines. The functions share no state and report failure by their return value.
 */
#include "OdDb2dPolyline.h"
#include "OdDbArc.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdDbSpline.h"
#include "OdGeMatrix3d.h"
#include "OdGeNurbCurve3d.h"
#include "OdGePlane.h"
#include "OdGeUtils.h"
#include "VyCurvesHelper.h"

#include <cmath>

namespace
{
// The normal that VyCurves::offsetCurve measures the curve's right side against.
bool offsetNormal(const OdDbCurve* curve, const OdGeVector3d& viewDirection, OdGeVector3d& normal)
{
  // A ray has the world Z axis whatever its direction, so one that runs along Z yields no side
  // later and GetSignedDistance returns 3.
  if (const auto* line = dynamic_cast<const OdDbLine*>(curve))
    normal = line->normal();
  else if (dynamic_cast<const OdDbRay*>(curve))
    normal = OdGeVector3d::kZAxis;
  else if (const auto* circle = dynamic_cast<const OdDbCircle*>(curve))
    normal = circle->normal();
  else if (const auto* ellipse = dynamic_cast<const OdDbEllipse*>(curve))
    normal = ellipse->normal();
  else if (const auto* polyline = dynamic_cast<const OdDbPolyline*>(curve))
    normal = polyline->normal();
  else if (const auto* polyline2d = dynamic_cast<const OdDb2dPolyline*>(curve))
    normal = polyline2d->normal();
  else if (const auto* spline = dynamic_cast<const OdDbSpline*>(curve))
    normal = spline->normal();
  else
  {
    // Other curves use the plane they lie in. Without one the view direction stands in, and the
    // point is then judged as it is seen.
    OdGePlane plane;
    bool planar = false;
    if (curve->getPlane(plane, planar) != eOk || !planar)
      normal = viewDirection;
    else
      normal = plane.normal();
  }
  return !normal.isZeroLength();
}

// A point of the curve's plane, where there is one.
bool planePoint(const OdDbCurve* curve, OdGePoint3d& point)
{
  if (const auto* ray = dynamic_cast<const OdDbRay*>(curve))
  {
    point = ray->basePoint();
    return true;
  }
  if (curve->getStartPoint(point) == eOk)
    return true;
  // The start parameter of an unbounded curve may be infinite, and no point can be evaluated
  // there.
  double t = 0;
  return curve->getStartParam(t) == eOk && std::isfinite(t) && curve->getPointAtParam(t, point) == eOk;
}

// Gives a light polyline the caller may change: a clone of a polyline, or a new one with two
// vertices for a line or an arc. For other entities the result is null, which JoinDbObjects takes
// as not joinable.
OdDbPolylinePtr polylineOf(const OdDbEntity* entity)
{
  if (const auto* polyline = dynamic_cast<const OdDbPolyline*>(entity))
    return OdDbPolylinePtr(polyline->clone());
  OdDbPolylinePtr result;
  if (const auto* line = dynamic_cast<const OdDbLine*>(entity))
  {
    result = OdDbPolyline::createObject();
    result->setPropertiesFrom(line);
    result->setNormal(line->normal());
    result->setElevation((OdGeMatrix3d::worldToPlane(line->normal()) * line->startPoint()).z);
    result->addVertexAt(0, result->toPlane(line->startPoint()));
    result->addVertexAt(1, result->toPlane(line->endPoint()));
  }
  else if (const auto* arc = dynamic_cast<const OdDbArc*>(entity))
  {
    OdGePoint3d s, e;
    arc->getStartPoint(s);
    arc->getEndPoint(e);
    result = OdDbPolyline::createObject();
    result->setPropertiesFrom(arc);
    result->setNormal(arc->normal());
    // The centre lies in the arc's plane, so its height along the normal is that of the whole arc.
    result->setElevation((OdGeMatrix3d::worldToPlane(arc->normal()) * arc->center()).z);
    const double sweep = geAngleAbove(arc->endAngle() - arc->startAngle(), 0.0);
    // The bulge is the tangent of a quarter of the sweep: a half circle gives tan(π/4) = 1. It
    // stays positive because the arc runs counterclockwise about the normal that the polyline
    // takes over.
    result->addVertexAt(0, result->toPlane(s), std::tan(sweep / 4));
    result->addVertexAt(1, result->toPlane(e));
  }
  return result;
}

// Joins only where one polyline ends and the other starts; neither is reversed to make ends meet.
// The normals must point the same way, since against an opposite normal the bulges copied from the
// tail would bend to the wrong side.
bool joinPolylines(const OdDbPolyline& a, const OdDbPolyline& b, const OdGeTol& tol, OdDbPolylinePtr& out)
{
  if (a.normal().dotProduct(b.normal()) <= 0 || !a.normal().isParallelTo(b.normal(), tol) || a.isClosed() || b.isClosed() || a.numVerts() < 2 ||
      b.numVerts() < 2)
    return false;
  OdGePoint3d aEnd, bStart, bEnd, aStart;
  a.getEndPoint(aEnd);
  a.getStartPoint(aStart);
  b.getStartPoint(bStart);
  b.getEndPoint(bEnd);
  // The head comes first in the result and, being the one cloned, also gives it its properties.
  // When b ends where a starts, b becomes the head.
  const OdDbPolyline* head = &a;
  const OdDbPolyline* tail = &b;
  if (!aEnd.isEqualTo(bStart, tol))
  {
    if (!bEnd.isEqualTo(aStart, tol))
      return false;
    std::swap(head, tail);
  }
  out = OdDbPolylinePtr(head->clone());
  // The joint would otherwise be there twice. The head's copy goes, because the tail's first
  // vertex carries the bulge and widths of the segment that follows: three vertices and two give
  // four.
  out->removeVertexAt(out->numVerts() - 1);
  for (unsigned i = 0; i < tail->numVerts(); ++i)
  {
    OdGePoint3d p;
    tail->getPointAt(i, p);
    double sw = 0, ew = 0;
    tail->getWidthsAt(i, sw, ew);
    out->addVertexAt(out->numVerts(), out->toPlane(p), tail->getBulgeAt(i), sw, ew);
  }
  OdGePoint3d s, e;
  out->getStartPoint(s);
  out->getEndPoint(e);
  // When the joined ends meet, the last vertex repeats the first and is replaced by the closed
  // flag. Two half circles A-B and B-A give A, B, A and then A, B closed; the bulge at B now
  // belongs to the closing segment.
  if (s.isEqualTo(e, tol) && out->numVerts() > 2)
  {
    out->removeVertexAt(out->numVerts() - 1);
    out->setClosed(true);
  }
  return true;
}

// Finds head and tail as joinPolylines does, again without reversing either one.
bool joinSplines(const OdDbSpline& a, const OdDbSpline& b, const OdGeTol& tol, OdDbSplinePtr& out)
{
  OdGePoint3d aEnd, bStart, bEnd, aStart;
  a.getEndPoint(aEnd);
  a.getStartPoint(aStart);
  b.getStartPoint(bStart);
  b.getEndPoint(bEnd);
  const OdDbSpline* head = &a;
  const OdDbSpline* tail = &b;
  if (!aEnd.isEqualTo(bStart, tol))
  {
    if (!bEnd.isEqualTo(aStart, tol))
      return false;
    std::swap(head, tail);
  }
  OdGeNurbCurve3d first(head->geCurve()), second(tail->geCurve());
  first.purgeFitData();
  second.purgeFitData();
  // Both curves need the same degree before they are joined, so the lower one is raised: degrees 2
  // and 3 raise the first by 1. Raising a degree leaves the shape as it is.
  if (first.degree() < second.degree())
    first.elevateDegree(second.degree() - first.degree());
  else if (second.degree() < first.degree())
    second.elevateDegree(first.degree() - second.degree());
  first.joinWith(second);
  // The clone keeps the head's properties; only its geometry is replaced by the joined curve.
  out = OdDbSplinePtr(head->clone());
  out->setFromGeCurve(first);
  return true;
}
} // namespace

double VyCurvesHelper::GetOffsetDistanceByObjectType(const OdDbEntity*, double distance) { return distance; }

// Returns 0 with distance set, and leaves distance alone otherwise: 1 without a curve, normal or
// plane point, 2 when the view runs along the plane and the point is off it, 3 without a closest
// point or a usable tangent.
int VyCurvesHelper::GetSignedDistance(const OdGePoint3d& point, const OdDbCurve* curve,
                                      const OdGeVector3d& viewDirection, double& distance)
{
  OdGeVector3d normal;
  OdGePoint3d origin;
  if (!curve || !offsetNormal(curve, viewDirection, normal) || !planePoint(curve, origin))
    return 1;
  normal.normalize();
  OdGePoint3d p = point;
  const double along = viewDirection.dotProduct(normal);
  const double height = (point - origin).dotProduct(normal);
  if (std::fabs(height) > 1e-12)
  {
    // A view along the plane would never bring the point into it, and the division by along below
    // would blow up.
    if (std::fabs(along) < 1e-12)
      return 2;
    p = point - viewDirection * (height / along);
  }
  // Lines are offset along their whole length, so a point beyond an end still counts.
  const bool extend = dynamic_cast<const OdDbLine*>(curve) || dynamic_cast<const OdDbRay*>(curve);
  OdGePoint3d closest;
  double t = 0;
  OdGeVector3d tangent;
  if (curve->getClosestPointTo(p, closest, extend) != eOk)
    return 3;
  // For a line the closest point may lie beyond its ends, so the direction comes from its end
  // points and needs no parameter there.
  if (dynamic_cast<const OdDbLine*>(curve))
    tangent = static_cast<const OdDbLine*>(curve)->endPoint() - static_cast<const OdDbLine*>(curve)->startPoint();
  else if (curve->getParamAtPoint(closest, t) != eOk || curve->getFirstDeriv(t, tangent) != eOk)
    return 3;
  // Positive is the right side, looking along the curve with the normal towards the viewer. For a
  // line along +x with normal +z the side is -y, so a point 2 below gives 2 and one 2 above gives
  // -2.
  const OdGeVector3d side = tangent.crossProduct(normal);
  if (side.isZeroLength())
    return 3;
  const OdGeVector3d away = p - closest;
  distance = away.dotProduct(side) >= 0 ? away.length() : -away.length();
  return 0;
}

// Two splines are joined as splines. A spline with anything else fails, since polylineOf makes no
// polyline of it. Errors thrown on the way become false, and joined is set only on success.
bool VyCurvesHelper::JoinDbObjects(const OdDbEntity* first, const OdDbEntity* second, OdSmartPtr<OdRxObject>& joined,
                                   int, const OdGeTol& tol)
{
  if (!first || !second)
    return false;
  try
  {
    const auto* splineA = dynamic_cast<const OdDbSpline*>(first);
    const auto* splineB = dynamic_cast<const OdDbSpline*>(second);
    if (splineA && splineB)
    {
      OdDbSplinePtr out;
      if (!joinSplines(*splineA, *splineB, tol, out))
        return false;
      joined = OdRxObjectPtr(out.get());
      return true;
    }
    OdDbPolylinePtr a = polylineOf(first), b = polylineOf(second), out;
    if (!a || !b || !joinPolylines(*a, *b, tol, out))
      return false;
    joined = OdRxObjectPtr(out.get());
    return true;
  }
  catch (const OdError&)
  {
    return false;
  }
}

bool VyCurvesHelper::HasDbObjectCenter(const OdDbEntity* entity, OdGePoint3d* center, bool)
{
  if (const auto* circle = dynamic_cast<const OdDbCircle*>(entity))
  {
    // The centre is optional: a null pointer only asks whether there is one.
    if (center)
      *center = circle->center();
    return true;
  }
  if (const auto* ellipse = dynamic_cast<const OdDbEllipse*>(entity))
  {
    if (center)
      *center = ellipse->center();
    return true;
  }
  return false;
}

void VyCurvesHelper::NormalizeArcBounds(double& start, double& end, int rangeType, int rangeOrder, double tol,
                                        double* sweep, double period)
{
  geNormalizeArcBounds(start, end, rangeType, rangeOrder, tol, sweep, period);
}

// Shifts value by whole turns into the turn that begins at start. With start 3π/2 a value of 0
// becomes 2π, which is inside for an end of 5π/2. The end is not shifted, so it must already be
// given in that same turn.
void VyCurvesHelper::NormalizeArcBoundTo(double& value, double start, double end, int, int, double tol, bool* inside)
{
  const double turn = 2 * M_PI;
  if (std::isfinite(value) && std::isfinite(start))
  {
    // The remainder keeps the sign of value - start, so a value below start stays below it and
    // needs the turn added next.
    value = start + std::fmod(value - start, turn);
    if (value < start - tol)
      value += turn;
    // A value within 1e-10 of a full turn counts as the start itself, so rounding cannot put it at
    // the far end.
    if (value >= start + turn - 1e-10)
      value -= turn;
  }
  if (inside)
    *inside = value >= start - tol && value <= end + tol;
}

// A null or empty polyline gives false, and result is left alone unless the conversion succeeds.
bool VyCurvesHelper::Convert2dPolylineToPolyline(const OdDb2dPolyline* polyline, OdDbPolylinePtr& result,
                                                 bool properties)
{
  if (!polyline || polyline->numVerts() == 0)
    return false;
  OdDbPolylinePtr flat = polyline->curveAsPolyline();
  if (!flat)
    return false;
  if (properties)
    flat->setPropertiesFrom(polyline);
  result = flat;
  return true;
}
