#pragma once
#include "OdGe.h"
#include "OdGeTol.h"

class OdGeMatrix3d;
class OdGePlanarEnt;
class OdGeVector2d;

// A direction and length in 3D.
class OdGeVector3d
{
public:
  constexpr OdGeVector3d() = default;
  constexpr OdGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const OdGeVector3d kIdentity;
  static const OdGeVector3d kXAxis;
  static const OdGeVector3d kYAxis;
  static const OdGeVector3d kZAxis;

  OdGeVector3d& set(double xx, double yy, double zz);

  OdGeVector3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  OdGeVector3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  OdGeVector3d operator-() const { return {-x, -y, -z}; }
  OdGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  OdGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  OdGeVector3d& operator+=(const OdGeVector3d& v);
  OdGeVector3d& operator-=(const OdGeVector3d& v);
  OdGeVector3d& operator*=(double s);
  OdGeVector3d& operator/=(double s);
  double operator[](unsigned i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned i) { return i == 0 ? x : (i == 1 ? y : z); }

  bool isEqualTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool operator==(const OdGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const OdGeVector3d& v) const { return !isEqualTo(v); }

  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }
  double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  OdGeVector3d crossProduct(const OdGeVector3d& v) const;

  // A zero-length vector is left as it is (flag k0This); never divides by zero.
  OdGeVector3d& normalize(const OdGeTol& tol = OdGeContext::gTol);
  OdGeVector3d& normalize(const OdGeTol& tol, OdGe::ErrorCondition& flag);
  OdGeVector3d normal(const OdGeTol& tol = OdGeContext::gTol) const;
  OdGeVector3d& setLength(double len);
  bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const;

  bool isParallelTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;

  // Angle between the two directions, in [0, pi]; 0 when either is zero.
  double angleTo(const OdGeVector3d& v) const;
  // Angle turning this vector onto v counter-clockwise about reference, in [0, 2pi).
  double angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const;
  // Angle of the vector projected onto the plane, measured from the plane's first axis
  // counter-clockwise about its normal, in [0, 2pi).
  double angleOnPlane(const OdGePlanarEnt& plane) const;

  // A vector perpendicular to this one, of the same length (the arbitrary axis choice).
  OdGeVector3d perpVector() const;
  OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
  OdGeVector3d& transformBy(const OdGeMatrix3d& m);
  OdGeVector3d& mirror(const OdGeVector3d& normalToPlane);
  // The component of the vector in the plane with the given normal.
  OdGeVector3d orthoProject(const OdGeVector3d& planeNormal) const;
  OdGeVector3d orthoProject(const OdGeVector3d& planeNormal, const OdGeTol& tol,
                            OdGe::ErrorCondition& flag) const;
  OdGeVector3d project(const OdGeVector3d& planeNormal, const OdGeVector3d& projectDirection) const;
  OdGeVector2d convert2d() const;
  OdGeVector3d& setToProduct(const OdGeMatrix3d& m, const OdGeVector3d& v);
  OdGeVector3d& setToSum(const OdGeVector3d& a, const OdGeVector3d& b);
  unsigned largestElement() const;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline OdGeVector3d operator*(double s, const OdGeVector3d& v)
{
  return v * s;
}

inline const OdGeVector3d OdGeVector3d::kIdentity(0.0, 0.0, 0.0);
inline const OdGeVector3d OdGeVector3d::kXAxis(1.0, 0.0, 0.0);
inline const OdGeVector3d OdGeVector3d::kYAxis(0.0, 1.0, 0.0);
inline const OdGeVector3d OdGeVector3d::kZAxis(0.0, 0.0, 1.0);

typedef OdGeVector3d OdGeNormal3d;
