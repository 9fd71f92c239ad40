/*
 * Builds, combines, inverts and applies 3x3 transformations of the plane. Matrices act on column
 * vectors, so in a product the right-hand factor takes effect first and the translation sits in
 * the last column. Most setters reset to the identity and then fill in the entries they need,
 * whereas the multiplying methods compose with what is already there. The static builders run the
 * matching setter on a fresh matrix.
 */
#include "OdGeMatrix2d.h"

#include "OdError.h"

#include <algorithm>
#include <cmath>

OdGeMatrix2d& OdGeMatrix2d::setToIdentity()
{
  return *this = OdGeMatrix2d();
}

bool OdGeMatrix2d::isEqualTo(const OdGeMatrix2d& m, const OdGeTol& tol) const
{
  for (int i = 0; i < 3; ++i)
  {
    for (int j = 0; j < 3; ++j)
    {
      // The same absolute tolerance applies to the axis entries and the translation.
      if (std::fabs(entry[i][j] - m.entry[i][j]) > tol.equalVector())
      {
        return false;
      }
    }
  }
  return true;
}

OdGeMatrix2d OdGeMatrix2d::operator*(const OdGeMatrix2d& m) const
{
  // Collected in a separate matrix, because both operands are still being read. That is what lets
  // operator*= and the other multiplying methods assign the product back to an operand.
  OdGeMatrix2d r;
  for (int i = 0; i < 3; ++i)
  {
    for (int j = 0; j < 3; ++j)
    {
      r.entry[i][j] = entry[i][0] * m.entry[0][j] + entry[i][1] * m.entry[1][j] + entry[i][2] * m.entry[2][j];
    }
  }
  return r;
}

OdGeMatrix2d& OdGeMatrix2d::operator*=(const OdGeMatrix2d& m)
{
  return *this = *this * m;
}

OdGeMatrix2d& OdGeMatrix2d::preMultBy(const OdGeMatrix2d& left)
{
  // The left factor acts after the existing transformation; with postMultBy() the right factor
  // acts before it.
  return *this = left * *this;
}

OdGeMatrix2d& OdGeMatrix2d::postMultBy(const OdGeMatrix2d& right)
{
  return *this = *this * right;
}

OdGeMatrix2d& OdGeMatrix2d::setToProduct(const OdGeMatrix2d& a, const OdGeMatrix2d& b)
{
  return *this = a * b;
}

double OdGeMatrix2d::det() const
{
  const double (&m)[3][3] = entry;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

bool OdGeMatrix2d::inverse(OdGeMatrix2d& result, double tol) const
{
  double largest = 0.0;
  for (const auto& row : entry)
  {
    for (double v : row)
    {
      largest = std::max(largest, std::fabs(v));
    }
  }
  const double d = det();
  // The limit grows with the cube of the largest entry, as the determinant does: multiplying the
  // whole matrix by 10 raises both sides a thousandfold and leaves the verdict unchanged.
  if (largest == 0.0 || !std::isfinite(d) || std::fabs(d) <= tol * largest * largest * largest)
  {
    return false;
  }
  const double (&m)[3][3] = entry;
  // The transposed cofactors divided by the determinant. Using a local lets result be this same
  // matrix, and a failed inversion leaves result untouched.
  OdGeMatrix2d r;
  r.entry[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / d;
  r.entry[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / d;
  r.entry[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / d;
  r.entry[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / d;
  r.entry[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / d;
  r.entry[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / d;
  r.entry[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / d;
  r.entry[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / d;
  r.entry[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / d;
  result = r;
  return true;
}

OdGeMatrix2d OdGeMatrix2d::inverse() const
{
  OdGeMatrix2d r;
  if (!inverse(r, OdGeContext::gTol.equalPoint()))
  {
    throw OdError(eDegenerateGeometry);
  }
  return r;
}

OdGeMatrix2d& OdGeMatrix2d::invert()
{
  return *this = inverse();
}

bool OdGeMatrix2d::isSingular(const OdGeTol& tol) const
{
  OdGeMatrix2d r;
  // Runs the same test as inverse(), so a matrix reported as regular here can be inverted with
  // that tolerance.
  return !inverse(r, tol.equalPoint());
}

OdGeMatrix2d& OdGeMatrix2d::transposeIt()
{
  for (int i = 0; i < 3; ++i)
  {
    // Starting above the diagonal swaps each pair once; a full loop would swap everything back.
    for (int j = i + 1; j < 3; ++j)
    {
      std::swap(entry[i][j], entry[j][i]);
    }
  }
  return *this;
}

bool OdGeMatrix2d::isScaledOrtho(const OdGeTol& tol) const
{
  // The columns are the images of the X and Y axes. Scaling by 2 and 3 passes, since lengths are
  // not compared, while a shear with columns (1,0) and (1,1) fails.
  const OdGeVector2d x(entry[0][0], entry[1][0]);
  const OdGeVector2d y(entry[0][1], entry[1][1]);
  if (std::fabs(entry[2][0]) > tol.equalPoint() || std::fabs(entry[2][1]) > tol.equalPoint() ||
      std::fabs(entry[2][2] - 1.0) > tol.equalPoint())
  {
    return false;
  }
  return x.isPerpendicularTo(y, tol);
}

bool OdGeMatrix2d::isUniScaledOrtho(const OdGeTol& tol) const
{
  if (!isScaledOrtho(tol))
  {
    return false;
  }
  const double lx = std::hypot(entry[0][0], entry[1][0]);
  const double ly = std::hypot(entry[0][1], entry[1][1]);
  // The allowance is absolute for scales up to 1 and relative to the scale above that.
  return std::fabs(lx - ly) <= tol.equalPoint() * std::max(1.0, lx);
}

double OdGeMatrix2d::scale() const
{
  // The larger of the two axis lengths: 3 for a scaling by 2 and 3.
  return std::max(std::hypot(entry[0][0], entry[1][0]), std::hypot(entry[0][1], entry[1][1]));
}

OdGeMatrix2d& OdGeMatrix2d::setToTranslation(const OdGeVector2d& v)
{
  setToIdentity();
  entry[0][2] = v.x;
  entry[1][2] = v.y;
  return *this;
}

OdGeVector2d OdGeMatrix2d::translation() const
{
  return {entry[0][2], entry[1][2]};
}

OdGeMatrix2d& OdGeMatrix2d::setToRotation(double angle, const OdGePoint2d& center)
{
  const double c = std::cos(angle), s = std::sin(angle);
  setToIdentity();
  entry[0][0] = c;
  entry[0][1] = -s;
  entry[1][0] = s;
  entry[1][1] = c;
  // The offset is the centre minus its rotated image, which keeps the centre fixed. A quarter turn
  // about (1,0) gives the offset (1,-1), so (1,0) stays and (2,0) goes to (1,1).
  entry[0][2] = center.x - (c * center.x - s * center.y);
  entry[1][2] = center.y - (s * center.x + c * center.y);
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::setToScaling(double scale, const OdGePoint2d& center)
{
  setToIdentity();
  entry[0][0] = scale;
  entry[1][1] = scale;
  // Cancels the shift of the centre: scaling by 3 about x = 2 gives -4, and 3 * 2 - 4 = 2.
  entry[0][2] = center.x * (1.0 - scale);
  entry[1][2] = center.y * (1.0 - scale);
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::setToMirroring(const OdGePoint2d& point)
{
  // Scaling by -1 sends p to 2 * point - p, which in the plane equals a half turn.
  return setToScaling(-1.0, point);
}

OdGeMatrix2d& OdGeMatrix2d::setToMirroring(const OdGePoint2d& linePoint, const OdGeVector2d& lineDirection)
{
  OdGe::ErrorCondition flag;
  OdGeVector2d d(lineDirection);
  // The reflection formula holds for a unit vector only. A direction too short to normalise throws
  // before this matrix is changed.
  d.normalize(OdGeContext::gZeroTol, flag);
  if (flag != OdGe::kOk)
  {
    throw OdError(eDegenerateGeometry);
  }
  // Reflection about the line: 2 d d^T - I, with the line point fixed.
  setToIdentity();
  // For the diagonal direction, d.x and d.y are both about 0.7071, the diagonal entries become 0
  // and the others 1, so x and y are exchanged.
  entry[0][0] = 2.0 * d.x * d.x - 1.0;
  entry[0][1] = 2.0 * d.x * d.y;
  entry[1][0] = 2.0 * d.x * d.y;
  entry[1][1] = 2.0 * d.y * d.y - 1.0;
  entry[0][2] = linePoint.x - (entry[0][0] * linePoint.x + entry[0][1] * linePoint.y);
  entry[1][2] = linePoint.y - (entry[1][0] * linePoint.x + entry[1][1] * linePoint.y);
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis,
                                           const OdGeVector2d& yAxis)
{
  setToIdentity();
  // The axes become columns exactly as given, without normalising, so (1,0) maps to origin + xAxis
  // and long or skewed axes bring in scale or shear.
  entry[0][0] = xAxis.x;
  entry[1][0] = xAxis.y;
  entry[0][1] = yAxis.x;
  entry[1][1] = yAxis.y;
  entry[0][2] = origin.x;
  entry[1][2] = origin.y;
  return *this;
}

void OdGeMatrix2d::getCoordSystem(OdGePoint2d& origin, OdGeVector2d& xAxis, OdGeVector2d& yAxis) const
{
  origin.set(entry[0][2], entry[1][2]);
  xAxis.set(entry[0][0], entry[1][0]);
  yAxis.set(entry[0][1], entry[1][1]);
}

OdGeMatrix2d& OdGeMatrix2d::setToAlignCoordSys(const OdGePoint2d& fromOrigin, const OdGeVector2d& fromXAxis,
                                               const OdGeVector2d& fromYAxis, const OdGePoint2d& toOrigin,
                                               const OdGeVector2d& toXAxis, const OdGeVector2d& toYAxis)
{
  OdGeMatrix2d from, to;
  from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis);
  to.setCoordSystem(toOrigin, toXAxis, toYAxis);
  // The inverse takes a point to its coordinates in the source system, and the left factor places
  // those coordinates in the target system. It throws for a source system that cannot be inverted,
  // leaving this matrix as it was.
  return *this = to * from.inverse();
}

OdGeMatrix2d OdGeMatrix2d::translation(const OdGeVector2d& v)
{
  return OdGeMatrix2d().setToTranslation(v);
}

OdGeMatrix2d OdGeMatrix2d::rotation(double angle, const OdGePoint2d& center)
{
  return OdGeMatrix2d().setToRotation(angle, center);
}

OdGeMatrix2d OdGeMatrix2d::scaling(double scale, const OdGePoint2d& center)
{
  return OdGeMatrix2d().setToScaling(scale, center);
}

OdGeMatrix2d OdGeMatrix2d::mirroring(const OdGePoint2d& point)
{
  return OdGeMatrix2d().setToMirroring(point);
}

OdGeMatrix2d OdGeMatrix2d::mirroring(const OdGePoint2d& linePoint, const OdGeVector2d& lineDirection)
{
  return OdGeMatrix2d().setToMirroring(linePoint, lineDirection);
}

OdGePoint2d operator*(const OdGeMatrix2d& m, const OdGePoint2d& p)
{
  const double (&e)[3][3] = m.entry;
  OdGePoint2d r(e[0][0] * p.x + e[0][1] * p.y + e[0][2], e[1][0] * p.x + e[1][1] * p.y + e[1][2]);
  const double w = e[2][0] * p.x + e[2][1] * p.y + e[2][2];
  // The division matters only for a bottom row other than 0 0 1. A zero w is left undivided, as
  // the quotient would not be finite.
  if (w != 1.0 && w != 0.0)
  {
    r /= w;
  }
  return r;
}

OdGeVector2d operator*(const OdGeMatrix2d& m, const OdGeVector2d& v)
{
  const double (&e)[3][3] = m.entry;
  // Vectors are differences of points, so the translation column is left out; a pure translation
  // returns v unchanged.
  return {e[0][0] * v.x + e[0][1] * v.y, e[1][0] * v.x + e[1][1] * v.y};
}
