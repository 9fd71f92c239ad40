/*
 * Defines a 2D point as two public coordinates with value semantics, kept distinct from a vector:
 * subtracting two points yields a vector, and adding a vector to a point yields a point. Small
 * operations are inline here, while those that need the matrix or 3D point definitions are only
 * declared.
 */
#pragma once
#include "OdGeTol.h"
#include "OdGeVector2d.h"

// Forward declarations are enough for references and for a declared return type; code that calls
// convert3d needs the full 3D point class.
class OdGeMatrix2d;
class OdGePoint3d;

// A point in the plane.
class OdGePoint2d
{
public:
  constexpr OdGePoint2d() = default;
  constexpr OdGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  // Only declared here because the class is still incomplete at this point; the inline definition
  // follows the class.
  static const OdGePoint2d kOrigin;

  OdGePoint2d& set(double xx, double yy);

  double distanceTo(const OdGePoint2d& p) const;
  double distanceSqrdTo(const OdGePoint2d& p) const;
  bool isEqualTo(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const
  {
    // The tolerance applies to the distance between the points, not to each coordinate separately.
    return distanceTo(p) <= tol.equalPoint();
  }
  // Equality uses the global tolerance, so it is not transitive: a may equal b and b equal c while
  // a differs from c. Do not rely on it for hashing or ordering.
  bool operator==(const OdGePoint2d& p) const { return isEqualTo(p); }
  bool operator!=(const OdGePoint2d& p) const { return !isEqualTo(p); }

  OdGePoint2d operator+(const OdGeVector2d& v) const { return {x + v.x, y + v.y}; }
  OdGePoint2d operator-(const OdGeVector2d& v) const { return {x - v.x, y - v.y}; }
  OdGeVector2d operator-(const OdGePoint2d& p) const { return {x - p.x, y - p.y}; }
  OdGePoint2d operator*(double s) const { return {x * s, y * s}; }
  OdGePoint2d operator/(double s) const { return {x / s, y / s}; }
  OdGePoint2d& operator+=(const OdGeVector2d& v);
  OdGePoint2d& operator-=(const OdGeVector2d& v);
  OdGePoint2d& operator*=(double s);
  OdGePoint2d& operator/=(double s);
  double operator[](unsigned i) const { return i == 0 ? x : y; }
  // There is no range check: any index other than 0 refers to y.
  double& operator[](unsigned i) { return i == 0 ? x : y; }

  OdGeVector2d asVector() const { return {x, y}; }
  // The point in the XY plane of 3D space at height z.
  OdGePoint3d convert3d(double z = 0.0) const;

  OdGePoint2d& transformBy(const OdGeMatrix2d& m);
  OdGePoint2d& rotateBy(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  OdGePoint2d& scaleBy(double factor, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  OdGePoint2d& mirror(const OdGePoint2d& linePoint, const OdGeVector2d& lineDirection);
  OdGePoint2d& setToProduct(const OdGeMatrix2d& m, const OdGePoint2d& p);

  double x = 0.0;
  double y = 0.0;
};

inline const OdGePoint2d OdGePoint2d::kOrigin(0.0, 0.0);

inline OdGePoint2d operator*(double s, const OdGePoint2d& p)
{
  return p * s;
}
