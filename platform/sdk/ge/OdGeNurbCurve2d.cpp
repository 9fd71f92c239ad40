/*
 * Implements the planar B-spline curve by handing the work to the 3D curve in m_curve. Input
 * points are lifted to 3D before the call and results are converted back to 2D after it, while
 * degrees, knots and weights pass through unchanged. Validation and errors therefore come from
 * OdGeNurbCurve3d.
 */
#include "OdGeNurbCurve2d.h"

#include "OdGeEllipArc2d.h"

namespace
{
// Converts point by point and keeps the order and count, so control points still match their
// weights and knots by index.
OdGePoint3dArray lift(const OdGePoint2dArray& points)
{
  OdGePoint3dArray r;
  r.reserve(points.size());
  for (const OdGePoint2d& p : points)
  {
    r.push_back(p.convert3d());
  }
  return r;
}
}

OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool isPeriodic)
{
  set(degree, knots, controlPoints, weights, isPeriodic);
}

OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGePoint2dArray& fitPoints, const OdGeVector2d& startTangent,
                                 const OdGeVector2d& endTangent, bool startTangentDefined, bool endTangentDefined,
                                 OdGe::OdGeKnotParameterization knotParam, const OdGeTol& fitTol)
{
  // The tangents get a zero z component, so they add no direction out of the plane to the
  // interpolation.
  m_curve.setFitData(lift(fitPoints), OdGeVector3d(startTangent.x, startTangent.y, 0.0),
                     OdGeVector3d(endTangent.x, endTangent.y, 0.0), startTangentDefined, endTangentDefined, knotParam,
                     fitTol);
}

// The cast is not checked at run time: it relies on the ellipse's curve3d() really being an
// OdGeEllipArc3d.
OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGeEllipArc2d& ellipse)
    : m_curve(static_cast<const OdGeEllipArc3d&>(ellipse.curve3d()))
{
}

OdGeNurbCurve2d& OdGeNurbCurve2d::set(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool isPeriodic)
{
  // The 3D set throws eInvalidInput for inconsistent data before it changes m_curve, so a rejected
  // call leaves this curve as it was.
  m_curve.set(degree, knots, lift(controlPoints), weights, isPeriodic);
  return *this;
}

void OdGeNurbCurve2d::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                                        OdGePoint2dArray& controlPoints, OdGeDoubleArray& weights) const
{
  OdGePoint3dArray pts;
  m_curve.getDefinitionData(degree, rational, periodic, knots, pts, weights);
  controlPoints.clear();
  for (const OdGePoint3d& p : pts)
  {
    controlPoints.push_back(p.convert2d());
  }
}

bool OdGeNurbCurve2d::getFitPointAt(int index, OdGePoint2d& point) const
{
  // A local point receives the 3D result, so the caller's point stays untouched when the index is
  // out of range.
  OdGePoint3d p;
  if (!m_curve.getFitPointAt(index, p))
  {
    return false;
  }
  point = p.convert2d();
  return true;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::insertKnot(double param)
{
  m_curve.insertKnot(param);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::elevateDegree(int plusDegree)
{
  m_curve.elevateDegree(plusDegree);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::joinWith(const OdGeNurbCurve2d& curve)
{
  m_curve.joinWith(curve.m_curve);
  return *this;
}
