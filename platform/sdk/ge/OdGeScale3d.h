#pragma once
#include "OdGeTol.h"

class OdGeMatrix3d;

// Scale factors along the three axes.
class OdGeScale3d
{
public:
  constexpr OdGeScale3d() = default;
  constexpr explicit OdGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  constexpr OdGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

  static const OdGeScale3d kIdentity;

  OdGeScale3d& set(double x, double y, double z);
  OdGeScale3d operator*(double s) const { return {sx * s, sy * s, sz * s}; }
  OdGeScale3d operator*(const OdGeScale3d& s) const { return {sx * s.sx, sy * s.sy, sz * s.sz}; }
  OdGeScale3d& operator*=(double s);
  double operator[](unsigned i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
  double& operator[](unsigned i) { return i == 0 ? sx : (i == 1 ? sy : sz); }

  bool isEqualTo(const OdGeScale3d& s, const OdGeTol& tol = OdGeContext::gTol) const;
  bool operator==(const OdGeScale3d& s) const { return isEqualTo(s); }
  bool operator!=(const OdGeScale3d& s) const { return !isEqualTo(s); }
  // All three factors equal within tol.
  bool isProportional(const OdGeTol& tol = OdGeContext::gTol) const;
  // No factor is zero.
  bool isValid(const OdGeTol& tol = OdGeContext::gTol) const;
  // Throws OdError(eDegenerateGeometry) when a factor is zero.
  OdGeScale3d inverse() const;

  void getMatrix(OdGeMatrix3d& m) const;
  // The lengths of the images of the axes; the sign of x follows the determinant.
  OdGeScale3d& extractScale(const OdGeMatrix3d& m);

  double sx = 1.0;
  double sy = 1.0;
  double sz = 1.0;
};

inline const OdGeScale3d OdGeScale3d::kIdentity(1.0, 1.0, 1.0);
