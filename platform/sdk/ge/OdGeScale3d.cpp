/*
 * Implements comparison, inversion and matrix conversion for three axis factors. Comparisons use
 * the vector tolerance as an absolute limit on each factor or difference.
 */
#include "OdGeScale3d.h"

#include "OdError.h"
#include "OdGeMatrix3d.h"

#include <cmath>

OdGeScale3d& OdGeScale3d::set(double x, double y, double z)
{
  sx = x;
  sy = y;
  sz = z;
  return *this;
}

OdGeScale3d& OdGeScale3d::operator*=(double s)
{
  return *this = *this * s;
}

bool OdGeScale3d::isEqualTo(const OdGeScale3d& s, const OdGeTol& tol) const
{
  return std::fabs(sx - s.sx) <= tol.equalVector() && std::fabs(sy - s.sy) <= tol.equalVector() &&
         std::fabs(sz - s.sz) <= tol.equalVector();
}

bool OdGeScale3d::isProportional(const OdGeTol& tol) const
{
  return std::fabs(sx - sy) <= tol.equalVector() && std::fabs(sx - sz) <= tol.equalVector();
}

bool OdGeScale3d::isValid(const OdGeTol& tol) const
{
  return std::fabs(sx) > tol.equalVector() && std::fabs(sy) > tol.equalVector() &&
         std::fabs(sz) > tol.equalVector();
}

OdGeScale3d OdGeScale3d::inverse() const
{
  // Only exact zeros are refused here, while isValid applies a tolerance: with the default one, a
  // factor of 1e-12 fails isValid but still inverts to 1e12.
  if (sx == 0.0 || sy == 0.0 || sz == 0.0)
  {
    throw OdError(eDegenerateGeometry);
  }
  return {1.0 / sx, 1.0 / sy, 1.0 / sz};
}

void OdGeScale3d::getMatrix(OdGeMatrix3d& m) const
{
  m.setToScaling(*this);
}

OdGeScale3d& OdGeScale3d::extractScale(const OdGeMatrix3d& m)
{
  sx = m.getCsXAxis().length();
  sy = m.getCsYAxis().length();
  sz = m.getCsZAxis().length();
  // Lengths carry no sign, so a reflection shows only in the determinant, and x takes it whichever
  // axis was flipped. A scaling by (2, -3, 4) comes back as (-2, 3, 4).
  if (m.det() < 0.0)
  {
    sx = -sx;
  }
  return *this;
}
