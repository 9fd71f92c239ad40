/*
 * Supplies the defaults of the curve interface and the queries that can be composed from others.
 * Most virtual methods here answer eNotImplemented until a class overrides them. The composed ones
 * go through the parameter: a point or distance is turned into a parameter first, and that
 * parameter into the answer. A failure in the first step is returned as it is and the second step
 * is not tried, so a class gains these queries by overriding the parameter methods alone.
 */
#include "OdDbCurve.h"
#include "OdDbSpline.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGeVector3d.h"

#include <algorithm>
#include <cmath>

VYRX_DEFINE_ABSTRACT(OdDbCurve, OdDbEntity);

OdResult OdDbCurve::getStartParam(double&) const { return eNotImplemented; }
OdResult OdDbCurve::getEndParam(double&) const { return eNotImplemented; }

// Needs getStartParam and getPointAtParam from the class; on an error from the first, p is left
// untouched.
OdResult OdDbCurve::getStartPoint(OdGePoint3d& p) const
{
  double t;
  const OdResult r = getStartParam(t);
  return r == eOk ? getPointAtParam(t, p) : r;
}

OdResult OdDbCurve::getEndPoint(OdGePoint3d& p) const
{
  double t;
  const OdResult r = getEndParam(t);
  return r == eOk ? getPointAtParam(t, p) : r;
}

OdResult OdDbCurve::getPointAtParam(double, OdGePoint3d&) const { return eNotImplemented; }
OdResult OdDbCurve::getParamAtPoint(const OdGePoint3d&, double&) const { return eNotImplemented; }
OdResult OdDbCurve::getDistAtParam(double, double&) const { return eNotImplemented; }
OdResult OdDbCurve::getParamAtDist(double, double&) const { return eNotImplemented; }

// Two steps, point to parameter and parameter to distance, so a point that getParamAtPoint refuses
// has no distance either.
OdResult OdDbCurve::getDistAtPoint(const OdGePoint3d& p, double& d) const
{
  double t;
  const OdResult r = getParamAtPoint(p, t);
  return r == eOk ? getDistAtParam(t, d) : r;
}

OdResult OdDbCurve::getPointAtDist(double d, OdGePoint3d& p) const
{
  double t;
  const OdResult r = getParamAtDist(d, t);
  return r == eOk ? getPointAtParam(t, p) : r;
}

OdResult OdDbCurve::getFirstDeriv(double, OdGeVector3d&) const { return eNotImplemented; }

OdResult OdDbCurve::getFirstDeriv(const OdGePoint3d& p, OdGeVector3d& v) const
{
  double t;
  const OdResult r = getParamAtPoint(p, t);
  return r == eOk ? getFirstDeriv(t, v) : r;
}

OdResult OdDbCurve::getSecondDeriv(double, OdGeVector3d&) const { return eNotImplemented; }
OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d&, OdGePoint3d&, bool) const { return eNotImplemented; }

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& given, const OdGeVector3d& direction, OdGePoint3d& closest,
                                      bool extend) const
{
  // Along a view direction: the closest point of the curve projected on the plane normal to it.
  OdDbEntityPtr flat;
  OdGeVector3d n = direction.normal();
  // The plane passes through the given point, so that point is its own projection and can be
  // compared with the flattened curve directly.
  OdGeMatrix3d proj = OdGeMatrix3d::projection(OdGePlane(given, n), n);
  OdResult r = getTransformedCopy(proj, flat);
  if (r != eOk)
    return r;
  OdDbCurvePtr c = OdDbCurvePtr(flat);
  OdGePoint3d onFlat;
  r = c->getClosestPointTo(given, onFlat, extend);
  if (r != eOk)
    return r;
  double t;
  r = c->getParamAtPoint(onFlat, t);
  return r == eOk ? getPointAtParam(t, closest) : r;
}

OdResult OdDbCurve::getArea(double& area) const
{
  // Unlike its neighbours this default succeeds, so a class without an override reports an area of
  // 0 with eOk.
  area = 0.0;
  return eOk;
}

OdResult OdDbCurve::getSplitCurves(const OdGeDoubleArray&, OdRxObjectPtrArray&) const { return eNotImplemented; }

OdResult OdDbCurve::getSplitCurves(const OdGePoint3dArray& points, OdRxObjectPtrArray& curves) const
{
  OdGeDoubleArray params;
  for (const OdGePoint3d& p : points)
  {
    double t;
    const OdResult r = getParamAtPoint(p, t);
    // One point without a parameter ends the whole split before any piece is made.
    if (r != eOk)
      return r;
    params.push_back(t);
  }
  // The points may come in any order, but the pieces are to follow the curve, so parameters 5, 1,
  // 3 go on as 1, 3, 5.
  std::sort(params.begin(), params.end());
  return getSplitCurves(params, curves);
}

OdResult OdDbCurve::extend(double) { return eNotImplemented; }
OdResult OdDbCurve::extend(bool, const OdGePoint3d&) { return eNotImplemented; }
OdResult OdDbCurve::reverseCurve() { return eNotImplemented; }
OdResult OdDbCurve::getOffsetCurves(double, OdRxObjectPtrArray&) const { return eNotImplemented; }

void OdDbCurve::appendClosestPoint(const OdGePoint3d& from, bool extend, OdGePoint3dArray& points) const
{
  OdGePoint3d p;
  // A failure adds nothing and is not reported, so a snap simply has no candidate from this curve.
  if (getClosestPointTo(from, p, extend) == eOk)
    points.push_back(p);
}

OdResult OdDbCurve::getSpline(OdDbSplinePtr&) const
{
  return eNotApplicable;
}
