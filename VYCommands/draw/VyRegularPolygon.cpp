/*
 * Works out polygon corners by rotating vectors or points about the plane's z axis. The
 * centre-based forms find a vector from the centre to the first corner and mostly share
 * clockwiseFan to turn it; the side-based forms run counter-clockwise instead.
 */
#include "VyRegularPolygon.h"

#include "OdGe.h"
#include "OdGeMatrix3d.h"
#include "OdGeVector2d.h"
#include "OdGeVector3d.h"

#include <cmath>

namespace
{
OdGeVector3d rotated(const OdGeVector3d& v, double angle)
{
  OdGeMatrix3d rotation;
  rotation.setToRotation(angle, OdGeVector3d::kZAxis, OdGePoint3d::kOrigin);
  OdGeVector3d result = v;
  return result.transformBy(rotation);
}

// Turns `first` about center by -i * 2pi/n for i = 0 .. n-1.
OdGePoint3dArray clockwiseFan(const OdGePoint3d& center, const OdGeVector3d& first, int n)
{
  OdGePoint3dArray vertices;
  for (int i = 0; i < n; ++i)
    vertices.push_back(center + rotated(first, double(i) * (-Oda2PI / double(n))));
  return vertices;
}

// Gives the vector from the centre to a corner, where u points to the middle of a side and length
// must be the length of u. The cross product points clockwise from u, and length * tan(pi/n) is
// half a side: for a square with u = (1, 0) the corner is (1, -1).
OdGeVector3d sideOffset(const OdGeVector3d& u, double length, int n)
{
  OdGeVector3d c = u.crossProduct(OdGeVector3d::kZAxis);
  c.normalize(OdGeContext::gTol);
  return u + c * (length * std::tan(OdaPI / double(n)));
}
} // namespace

OdGePoint3dArray VyRegularPolygon::EdgeVertices(const OdGePoint3d& a, const OdGePoint3d& b, int n)
{
  OdGePoint3dArray vertices;
  const OdGeVector3d d = b - a;
  OdGePoint3d q = a;
  for (int i = 0; i < n; ++i)
  {
    // The first turn is zero, so the first vertex is b. For a square with d = (1, 0) from the
    // origin the vertices are (1, 0), (1, 1), (0, 1), (0, 0).
    q += rotated(d, double(i) * Oda2PI / double(n));
    vertices.push_back(q);
  }
  return vertices;
}

OdGePoint3dArray VyRegularPolygon::CornerVertices(const OdGePoint3d& center, const OdGePoint3d& corner, int n)
{
  return clockwiseFan(center, corner - center, n);
}

OdGePoint3dArray VyRegularPolygon::SideVertices(const OdGePoint3d& center, const OdGePoint3d& sideMiddle, int n)
{
  const OdGeVector3d u = sideMiddle - center;
  return clockwiseFan(center, sideOffset(u, u.length(), n), n);
}

OdGePoint3dArray VyRegularPolygon::TypedCornerVertices(const OdGePoint3d& center, double radius, int n,
                                                       double snapAngle)
{
  const OdGeVector3d u = OdGeVector3d(0.0, 1.0, 0.0) * -radius;
  OdGePoint3dArray vertices;
  // Odd multiples of half a step place the first and last corners evenly about u, which makes the
  // closing side perpendicular to it. For a square at snap angle 0 the turns are -45, -135, -225
  // and -315 degrees.
  for (int i = 0; i < n; ++i)
    vertices.push_back(center + rotated(u, snapAngle + double(2 * i + 1) * (-Oda2PI / double(2 * n))));
  return vertices;
}

OdGePoint3dArray VyRegularPolygon::TypedSideVertices(const OdGePoint3d& center, double radius, int n,
                                                     double snapAngle)
{
  OdGeVector3d v = OdGeVector3d::kXAxis;
  v.rotateBy(snapAngle, OdGeVector3d::kZAxis);
  return clockwiseFan(center, sideOffset(v * -radius, radius, n), n);
}

OdGePoint2dArray VyRegularPolygon::SideCornerVertices(const OdGePoint2d& first, const OdGePoint2d& second,
                                                      unsigned n)
{
  // Coinciding corners give no direction from which to find the centre.
  if (first.isEqualTo(second, OdGeContext::gTol))
    return OdGePoint2dArray(n, first);
  const double theta = Oda2PI / double(n);
  const double side = first.distanceTo(second);
  // Half the side divided by tan(theta/2): a square of side 2 has apothem 1.
  const double apothem = (side * 0.5) / std::sin(theta * 0.5) * std::cos(theta * 0.5);
  const OdGeVector2d v = second - first;
  OdGeVector2d u = v.perpVector();
  u.normalize(OdGeContext::gTol);
  // perpVector points left of the side, so from (0, 0) to (2, 0) a square is centred on (1, 1) and
  // turning by positive theta reaches second next.
  const OdGePoint2d center = first + v * 0.5 + u * apothem;
  OdGePoint2dArray vertices;
  OdGePoint2d p = first;
  for (unsigned i = 0; i < n; ++i)
  {
    vertices.push_back(p);
    p.rotateBy(theta, center);
  }
  return vertices;
}
