/*
 * Turns each way of describing a plane into the frame held by the base class, and finds the line
 * where two planes meet. The constructors hand over to the matching set, so validation happens
 * there or in setFrame. The normal-based and coefficient-based forms first need a usable normal,
 * while the other two pass their axes straight to setFrame.
 */
#include "OdGePlane.h"

#include "OdError.h"
#include "OdGeLine3d.h"

#include <cmath>

OdGePlane::OdGePlane() = default;

OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal)
{
  set(origin, normal);
}

OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
{
  set(origin, uAxis, vAxis);
}

OdGePlane::OdGePlane(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3)
{
  set(p1, p2, p3);
}

OdGePlane::OdGePlane(double a, double b, double c, double d)
{
  set(a, b, c, d);
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& normal)
{
  OdGe::ErrorCondition flag;
  const OdGeVector3d n = OdGeVector3d(normal).normalize(OdGeContext::gZeroTol, flag);
  if (flag != OdGe::kOk)
  {
    throw OdError(eDegenerateGeometry);
  }
  const OdGeVector3d u = n.perpVector();
  // With u a unit vector perpendicular to n, u x (n x u) gives n back, so this axis order keeps
  // the normal on the side the caller asked for.
  setFrame(origin, u, n.crossProduct(u));
  return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
{
  setFrame(origin, uAxis, vAxis);
  return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3)
{
  setFrame(p2, p1 - p2, p3 - p2);
  return *this;
}

OdGePlane& OdGePlane::set(double a, double b, double c, double d)
{
  // For 0, 0, 2, -6 the squared length is 4 and d / len2 is -1.5, so the origin becomes (0, 0, 3),
  // which satisfies 2z - 6 = 0.
  const OdGeVector3d n(a, b, c);
  const double len2 = n.lengthSqrd();
  // Written as a negation so that a NaN length fails too; the finiteness test catches coefficients
  // whose squares overflow.
  if (!(len2 > 0.0) || !std::isfinite(len2))
  {
    throw OdError(eDegenerateGeometry);
  }
  // The point of the plane nearest the world origin.
  return set(OdGePoint3d::kOrigin - n * (d / len2), n);
}

bool OdGePlane::intersectWith(const OdGePlane& plane, OdGeLine3d& line, const OdGeTol& tol) const
{
  const OdGeVector3d n1 = normal(), n2 = plane.normal();
  const OdGeVector3d dir = n1.crossProduct(n2);
  // For unit normals this length is the sine of the angle between the planes. Coincident planes
  // also end here, and line stays untouched.
  if (dir.length() <= tol.equalVector())
  {
    return false;
  }
  // The point of the line nearest this plane's origin: solve n1.x = d1, n2.x = d2 in span(n1, n2).
  const double d1 = n1.dotProduct(pointOnPlane().asVector());
  const double d2 = n2.dotProduct(plane.pointOnPlane().asVector());
  const double k = n1.dotProduct(n2);
  const double den = 1.0 - k * k;
  // Writing the point as n1 * a + n2 * b gives a + b * k = d1 and a * k + b = d2, solved here. For
  // the planes z = 3 and x = 2, k is 0, a is 3 and b is 2, so the point is (2, 0, 3).
  const double a = (d1 - d2 * k) / den, b = (d2 - d1 * k) / den;
  const OdGePoint3d p = OdGePoint3d::kOrigin + n1 * a + n2 * b;
  line.set(p, dir.normal());
  return true;
}
