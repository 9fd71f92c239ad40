/*
 * Implements length, direction tests and in-place editing for 2D vectors. Normalising, setting the
 * length and the tests for codirectional and perpendicular vectors go to the helpers in
 * OdGeVectorOps, while angles, rotation and mirroring are worked out here. Editing methods return
 * the vector itself for chaining; normal works on a copy.
 */
#include "OdGeVector2d.h"

#include "OdGeMatrix2d.h"
#include "OdGeVectorOps.h"

#include <cmath>

OdGeVector2d& OdGeVector2d::set(double xx, double yy)
{
  x = xx;
  y = yy;
  return *this;
}

OdGeVector2d& OdGeVector2d::operator+=(const OdGeVector2d& v)
{
  return *this = *this + v;
}

OdGeVector2d& OdGeVector2d::operator-=(const OdGeVector2d& v)
{
  return *this = *this - v;
}

OdGeVector2d& OdGeVector2d::operator*=(double s)
{
  return *this = *this * s;
}

OdGeVector2d& OdGeVector2d::operator/=(double s)
{
  return *this = *this / s;
}

bool OdGeVector2d::isEqualTo(const OdGeVector2d& v, const OdGeTol& tol) const
{
  // The limit applies to the length of the difference, so it is absolute and does not grow with
  // long vectors.
  return (*this - v).length() <= tol.equalVector();
}

double OdGeVector2d::length() const
{
  return std::hypot(x, y);
}

OdGeVector2d& OdGeVector2d::normalize(const OdGeTol& tol)
{
  // The outcome is dropped here; callers that must detect a vector too short to normalise need the
  // overload with the flag.
  OdGe::ErrorCondition flag;
  return normalize(tol, flag);
}

OdGeVector2d& OdGeVector2d::normalize(const OdGeTol& tol, OdGe::ErrorCondition& flag)
{
  return OdGeVectorOps::normalize(*this, tol, flag);
}

OdGeVector2d OdGeVector2d::normal(const OdGeTol& tol) const
{
  OdGeVector2d v(*this);
  return v.normalize(tol);
}

OdGeVector2d& OdGeVector2d::setLength(double len)
{
  return OdGeVectorOps::setLength(*this, len);
}

bool OdGeVector2d::isUnitLength(const OdGeTol& tol) const
{
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool OdGeVector2d::isZeroLength(const OdGeTol& tol) const
{
  return length() <= tol.equalVector();
}

bool OdGeVector2d::isParallelTo(const OdGeVector2d& v, const OdGeTol& tol) const
{
  // The size of the cross product is the measure, so opposite directions count as parallel too.
  return OdGeVectorOps::directionsWithin(*this, v, tol,
                                         [](const OdGeVector2d& u, const OdGeVector2d& w)
                                         { return std::fabs(u.crossProduct(w)); });
}

bool OdGeVector2d::isCodirectionalTo(const OdGeVector2d& v, const OdGeTol& tol) const
{
  return OdGeVectorOps::isCodirectional(*this, v, tol);
}

bool OdGeVector2d::isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol) const
{
  return OdGeVectorOps::isPerpendicular(*this, v, tol);
}

double OdGeVector2d::angle() const
{
  if (x == 0.0 && y == 0.0)
  {
    return 0.0;
  }
  double a = std::atan2(y, x);
  if (a < 0.0)
  {
    a += Oda2PI;
  }
  // A tiny negative angle plus a full turn can round up to 2pi; returning 0 keeps the result in
  // [0, 2pi).
  return a >= Oda2PI ? 0.0 : a;
}

double OdGeVector2d::angleTo(const OdGeVector2d& v) const
{
  const double c = crossProduct(v);
  const double d = dotProduct(v);
  // Both products vanish when either vector is zero. Returning early matters because atan2 can
  // give pi for zeros with a negative sign.
  if (c == 0.0 && d == 0.0)
  {
    return 0.0;
  }
  // The result is signed, between -pi and pi: from (1, 0) to (0, 1) it is pi/2, and the other way
  // round -pi/2.
  return std::atan2(c, d);
}

OdGeVector2d& OdGeVector2d::rotateBy(double angle)
{
  const double c = std::cos(angle), s = std::sin(angle);
  // Both arguments are evaluated before set stores anything, so the new y is still computed from
  // the old x.
  return set(c * x - s * y, s * x + c * y);
}

OdGeVector2d& OdGeVector2d::transformBy(const OdGeMatrix2d& m)
{
  return *this = m * *this;
}

OdGeVector2d& OdGeVector2d::mirror(const OdGeVector2d& line)
{
  const OdGeVector2d d = line.normal();
  // A line without a direction leaves the vector unchanged.
  if (d.isZeroLength())
  {
    return *this;
  }
  // Twice the projection onto the line minus the vector flips the part across the line: (3, 4)
  // about (1, 0) gives (6, 0) - (3, 4) = (3, -4).
  return *this = d * (2.0 * dotProduct(d)) - *this;
}

OdGeVector2d& OdGeVector2d::setToProduct(const OdGeMatrix2d& m, const OdGeVector2d& v)
{
  return *this = m * v;
}
