/*
 * Implements the measuring and in-place editing of 2D points. The editing methods compute a
 * complete new point from the old one, assign it and return the same object, so calls can be
 * chained. Rotation and mirroring work on the offset from a fixed point and leave the turning
 * itself to the vector class.
 */
#include "OdGePoint2d.h"

#include "OdGeMatrix2d.h"
#include "OdGePoint3d.h"

#include <cmath>

OdGePoint2d& OdGePoint2d::set(double xx, double yy)
{
  x = xx;
  y = yy;
  return *this;
}

double OdGePoint2d::distanceTo(const OdGePoint2d& p) const
{
  // hypot avoids the overflow and underflow that squaring very large or very small differences
  // could cause.
  return std::hypot(x - p.x, y - p.y);
}

double OdGePoint2d::distanceSqrdTo(const OdGePoint2d& p) const
{
  return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y);
}

OdGePoint2d& OdGePoint2d::operator+=(const OdGeVector2d& v)
{
  return *this = *this + v;
}

OdGePoint2d& OdGePoint2d::operator-=(const OdGeVector2d& v)
{
  return *this = *this - v;
}

OdGePoint2d& OdGePoint2d::operator*=(double s)
{
  return *this = *this * s;
}

OdGePoint2d& OdGePoint2d::operator/=(double s)
{
  return *this = *this / s;
}

OdGePoint3d OdGePoint2d::convert3d(double z) const
{
  return {x, y, z};
}

OdGePoint2d& OdGePoint2d::transformBy(const OdGeMatrix2d& m)
{
  return *this = m * *this;
}

OdGePoint2d& OdGePoint2d::rotateBy(double angle, const OdGePoint2d& center)
{
  // A separate copy is needed because rotateBy changes the vector it is called on.
  OdGeVector2d v = *this - center;
  return *this = center + v.rotateBy(angle);
}

OdGePoint2d& OdGePoint2d::scaleBy(double factor, const OdGePoint2d& center)
{
  // Only the offset is scaled, so the center stays put: (3, 0) scaled by 2 about (1, 0) goes to
  // (5, 0).
  return *this = center + (*this - center) * factor;
}

OdGePoint2d& OdGePoint2d::mirror(const OdGePoint2d& linePoint, const OdGeVector2d& lineDirection)
{
  OdGeVector2d v = *this - linePoint;
  return *this = linePoint + v.mirror(lineDirection);
}

OdGePoint2d& OdGePoint2d::setToProduct(const OdGeMatrix2d& m, const OdGePoint2d& p)
{
  return *this = m * p;
}
