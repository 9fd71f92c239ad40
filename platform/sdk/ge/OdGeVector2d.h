/*
 * Holds a pair of doubles with the arithmetic, tolerance tests and angle methods of a plane
 * vector. The short operators are inline and return new values, while the non-const members that
 * return OdGeVector2d& can be chained. Comparisons default to the shared tolerance gTol, so
 * equality means close enough rather than bit for bit.
 */
#pragma once
#include "OdGe.h"
#include "OdGeTol.h"

// Declared only, because the matrix appears here just as a reference parameter; this keeps the
// matrix header out of everything that includes this one.
class OdGeMatrix2d;

// A direction and length in the plane.
class OdGeVector2d
{
public:
  constexpr OdGeVector2d() = default;
  constexpr OdGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  static const OdGeVector2d kIdentity;
  static const OdGeVector2d kXAxis;
  static const OdGeVector2d kYAxis;

  OdGeVector2d& set(double xx, double yy);

  OdGeVector2d operator+(const OdGeVector2d& v) const { return {x + v.x, y + v.y}; }
  OdGeVector2d operator-(const OdGeVector2d& v) const { return {x - v.x, y - v.y}; }
  OdGeVector2d operator-() const { return {-x, -y}; }
  OdGeVector2d operator*(double s) const { return {x * s, y * s}; }
  OdGeVector2d operator/(double s) const { return {x / s, y / s}; }
  OdGeVector2d& operator+=(const OdGeVector2d& v);
  OdGeVector2d& operator-=(const OdGeVector2d& v);
  OdGeVector2d& operator*=(double s);
  OdGeVector2d& operator/=(double s);
  // Index 0 is x and every other index is y, so v[5] also reads y instead of running past the
  // object.
  double operator[](unsigned i) const { return i == 0 ? x : y; }
  double& operator[](unsigned i) { return i == 0 ? x : y; }

  bool isEqualTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  // Fixed to the default gTol; code that needs another tolerance must call isEqualTo itself.
  bool operator==(const OdGeVector2d& v) const { return isEqualTo(v); }
  bool operator!=(const OdGeVector2d& v) const { return !isEqualTo(v); }

  double length() const;
  // Needs no square root, so it suits comparing lengths: (3, 4) gives 25.
  double lengthSqrd() const { return x * x + y * y; }
  double dotProduct(const OdGeVector2d& v) const { return x * v.x + y * v.y; }
  // The z component of the 3D cross product.
  double crossProduct(const OdGeVector2d& v) const { return x * v.y - y * v.x; }

  OdGeVector2d& normalize(const OdGeTol& tol = OdGeContext::gTol);
  OdGeVector2d& normalize(const OdGeTol& tol, OdGe::ErrorCondition& flag);
  OdGeVector2d normal(const OdGeTol& tol = OdGeContext::gTol) const;
  OdGeVector2d& setLength(double len);
  bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const;

  bool isParallelTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isCodirectionalTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;

  // Direction of the vector from the x axis, in [0, 2pi).
  double angle() const;
  // Signed angle turning this vector onto v, in (-pi, pi], positive counter-clockwise.
  double angleTo(const OdGeVector2d& v) const;
  // This vector turned a quarter counter-clockwise.
  OdGeVector2d perpVector() const { return {-y, x}; }
  OdGeVector2d& rotateBy(double angle);
  OdGeVector2d& transformBy(const OdGeMatrix2d& m);
  OdGeVector2d& mirror(const OdGeVector2d& line);
  OdGeVector2d& setToProduct(const OdGeMatrix2d& m, const OdGeVector2d& v);

  // The zero initialisers make a default-constructed vector equal to kIdentity.
  double x = 0.0;
  double y = 0.0;
};

inline OdGeVector2d operator*(double s, const OdGeVector2d& v)
{
  return v * s;
}

// The constants are defined after the class because its type is incomplete inside its own body.
// Being inline, they can sit in a header included by many sources without duplicate definitions.
inline const OdGeVector2d OdGeVector2d::kIdentity(0.0, 0.0);
inline const OdGeVector2d OdGeVector2d::kXAxis(1.0, 0.0);
inline const OdGeVector2d OdGeVector2d::kYAxis(0.0, 1.0);
