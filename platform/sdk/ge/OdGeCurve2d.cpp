/*
 * Answers 2D curve queries by passing them to the 3D curve that impl() returns. Points go up to
 * the plane z = 0 through lift, the 3D curve does the work, and results come back through drop or
 * convert2d, which leave out z. Parameters, lengths and tolerances pass through unchanged, because
 * both curves share one parametrization. reverseParam and transformBy change that 3D curve in
 * place, so there is no second copy of the geometry to keep in step here.
 */
#include "OdGeCurve2d.h"

#include "OdGeCurve3d.h"
#include "OdGeMatrix2d.h"
#include "OdGeMatrix3d.h"

namespace
{
OdGePoint3d lift(const OdGePoint2d& p)
{
  return {p.x, p.y, 0.0};
}

// Discards z without checking it, so the curve behind impl() has to stay in the XY plane for the
// result to be exact.
OdGePoint2d drop(const OdGePoint3d& p)
{
  return {p.x, p.y};
}

// The translation column 2 becomes column 3 and the bottom row 2 becomes row 3, while row and
// column 2 of the result keep what the constructor gave them: m(0, 2) = 5 lands in r(0, 3).
OdGeMatrix3d lift(const OdGeMatrix2d& m)
{
  OdGeMatrix3d r;
  r(0, 0) = m(0, 0);
  r(0, 1) = m(0, 1);
  r(0, 3) = m(0, 2);
  r(1, 0) = m(1, 0);
  r(1, 1) = m(1, 1);
  r(1, 3) = m(1, 2);
  r(3, 0) = m(2, 0);
  r(3, 1) = m(2, 1);
  r(3, 3) = m(2, 2);
  return r;
}
}

void OdGeCurve2d::getInterval(OdGeInterval& interval) const
{
  impl().getInterval(interval);
}

void OdGeCurve2d::getInterval(OdGeInterval& interval, OdGePoint2d& start, OdGePoint2d& end) const
{
  // The caller's points are lifted first because the 3D call writes a point just for a bounded
  // side; on an unbounded side the old value makes the round trip and comes back as it was.
  OdGePoint3d s = lift(start), e = lift(end);
  impl().getInterval(interval, s, e);
  start = drop(s);
  end = drop(e);
}

OdGePoint2d OdGeCurve2d::evalPoint(double param) const
{
  return drop(impl().evalPoint(param));
}

OdGePoint2d OdGeCurve2d::evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const
{
  OdGeVector3dArray d;
  const OdGePoint3d p = impl().evalPoint(param, numDeriv, d);
  derivatives.clear();
  for (const OdGeVector3d& v : d)
  {
    derivatives.push_back(v.convert2d());
  }
  return drop(p);
}

double OdGeCurve2d::paramOf(const OdGePoint2d& p, const OdGeTol& tol) const
{
  return impl().paramOf(lift(p), tol);
}

OdGePoint2d OdGeCurve2d::closestPointTo(const OdGePoint2d& p, const OdGeTol& tol) const
{
  return drop(impl().closestPointTo(lift(p), tol));
}

double OdGeCurve2d::distanceTo(const OdGePoint2d& p, const OdGeTol& tol) const
{
  return impl().distanceTo(lift(p), tol);
}

bool OdGeCurve2d::isOn(const OdGePoint2d& p, const OdGeTol& tol) const
{
  return impl().isOn(lift(p), tol);
}

bool OdGeCurve2d::isOn(const OdGePoint2d& p, double& param, const OdGeTol& tol) const
{
  return impl().isOn(lift(p), param, tol);
}

double OdGeCurve2d::length(double fromParam, double toParam, double tol) const
{
  return impl().length(fromParam, toParam, tol);
}

double OdGeCurve2d::length() const
{
  return impl().length();
}

double OdGeCurve2d::paramAtLength(double datumParam, double len, bool posParamDir, double tol) const
{
  return impl().paramAtLength(datumParam, len, posParamDir, tol);
}

bool OdGeCurve2d::isClosed(const OdGeTol& tol) const
{
  return impl().isClosed(tol);
}

bool OdGeCurve2d::isPeriodic(double& period) const
{
  return impl().isPeriodic(period);
}

bool OdGeCurve2d::hasStartPoint(OdGePoint2d& p) const
{
  OdGePoint3d q;
  const bool has = impl().hasStartPoint(q);
  // p is written on success alone, so a curve without a start leaves the caller's value as it was.
  if (has)
  {
    p = drop(q);
  }
  return has;
}

bool OdGeCurve2d::hasEndPoint(OdGePoint2d& p) const
{
  OdGePoint3d q;
  const bool has = impl().hasEndPoint(q);
  if (has)
  {
    p = drop(q);
  }
  return has;
}

void OdGeCurve2d::appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                                     OdGeDoubleArray* params) const
{
  // Samples go to a local array first, then behind what points already holds.
  OdGePoint3dArray pts;
  impl().appendSamplePoints(fromParam, toParam, approxEps, pts, params);
  for (const OdGePoint3d& p : pts)
  {
    points.push_back(drop(p));
  }
}

void OdGeCurve2d::appendSamplePoints(int numSample, OdGePoint2dArray& points) const
{
  OdGePoint3dArray pts;
  impl().appendSamplePoints(numSample, pts);
  for (const OdGePoint3d& p : pts)
  {
    points.push_back(drop(p));
  }
}

void OdGeCurve2d::getSamplePoints(int numSample, OdGePoint2dArray& points) const
{
  points.clear();
  appendSamplePoints(numSample, points);
}

OdGeExtents2d OdGeCurve2d::getGeomExtents() const
{
  return impl().getGeomExtents().convert2d();
}

OdGeCurve2d& OdGeCurve2d::reverseParam()
{
  impl().reverseParam();
  return *this;
}

OdGeEntity2d& OdGeCurve2d::transformBy(const OdGeMatrix2d& m)
{
  impl().transformBy(lift(m));
  return *this;
}

OdGeCurve3d* OdGeCurve2d::convert3d() const
{
  return static_cast<OdGeCurve3d*>(impl().copy());
}
