// Curve queries of the commands that cut and lengthen curves.
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbCurve.h"
#include "OdDbPolyline.h"
#include "OdDbSpline.h"
#include "VyCurvesHelper.h"

#include <algorithm>
#include <cmath>

namespace
{
// Where along segment k (parameters k..k+1) the curve comes nearest to the point: a
// golden-section search, since a line or an arc of less than a turn has one nearest point.
double nearestOnSegment(const OdDbCurve* curve, int k, const OdGePoint3d& point, double& distance)
{
  // A parameter that cannot be evaluated counts as very far away, which steers the search from it.
  auto dist = [&](double t) {
    OdGePoint3d p;
    return curve->getPointAtParam(t, p) == eOk ? p.distanceTo(point) : 1e300;
  };
  // About 0.618. Because g * g = 1 - g, one inner point of the old interval falls on an inner
  // point of the new one, so each step needs a single new evaluation.
  const double g = (std::sqrt(5.0) - 1) / 2;
  double a = k, b = k + 1.0;
  double c = b - g * (b - a), d = a + g * (b - a);
  double fc = dist(c), fd = dist(d);
  // From parameter 8 on, neighbouring doubles lie more than 1e-15 apart, so the width test may not
  // be met; the step limit ends the loop in any case.
  for (int i = 0; i < 120 && b - a > 1e-15; ++i)
  {
    if (fc < fd)
    {
      b = d;
      d = c;
      fd = fc;
      c = b - g * (b - a);
      fc = dist(c);
    }
    else
    {
      a = c;
      c = d;
      fc = fd;
      d = a + g * (b - a);
      fd = dist(d);
    }
  }
  const double t = (a + b) / 2;
  distance = dist(t);
  return t;
}

// Neighbouring segments both report the vertex they share; this keeps it once.
void addParam(OdGeDoubleArray& params, double t)
{
  for (double known : params)
    if (std::fabs(known - t) < 1e-9)
      return;
  params.push_back(t);
}

bool polylineParams(const OdDbCurve* curve, const OdGePoint3d& point, OdGeDoubleArray& params, double tol)
{
  double start = 0, end = 0;
  if (curve->getStartParam(start) != eOk || curve->getEndParam(end) != eOk)
    return false;
  // Whole parameters are the vertices, so the range gives the segment count: 0 to 4 means four
  // segments. Rounding absorbs a range that is not exactly whole.
  const int segments = static_cast<int>(std::lround(end - start));
  for (int k = 0; k < segments; ++k)
  {
    OdGePoint3d a, b;
    if (curve->getPointAtParam(k, a) != eOk || curve->getPointAtParam(k + 1.0, b) != eOk)
      continue;
    // Vertices are tested before the search, so they give exact whole parameters. On a closed
    // polyline the end of the last segment is the first vertex: with four segments, 4 is reported
    // as 0.
    if (a.distanceTo(point) <= tol)
      addParam(params, k);
    else if (b.distanceTo(point) <= tol)
      addParam(params, curve->isClosed() && k + 1 == segments ? 0.0 : k + 1.0);
    else
    {
      double distance = 0;
      const double t = nearestOnSegment(curve, k, point, distance);
      if (distance <= tol)
        addParam(params, t);
    }
  }
  std::sort(params.begin(), params.end());
  return !params.empty();
}
} // namespace

namespace VyCurvesHelper
{
bool IsDbObjectPolyline(const OdDbEntity* entity, void*, void*)
{
  return entity && (entity->isKindOf(OdDbPolyline::desc()) || entity->isKindOf(OdDb2dPolyline::desc()) ||
                    entity->isKindOf(OdDb3dPolyline::desc()));
}

bool IsDbCurveCompound(const OdDbEntity* entity)
{
  return IsDbObjectPolyline(entity);
}

bool IsDbObjectSpline(const OdDbEntity* entity)
{
  return entity && entity->isKindOf(OdDbSpline::desc());
}

bool GetDbObjectParamsByPoint(const OdDbCurve* curve, const OdGePoint3d& point, OdGeDoubleArray& params,
                              const OdGeTol& tol)
{
  if (!curve)
    return false;
  // Points found by intersection lie on the curve to within rounding, not to 1e-10.
  const double within = std::max(tol.equalPoint(), 1e-8);
  // Polylines are searched segment by segment because getParamAtPoint gives a single parameter,
  // while a polyline may pass the point several times.
  if (IsDbObjectPolyline(curve))
    return polylineParams(curve, point, params, within);
  double t = 0;
  if (curve->getParamAtPoint(point, t) == eOk)
  {
    params.push_back(t);
    return true;
  }
  // The point may be slightly off the curve, so the parameter is read at the nearest curve point
  // instead, if that is close enough.
  OdGePoint3d closest;
  if (curve->getClosestPointTo(point, closest) != eOk || closest.distanceTo(point) > within ||
      curve->getParamAtPoint(closest, t) != eOk)
    return false;
  params.push_back(t);
  return true;
}

bool GetDbObjectExtents(const OdDbEntity* entity, OdGeExtents3d& extents, bool, bool)
{
  return entity && entity->getGeomExtents(extents) == eOk && extents.isValidExtents();
}

double GetExtentsLength(const OdGeExtents3d& extents, bool)
{
  return extents.isValidExtents() ? extents.minPoint().distanceTo(extents.maxPoint()) : 0.0;
}

bool IsPerpendicularAsymmetricTo(const OdGeVector3d& v1, const OdGeVector3d& v2, double tol, void*)
{
  if (v1.isZeroLength() || v2.isZeroLength())
    return false;
  // Only v1 is normalised, so the value is the length of v2's part along v1. With v1 (2,0,0), v2
  // (0.001,5,0) and tol 0.01 that is 0.001, which passes; v2 a hundred times longer gives 0.1 and
  // fails.
  return std::fabs(v1.normal().dotProduct(v2)) <= tol;
}

bool QueryExplodePolylineToDbCurves(const OdDbCurve* polyline, std::vector<OdSmartPtr<OdDbCurve>>& segments)
{
  if (!IsDbObjectPolyline(polyline))
    return false;
  OdRxObjectPtrArray pieces;
  if (polyline->explode(pieces) != eOk)
    return false;
  // The array still holds each piece when the cast's temporary pointer is gone, so the raw pointer
  // stays valid until segments takes its own reference. Pieces that are not curves are skipped.
  for (const OdRxObjectPtr& piece : pieces)
    if (OdDbCurve* curve = OdDbCurve::cast(piece.get()).get())
      segments.push_back(OdSmartPtr<OdDbCurve>(curve));
  return !segments.empty();
}
} // namespace VyCurvesHelper
