/*
 * Works out 3D vector arithmetic, tolerance tests, angles and projections. Normalising, setting a
 * length and comparing directions go to the templates in OdGeVectorOps, and rotation goes through
 * OdGeMatrix3d. The later methods build on the earlier ones: angleOnPlane projects with
 * orthoProject, then measures with the signed angleTo. Input without a direction is answered with
 * a plain value, such as 0 or the vector unchanged, and not with an exception.
 */
#include "OdGeVector3d.h"

#include "OdGeMatrix3d.h"
#include "OdGePlanarEnt.h"
#include "OdGeVector2d.h"
#include "OdGeVectorOps.h"

#include <cmath>

OdGeVector3d& OdGeVector3d::set(double xx, double yy, double zz)
{
  x = xx;
  y = yy;
  z = zz;
  return *this;
}

OdGeVector3d& OdGeVector3d::operator+=(const OdGeVector3d& v)
{
  return *this = *this + v;
}

OdGeVector3d& OdGeVector3d::operator-=(const OdGeVector3d& v)
{
  return *this = *this - v;
}

OdGeVector3d& OdGeVector3d::operator*=(double s)
{
  return *this = *this * s;
}

OdGeVector3d& OdGeVector3d::operator/=(double s)
{
  return *this = *this / s;
}

bool OdGeVector3d::isEqualTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
  // The tolerance bounds the length of the difference, not each component: with 1e-10, offsets of
  // 0.8e-10 in both x and y add up to about 1.13e-10 and fail.
  return (*this - v).length() <= tol.equalVector();
}

double OdGeVector3d::length() const
{
  return std::sqrt(lengthSqrd());
}

OdGeVector3d OdGeVector3d::crossProduct(const OdGeVector3d& v) const
{
  return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol)
{
  // The flag is dropped here, so callers who must know that a vector was too short to normalise
  // need the other overload.
  OdGe::ErrorCondition flag;
  return normalize(tol, flag);
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol, OdGe::ErrorCondition& flag)
{
  return OdGeVectorOps::normalize(*this, tol, flag);
}

OdGeVector3d OdGeVector3d::normal(const OdGeTol& tol) const
{
  // Normalises a copy. A vector within the tolerance of zero comes back unchanged, so the result
  // is not guaranteed to have unit length.
  OdGeVector3d v(*this);
  return v.normalize(tol);
}

OdGeVector3d& OdGeVector3d::setLength(double len)
{
  // A zero vector stays zero, and a negative len reverses the direction: (3, 0, 0) with -6 gives
  // (-6, 0, 0).
  return OdGeVectorOps::setLength(*this, len);
}

bool OdGeVector3d::isUnitLength(const OdGeTol& tol) const
{
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool OdGeVector3d::isZeroLength(const OdGeTol& tol) const
{
  return length() <= tol.equalVector();
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
  // For unit vectors the length of the cross product is the sine of the angle, which vanishes for
  // opposite directions too, so (1, 0, 0) and (-2, 0, 0) count as parallel.
  return OdGeVectorOps::directionsWithin(*this, v, tol,
                                         [](const OdGeVector3d& u, const OdGeVector3d& w)
                                         { return u.crossProduct(w).length(); });
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
  return OdGeVectorOps::isCodirectional(*this, v, tol);
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
  return OdGeVectorOps::isPerpendicular(*this, v, tol);
}

double OdGeVector3d::angleTo(const OdGeVector3d& v) const
{
  // atan2 of |cross| and dot keeps full accuracy near 0 and pi, unlike acos.
  const double c = crossProduct(v).length();
  const double d = dotProduct(v);
  // Answered apart because the dot product may be a negative zero: (-1, -1, -1) against the zero
  // vector would make atan2 return pi.
  if (c == 0.0 && d == 0.0)
  {
    return 0.0;
  }
  return std::atan2(c, d);
}

double OdGeVector3d::angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const
{
  const double a = angleTo(v);
  // A cross product pointing against the reference means the turn is more than half a circle. X
  // onto -Y about Z has a = pi/2 and a cross product of -Z, which gives 3pi/2.
  if (crossProduct(v).dotProduct(reference) < 0.0)
  {
    const double r = Oda2PI - a;
    // For a tiny angle the subtraction rounds back to Oda2PI, which would break the half-open
    // range.
    return r >= Oda2PI ? 0.0 : r;
  }
  return a;
}

double OdGeVector3d::angleOnPlane(const OdGePlanarEnt& plane) const
{
  OdGePoint3d origin;
  OdGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  const OdGeVector3d n = plane.normal();
  const OdGeVector3d inPlane = orthoProject(n);
  // A vector along the plane's normal leaves nothing in the plane to measure.
  if (inPlane.isZeroLength())
  {
    return 0.0;
  }
  return u.angleTo(inPlane, n);
}

OdGeVector3d OdGeVector3d::perpVector() const
{
  // The arbitrary axis choice: cross with Y near the Z axis, else with Z.
  const double len = length();
  if (len == 0.0)
  {
    return kIdentity;
  }
  const OdGeVector3d n = *this / len;
  const double limit = 1.0 / 64.0;
  // Z x n shrinks to nothing as n nears the Z axis, hence the switch to Y. For n = (0, 0, 1) the
  // result is (1, 0, 0); for n = (1, 0, 0) it is (0, 1, 0).
  OdGeVector3d p = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? kYAxis.crossProduct(n)
                                                                     : kZAxis.crossProduct(n);
  // The cross product may be as short as about 1/64, so it is brought to unit length before len is
  // applied.
  p.normalize(OdGeContext::gZeroTol);
  return p * len;
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis)
{
  return transformBy(OdGeMatrix3d::rotation(angle, axis));
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& m)
{
  return *this = m * *this;
}

OdGeVector3d& OdGeVector3d::mirror(const OdGeVector3d& normalToPlane)
{
  const OdGeVector3d n = normalToPlane.normal();
  // normal() hands back a too-short vector as it was, so the missing direction has to be caught
  // here.
  if (n.isZeroLength())
  {
    return *this;
  }
  // Taking away the normal component twice carries the vector through the plane: (1, 2, 3) with
  // normal Z becomes (1, 2, -3).
  return *this -= n * (2.0 * dotProduct(n));
}

OdGeVector3d OdGeVector3d::orthoProject(const OdGeVector3d& planeNormal) const
{
  OdGe::ErrorCondition flag;
  return orthoProject(planeNormal, OdGeContext::gTol, flag);
}

OdGeVector3d OdGeVector3d::orthoProject(const OdGeVector3d& planeNormal, const OdGeTol& tol,
                                        OdGe::ErrorCondition& flag) const
{
  OdGeVector3d n(planeNormal);
  n.normalize(tol, flag);
  if (flag != OdGe::kOk)
  {
    // normalize blames its own object, which is the local copy; for this method's caller the zero
    // vector is the first argument.
    flag = OdGe::k0Arg1;
    return *this;
  }
  return *this - n * dotProduct(n);
}

OdGeVector3d OdGeVector3d::project(const OdGeVector3d& planeNormal,
                                   const OdGeVector3d& projectDirection) const
{
  const double d = projectDirection.dotProduct(planeNormal);
  // A direction lying in the plane never reaches it, so the vector is returned unchanged.
  if (std::fabs(d) <= 1.0e-300)
  {
    return *this;
  }
  // Neither argument needs unit length, because the lengths cancel out. For (1, 2, 3), normal (0,
  // 0, 2) and direction (1, 0, 1) the factor is 6 / 2 = 3 and the result is (-2, 2, 0).
  return *this - projectDirection * (dotProduct(planeNormal) / d);
}

OdGeVector2d OdGeVector3d::convert2d() const
{
  return {x, y};
}

OdGeVector3d& OdGeVector3d::setToProduct(const OdGeMatrix3d& m, const OdGeVector3d& v)
{
  return *this = m * v;
}

OdGeVector3d& OdGeVector3d::setToSum(const OdGeVector3d& a, const OdGeVector3d& b)
{
  return *this = a + b;
}

unsigned OdGeVector3d::largestElement() const
{
  const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
  // Ties go to the lower index: (2, -2, 1) and the zero vector both give 0, and (1, 3, -3) gives
  // 1.
  if (ax >= ay && ax >= az)
  {
    return 0;
  }
  return ay >= az ? 1 : 2;
}
