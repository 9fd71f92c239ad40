#pragma once
#include "OdGeTol.h"
#include "OdGeVector3d.h"

class OdGeMatrix3d;
class OdGePlanarEnt;
class OdGePlane;
class OdGePoint2d;

// A point in 3D world or plane coordinates.
class OdGePoint3d
{
public:
  constexpr OdGePoint3d() = default;
  constexpr OdGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const OdGePoint3d kOrigin;

  OdGePoint3d& set(double xx, double yy, double zz);

  double distanceTo(const OdGePoint3d& p) const;
  double distanceSqrdTo(const OdGePoint3d& p) const;
  bool isEqualTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const
  {
    return distanceTo(p) <= tol.equalPoint();
  }
  bool operator==(const OdGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const OdGePoint3d& p) const { return !isEqualTo(p); }

  OdGePoint3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  OdGePoint3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  OdGeVector3d operator-(const OdGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  OdGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
  OdGePoint3d operator/(double s) const { return {x / s, y / s, z / s}; }
  OdGePoint3d& operator+=(const OdGeVector3d& v);
  OdGePoint3d& operator-=(const OdGeVector3d& v);
  OdGePoint3d& operator*=(double s);
  OdGePoint3d& operator/=(double s);
  double operator[](unsigned i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned i) { return i == 0 ? x : (i == 1 ? y : z); }

  OdGeVector3d asVector() const { return {x, y, z}; }
  OdGePoint2d convert2d() const;
  // Coordinates of the point in the plane's own coordinate system (origin, first and second axis).
  OdGePoint2d convert2d(const OdGePlanarEnt& plane) const;

  OdGePoint3d& transformBy(const OdGeMatrix3d& m);
  OdGePoint3d& rotateBy(double angle, const OdGeVector3d& axis,
                        const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGePoint3d& scaleBy(double factor, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGePoint3d& mirror(const OdGePlane& plane);
  OdGePoint3d& setToProduct(const OdGeMatrix3d& m, const OdGePoint3d& p);
  OdGePoint3d& setToSum(const OdGePoint3d& p, const OdGeVector3d& v);

  // The foot of the perpendicular from the point onto the plane.
  OdGePoint3d orthoProject(const OdGePlane& plane) const;
  // The point moved along direction onto the plane; the point itself when the direction lies
  // in the plane (no projection exists).
  OdGePoint3d project(const OdGePlane& plane, const OdGeVector3d& direction) const;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline const OdGePoint3d OdGePoint3d::kOrigin(0.0, 0.0, 0.0);

inline OdGePoint3d operator*(double s, const OdGePoint3d& p)
{
  return p * s;
}
