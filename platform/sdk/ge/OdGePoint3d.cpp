/*
 * Implements measuring, in-place editing and plane projection for 3D points. Editing methods
 * replace the whole point and return it for chaining. Rotation goes through a matrix, whereas
 * scaling and mirroring are computed directly, and the projections leave the geometry to the
 * plane.
 */
#include "OdGePoint3d.h"

#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGePoint2d.h"

#include <cmath>

OdGePoint3d& OdGePoint3d::set(double xx, double yy, double zz)
{
  x = xx;
  y = yy;
  z = zz;
  return *this;
}

double OdGePoint3d::distanceTo(const OdGePoint3d& p) const
{
  // Comparisons that only rank distances can use the squared form and save this root.
  return std::sqrt(distanceSqrdTo(p));
}

double OdGePoint3d::distanceSqrdTo(const OdGePoint3d& p) const
{
  return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y) + (z - p.z) * (z - p.z);
}

OdGePoint3d& OdGePoint3d::operator+=(const OdGeVector3d& v)
{
  return *this = *this + v;
}

OdGePoint3d& OdGePoint3d::operator-=(const OdGeVector3d& v)
{
  return *this = *this - v;
}

OdGePoint3d& OdGePoint3d::operator*=(double s)
{
  return *this = *this * s;
}

OdGePoint3d& OdGePoint3d::operator/=(double s)
{
  return *this = *this / s;
}

OdGePoint2d OdGePoint3d::convert2d() const
{
  return {x, y};
}

OdGePoint2d OdGePoint3d::convert2d(const OdGePlanarEnt& plane) const
{
  // The result is measured along the plane's own axes from its origin, unlike the overload without
  // arguments, which simply drops z.
  return plane.paramOf(*this);
}

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& m)
{
  return *this = m * *this;
}

OdGePoint3d& OdGePoint3d::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
  return transformBy(OdGeMatrix3d::rotation(angle, axis, center));
}

OdGePoint3d& OdGePoint3d::scaleBy(double factor, const OdGePoint3d& center)
{
  // The offset from center is scaled, so center itself does not move.
  return *this = center + (*this - center) * factor;
}

OdGePoint3d& OdGePoint3d::mirror(const OdGePlane& plane)
{
  // Going back by the signed distance once reaches the plane and twice reaches the mirror image,
  // from either side. For the plane z = 1 with normal +z, a point at z = 4 has distance 3 and
  // moves by -6 to z = -2.
  return *this -= plane.normal() * (2.0 * plane.signedDistanceTo(*this));
}

OdGePoint3d& OdGePoint3d::setToProduct(const OdGeMatrix3d& m, const OdGePoint3d& p)
{
  return *this = m * p;
}

OdGePoint3d& OdGePoint3d::setToSum(const OdGePoint3d& p, const OdGeVector3d& v)
{
  return *this = p + v;
}

OdGePoint3d OdGePoint3d::orthoProject(const OdGePlane& plane) const
{
  return plane.closestPointTo(*this);
}

OdGePoint3d OdGePoint3d::project(const OdGePlane& plane, const OdGeVector3d& direction) const
{
  // Starting from the point itself supplies the answer for a direction that lies in the plane,
  // since the success flag of project is not looked at below.
  OdGePoint3d result(*this);
  plane.project(*this, direction, result);
  return result;
}
