/*
 * Does the geometry of lines, rays and segments on one shared form, a point plus a vector times a
 * parameter. The vector is not normalised, so parameters count vector lengths and each distance
 * has to be multiplied or divided by that length. What tells the three kinds apart is the interval
 * from the virtual getInterval(), used here to clamp parameters and to accept or reject
 * intersections. The concrete classes at the end add just their setters and the reversing and
 * splitting that depend on where the curve ends.
 */
#include "OdGeLinearEnt3d.h"

#include "OdError.h"
#include "OdGeLine3d.h"
#include "OdGeLineSeg3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGeRay3d.h"

#include <algorithm>
#include <cmath>

OdGeVector3d OdGeLinearEnt3d::direction() const
{
  return m_vector.normal(OdGeContext::gZeroTol);
}

void OdGeLinearEnt3d::getLine(OdGeLine3d& line) const
{
  line.set(m_point, m_vector);
}

void OdGeLinearEnt3d::getPerpPlane(const OdGePoint3d& p, OdGePlane& plane) const
{
  plane.set(p, m_vector);
}

bool OdGeLinearEnt3d::isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const
{
  return m_vector.isParallelTo(line.m_vector, tol);
}

bool OdGeLinearEnt3d::isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const
{
  return m_vector.isPerpendicularTo(line.m_vector, tol);
}

bool OdGeLinearEnt3d::isColinearTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const
{
  if (!isParallelTo(line, tol))
  {
    return false;
  }
  // Once the directions agree, one point of the other curve decides. It is tested against the
  // unbounded line, so that two separate segments on the same line still count as colinear.
  OdGeLine3d inf;
  getLine(inf);
  return inf.isOn(line.m_point, tol);
}

OdGePoint3d OdGeLinearEnt3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
  derivatives.clear();
  for (int i = 0; i < numDeriv; ++i)
  {
    // The first derivative is the constant vector and the higher ones are zero. With numDeriv 0
    // the array is left empty.
    derivatives.push_back(i == 0 ? m_vector : OdGeVector3d::kIdentity);
  }
  return evalPoint(param);
}

double OdGeLinearEnt3d::paramOf(const OdGePoint3d& p, const OdGeTol& tol) const
{
  const double len2 = m_vector.lengthSqrd();
  // Written as a negated comparison so that NaN takes this branch as well as zero, avoiding the
  // division below.
  if (!(len2 > 0.0))
  {
    return 0.0;
  }
  OdGeInterval iv;
  getInterval(iv);
  // Projects onto the vector, then clamps to the curve. For the segment (0,0,0) to (4,0,0) and p =
  // (5,2,0) this is 20 / 16 = 1.25, clamped to 1, so closestPointTo() gives the end (4,0,0).
  return iv.clamp((p - m_point).dotProduct(m_vector) / len2);
}

OdGePoint3d OdGeLinearEnt3d::closestPointTo(const OdGePoint3d& p, const OdGeTol& tol) const
{
  return evalPoint(paramOf(p, tol));
}

double OdGeLinearEnt3d::length(double fromParam, double toParam, double tol) const
{
  // The order of the parameters does not matter, and they are not clamped to the interval.
  return std::fabs(toParam - fromParam) * m_vector.length();
}

double OdGeLinearEnt3d::paramAtLength(double datumParam, double len, bool posParamDir, double tol) const
{
  const double speed = m_vector.length();
  if (!(speed > 0.0))
  {
    return datumParam;
  }
  OdGeInterval iv;
  getInterval(iv);
  // Dividing by the vector length turns a distance into a parameter step: 3 units along a vector
  // of length 6 is 0.5. The result stops at the end of the curve if the distance runs past it.
  return iv.clamp(datumParam + (posParamDir ? len : -len) / speed);
}

void OdGeLinearEnt3d::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                         OdGePoint3dArray& points, OdGeDoubleArray* params) const
{
  // Two points describe a straight stretch exactly, whatever approxEps is. Both arrays are
  // appended to, not cleared, so callers can chain several curves.
  points.push_back(evalPoint(fromParam));
  points.push_back(evalPoint(toParam));
  if (params)
  {
    params->push_back(fromParam);
    params->push_back(toParam);
  }
}

OdGeExtents3d OdGeLinearEnt3d::getGeomExtents() const
{
  OdGeInterval iv;
  getInterval(iv);
  OdGeExtents3d ext;
  // Lines and rays have no finite box, so their extents come back with no point added.
  if (iv.isBounded())
  {
    ext.addPoint(evalPoint(iv.lowerBound()));
    ext.addPoint(evalPoint(iv.upperBound()));
  }
  return ext;
}

OdGeEntity3d& OdGeLinearEnt3d::transformBy(const OdGeMatrix3d& m)
{
  // Needs the old point and vector, so it must come before m_point is overwritten. Taking the
  // difference of two transformed points cancels the translation and keeps parameters 0 and 1 on
  // the images of the same points.
  const OdGePoint3d end = m * (m_point + m_vector);
  m_point = m * m_point;
  m_vector = end - m_point;
  return *this;
}

OdGeCurve3d* OdGeLinearEnt3d::project(const OdGePlane& plane, const OdGeVector3d& dir, const OdGeTol& tol) const
{
  OdGePoint3d a, b;
  if (!plane.project(m_point, dir, a, tol) || !plane.project(m_point + m_vector, dir, b, tol))
  {
    return nullptr;
  }
  // A segment that already has zero length skips this test and projects to another one of zero
  // length.
  if (m_vector.lengthSqrd() > 0.0 && (b - a).isZeroLength(tol))
  {
    // The line runs along the direction: its image is a point, not a curve.
    return nullptr;
  }
  // copy() preserves the concrete type, so a ray projects to a ray and a segment to a segment. The
  // new object passes to the caller.
  OdGeLinearEnt3d* copyOf = static_cast<OdGeLinearEnt3d*>(copy());
  copyOf->m_point = a;
  copyOf->m_vector = b - a;
  return copyOf;
}

bool OdGeLinearEnt3d::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTol& tol) const
{
  const OdGeVector3d& u = m_vector;
  const OdGeVector3d& v = line.m_vector;
  // Finds the closest points of the two unbounded lines, then checks that they meet and lie on
  // both curves. With u = (2,0,0) from the origin and v = (0,4,0) from (1,-1,0), a = 4, b = 0, c =
  // 16, d = -2 and e = 4, so s = 32 / 64 = 0.5 and t = 16 / 64 = 0.25, and both give (1,0,0).
  const OdGeVector3d w = m_point - line.m_point;
  const double a = u.dotProduct(u), b = u.dotProduct(v), c = v.dotProduct(v);
  const double d = u.dotProduct(w), e = v.dotProduct(w);
  const double den = a * c - b * b;
  if (!(a > 0.0) || !(c > 0.0) || u.isParallelTo(v, tol) || den <= 0.0)
  {
    return false;
  }
  const double s = (b * e - c * d) / den;
  const double t = (a * e - b * d) / den;
  const OdGePoint3d p1 = evalPoint(s), p2 = line.evalPoint(t);
  // Skew lines have closest points too, but with a gap between them.
  if (p1.distanceTo(p2) > tol.equalPoint())
  {
    return false;
  }
  // Parameter slack equal to the point tolerance along each curve.
  OdGeInterval i1, i2;
  getInterval(i1);
  line.getInterval(i2);
  i1.setTolerance(tol.equalPoint() / std::sqrt(a));
  i2.setTolerance(tol.equalPoint() / std::sqrt(c));
  if (!i1.contains(s) || !i2.contains(t))
  {
    return false;
  }
  // The two points may still be up to the tolerance apart, so the middle favours neither curve.
  point = p1 + (p2 - p1) * 0.5;
  return true;
}

bool OdGeLinearEnt3d::intersectWith(const OdGePlanarEnt& plane, OdGePoint3d& point, const OdGeTol& tol) const
{
  const OdGeVector3d n = plane.normal();
  const double dn = m_vector.dotProduct(n);
  const double len = m_vector.length();
  // The limit is scaled by the vector length, so a long and a short vector of the same direction
  // get the same answer.
  if (!(len > 0.0) || std::fabs(dn) <= tol.equalVector() * len)
  {
    return false;
  }
  // The signed distance falls to zero at the plane while changing by dn per unit of parameter.
  // Starting 3 above the plane with dn = -6 gives t = 0.5.
  const double t = -plane.signedDistanceTo(m_point) / dn;
  OdGeInterval iv;
  getInterval(iv);
  iv.setTolerance(tol.equalPoint() / len);
  if (!iv.contains(t))
  {
    return false;
  }
  point = evalPoint(t);
  return true;
}

bool OdGeLinearEnt3d::overlap(const OdGeLinearEnt3d& line, OdGeLinearEnt3d*& result, const OdGeTol& tol) const
{
  // Set first, so that each return of false leaves the caller with a null pointer.
  result = nullptr;
  if (!isColinearTo(line, tol))
  {
    return false;
  }
  // The other curve's interval expressed in this curve's parameters.
  OdGeInterval mine, other;
  getInterval(mine);
  line.getInterval(other);
  const double a2 = m_vector.lengthSqrd();
  // Parameter u of the other curve lies at t0 + k * u on this one. For this segment (0,0,0) to
  // (4,0,0) and the other (2,0,0) to (10,0,0), t0 = 8 / 16 = 0.5 and k = 32 / 16 = 2, so the other
  // covers 0.5 to 2.5. The common part is 0.5 to 1, the segment (2,0,0) to (4,0,0).
  const double t0 = (line.m_point - m_point).dotProduct(m_vector) / a2;
  const double k = line.m_vector.dotProduct(m_vector) / a2;
  OdGeInterval mapped(tol.equalPoint());
  if (other.isBounded())
  {
    mapped.set(t0 + k * other.lowerBound(), t0 + k * other.upperBound());
  }
  else if (other.isBoundedBelow())
  {
    mapped.set(k < 0.0, t0 + k * other.lowerBound());
  }
  else
  {
    mapped.set();
  }
  OdGeInterval common;
  // Converts the point tolerance, a distance, to this curve's parameter units.
  mine.setTolerance(tol.equalPoint() / std::sqrt(a2));
  if (!mine.intersectWith(mapped, common))
  {
    return false;
  }
  if (common.isBounded())
  {
    // Curves that merely touch end to end share a point, not a stretch.
    if (length(common.lowerBound(), common.upperBound()) <= tol.equalPoint())
    {
      return false;
    }
    result = new OdGeLineSeg3d(evalPoint(common.lowerBound()), evalPoint(common.upperBound()));
  }
  else if (common.isBoundedBelow())
  {
    result = new OdGeRay3d(evalPoint(common.lowerBound()), m_vector);
  }
  else if (common.isBoundedAbove())
  {
    // With just an upper bound the stretch runs backwards, so the ray starts at that bound and
    // takes the negated vector.
    result = new OdGeRay3d(evalPoint(common.upperBound()), -m_vector);
  }
  else
  {
    result = new OdGeLine3d(m_point, m_vector);
  }
  return true;
}

OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& point, const OdGeVector3d& direction)
{
  m_point = point;
  m_vector = direction;
  return *this;
}

OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& point1, const OdGePoint3d& point2)
{
  return set(point1, point2 - point1);
}

OdGeCurve3d& OdGeLine3d::reverseParam()
{
  // The base point stays, so the point formerly at parameter t is now at -t.
  m_vector = -m_vector;
  return *this;
}

void OdGeLine3d::getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const
{
  const OdGePoint3d at = evalPoint(param);
  // Both rays start at the split point, so the first piece runs against the line's direction. Both
  // are allocated here for the caller.
  piece1 = new OdGeRay3d(at, -m_vector);
  piece2 = new OdGeRay3d(at, m_vector);
}

OdGeLineSeg3d& OdGeLineSeg3d::set(const OdGePoint3d& start, const OdGePoint3d& end)
{
  m_point = start;
  m_vector = end - start;
  return *this;
}

OdGeLineSeg3d& OdGeLineSeg3d::set(const OdGePoint3d& start, const OdGeVector3d& vector)
{
  m_point = start;
  m_vector = vector;
  return *this;
}

void OdGeLineSeg3d::getBisector(OdGePlane& plane) const
{
  plane.set(midPoint(), m_vector);
}

OdGeCurve3d& OdGeLineSeg3d::reverseParam()
{
  // The start has to move to the old end before the vector is negated; in the other order it would
  // move away from the segment.
  m_point += m_vector;
  m_vector = -m_vector;
  return *this;
}

void OdGeLineSeg3d::getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const
{
  // A split at or beyond an end leaves one piece null and the other covering the whole segment, so
  // callers must test both. At 0.25 the pieces cover 0 to 0.25 and 0.25 to 1, each with its own
  // parameters from 0 to 1.
  piece1 = param > 0.0 ? new OdGeLineSeg3d(startPoint(), evalPoint(std::min(param, 1.0))) : nullptr;
  piece2 = param < 1.0 ? new OdGeLineSeg3d(evalPoint(std::max(param, 0.0)), endPoint()) : nullptr;
}

OdGeRay3d& OdGeRay3d::set(const OdGePoint3d& point, const OdGeVector3d& direction)
{
  m_point = point;
  m_vector = direction;
  return *this;
}

OdGeRay3d& OdGeRay3d::set(const OdGePoint3d& point1, const OdGePoint3d& point2)
{
  return set(point1, point2 - point1);
}

void OdGeRay3d::getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const
{
  // At or before the start there is no first piece, and the second is the whole ray.
  piece1 = param > 0.0 ? new OdGeLineSeg3d(m_point, evalPoint(param)) : nullptr;
  piece2 = new OdGeRay3d(evalPoint(std::max(param, 0.0)), m_vector);
}

OdGeCurve3d& OdGeRay3d::reverseParam()
{
  m_vector = -m_vector;
  return *this;
}
