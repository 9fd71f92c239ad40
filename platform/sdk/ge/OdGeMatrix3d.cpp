/*
 * Builds, combines, inverts and applies 4x4 transformations of space, with column vectors and the
 * translation in the last column. Setters for rotation, scaling, mirroring, projection and
 * coordinate systems start from the identity and overwrite the upper three rows, so their bottom
 * row stays 0 0 0 1. The plane conversions first derive a frame from a plane or a normal and then
 * store it as columns, or as rows for the opposite direction. The static builders at the end wrap
 * the setters, and the last two operators apply a matrix to points and vectors.
 */
#include "OdGeMatrix3d.h"

#include "OdError.h"
#include "OdGeUtils.h"
#include "OdGeLine3d.h"
#include "OdGePlanarEnt.h"
#include "OdGeScale3d.h"

#include <algorithm>
#include <cmath>

namespace
{
// Orthonormal frame of a plane: unit first axis, the normal, and normal x first axis.
void planeFrame(const OdGePlanarEnt& plane, OdGePoint3d& origin, OdGeVector3d& x, OdGeVector3d& y,
                OdGeVector3d& z)
{
  // Receives the plane's own second axis, which is not used. The Y axis is rebuilt from the normal
  // and the first axis, so the frame is square even when the plane's axes are skewed or of unequal
  // length.
  OdGeVector3d v;
  plane.getCoordSystem(origin, x, v);
  z = plane.normal();
  x = geUnitVector(x);
  y = z.crossProduct(x);
}

void normalFrame(const OdGeVector3d& normal, OdGeVector3d& x, OdGeVector3d& y, OdGeVector3d& z)
{
  z = geUnitVector(normal);
  // A normal alone does not fix the turn about it, so perpVector() picks the X axis. Callers that
  // need a particular X axis should use the overload taking a plane.
  x = z.perpVector();
  // In this order, z cross x, the frame is right-handed.
  y = z.crossProduct(x);
}
}

OdGeMatrix3d& OdGeMatrix3d::setToIdentity()
{
  return *this = OdGeMatrix3d();
}

bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol) const
{
  for (int i = 0; i < 4; ++i)
  {
    for (int j = 0; j < 4; ++j)
    {
      if (std::fabs(entry[i][j] - m.entry[i][j]) > tol.equalVector())
      {
        return false;
      }
    }
  }
  return true;
}

OdGeMatrix3d OdGeMatrix3d::operator*(const OdGeMatrix3d& m) const
{
  // Kept apart from both operands, so a product can be assigned back to either of them, as
  // operator*= and preMultBy() do.
  OdGeMatrix3d r;
  for (int i = 0; i < 4; ++i)
  {
    for (int j = 0; j < 4; ++j)
    {
      double s = 0.0;
      for (int k = 0; k < 4; ++k)
      {
        s += entry[i][k] * m.entry[k][j];
      }
      r.entry[i][j] = s;
    }
  }
  return r;
}

OdGeMatrix3d& OdGeMatrix3d::operator*=(const OdGeMatrix3d& m)
{
  return *this = *this * m;
}

OdGeMatrix3d& OdGeMatrix3d::preMultBy(const OdGeMatrix3d& left)
{
  // Here left acts after the existing transformation, whereas postMultBy() makes its argument act
  // first.
  return *this = left * *this;
}

OdGeMatrix3d& OdGeMatrix3d::postMultBy(const OdGeMatrix3d& right)
{
  return *this = *this * right;
}

OdGeMatrix3d& OdGeMatrix3d::setToProduct(const OdGeMatrix3d& a, const OdGeMatrix3d& b)
{
  return *this = a * b;
}

bool OdGeMatrix3d::inverse(OdGeMatrix3d& result, double tol) const
{
  // Gauss-Jordan with partial pivoting; a pivot small against the largest entry means singular.
  double a[4][8];
  double largest = 0.0;
  for (int i = 0; i < 4; ++i)
  {
    for (int j = 0; j < 4; ++j)
    {
      a[i][j] = entry[i][j];
      // The right half starts as the identity and takes every row operation too. When the left
      // half has become the identity, the right half holds the inverse.
      a[i][j + 4] = i == j ? 1.0 : 0.0;
      largest = std::max(largest, std::fabs(entry[i][j]));
    }
  }
  // The zero matrix and one with an infinite entry are refused before any elimination.
  if (largest == 0.0 || !std::isfinite(largest))
  {
    return false;
  }
  for (int c = 0; c < 4; ++c)
  {
    int pivot = c;
    // Taking the largest remaining entry of the column as pivot limits rounding errors and gets
    // past a zero on the diagonal, as in a matrix that exchanges two axes.
    for (int r = c + 1; r < 4; ++r)
    {
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
      {
        pivot = r;
      }
    }
    // The limit is relative to the original entries: with a largest entry of 1000 and tol 1e-10, a
    // pivot of 1e-7 or less counts as zero.
    if (std::fabs(a[pivot][c]) <= tol * largest)
    {
      return false;
    }
    if (pivot != c)
    {
      // All eight columns move, so that the right half stays in step with the left.
      for (int j = 0; j < 8; ++j)
      {
        std::swap(a[c][j], a[pivot][j]);
      }
    }
    // Saved before the loop, which changes a[c][c] itself to 1 on the way.
    const double inv = 1.0 / a[c][c];
    for (int j = 0; j < 8; ++j)
    {
      a[c][j] *= inv;
    }
    // Rows above the pivot are cleared as well as those below, so no back substitution is needed.
    for (int r = 0; r < 4; ++r)
    {
      if (r != c && a[r][c] != 0.0)
      {
        // Has to be a copy, because the loop turns a[r][c] into zero while later columns still
        // need the factor.
        const double f = a[r][c];
        for (int j = 0; j < 8; ++j)
        {
          a[r][j] -= f * a[c][j];
        }
      }
    }
  }
  // Written only after success, from the work array, so result may be this matrix and stays
  // untouched on failure.
  for (int i = 0; i < 4; ++i)
  {
    for (int j = 0; j < 4; ++j)
    {
      result.entry[i][j] = a[i][j + 4];
    }
  }
  return true;
}

OdGeMatrix3d OdGeMatrix3d::inverse(double tol) const
{
  OdGeMatrix3d r;
  // The throwing forms all come through here; the one without an argument supplies the global
  // point tolerance.
  if (!inverse(r, tol))
  {
    throw OdError(eDegenerateGeometry);
  }
  return r;
}

OdGeMatrix3d OdGeMatrix3d::inverse() const
{
  return inverse(OdGeContext::gTol.equalPoint());
}

OdGeMatrix3d& OdGeMatrix3d::invert()
{
  return *this = inverse();
}

bool OdGeMatrix3d::isSingular(const OdGeTol& tol) const
{
  OdGeMatrix3d r;
  // Carries out a full inversion and discards it, so callers that need the inverse as well save
  // work by calling inverse() directly.
  return !inverse(r, tol.equalPoint());
}

double OdGeMatrix3d::det() const
{
  // Cofactor expansion of the 4x4 determinant by 2x2 minors of the top and bottom rows.
  const double (&m)[4][4] = entry;
  // Each s minor uses two columns of the top rows and is multiplied by the c minor of the other
  // two columns below: s0 has columns 0 and 1, c5 has 2 and 3. The signs in the sum follow from
  // that pairing, so minors and signs must be changed together.
  const double s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  const double s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
  const double s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
  const double s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
  const double s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
  const double s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
  const double c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
  const double c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
  const double c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
  const double c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
  const double c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
  const double c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
  return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

OdGeMatrix3d& OdGeMatrix3d::transposeIt()
{
  for (int i = 0; i < 4; ++i)
  {
    for (int j = i + 1; j < 4; ++j)
    {
      std::swap(entry[i][j], entry[j][i]);
    }
  }
  return *this;
}

OdGeMatrix3d OdGeMatrix3d::transpose() const
{
  // Transposes a copy, leaving this matrix as it is, unlike transposeIt().
  OdGeMatrix3d r(*this);
  return r.transposeIt();
}

bool OdGeMatrix3d::isScaledOrtho(const OdGeTol& tol) const
{
  if (isPerspective(tol))
  {
    return false;
  }
  const OdGeVector3d axes[3] = {getCsXAxis(), getCsYAxis(), getCsZAxis()};
  for (const OdGeVector3d& a : axes)
  {
    // An axis collapsed to zero has no direction to compare, so a flattening matrix is refused
    // here.
    if (a.isZeroLength(tol))
    {
      return false;
    }
  }
  // Only the angles count, not lengths or handedness, so unequal scaling and mirroring both pass.
  return axes[0].isPerpendicularTo(axes[1], tol) && axes[1].isPerpendicularTo(axes[2], tol) &&
         axes[0].isPerpendicularTo(axes[2], tol);
}

bool OdGeMatrix3d::isUniScaledOrtho(const OdGeTol& tol) const
{
  if (!isScaledOrtho(tol))
  {
    return false;
  }
  const double lx = getCsXAxis().length();
  const double ly = getCsYAxis().length();
  const double lz = getCsZAxis().length();
  // Up to a length of 1 the allowance is absolute, beyond that it grows with the X axis. Comparing
  // Y and Z with X is enough to hold all three together.
  const double limit = tol.equalPoint() * std::max(1.0, lx);
  return std::fabs(lx - ly) <= limit && std::fabs(lx - lz) <= limit;
}

bool OdGeMatrix3d::isPerspective(const OdGeTol& tol) const
{
  // True when the bottom row differs from 0 0 0 1, which includes a last entry other than 1 with
  // no real perspective.
  return std::fabs(entry[3][0]) > tol.equalPoint() || std::fabs(entry[3][1]) > tol.equalPoint() ||
         std::fabs(entry[3][2]) > tol.equalPoint() || std::fabs(entry[3][3] - 1.0) > tol.equalPoint();
}

double OdGeMatrix3d::scale() const
{
  // The longest image of a unit axis, so scaling by 1, 2 and 5 gives 5.
  return std::max({getCsXAxis().length(), getCsYAxis().length(), getCsZAxis().length()});
}

double OdGeMatrix3d::norm() const
{
  // The largest sum of absolute values in a row. The translation counts too: the identity moved by
  // 5 along X gives 1 + 5 = 6.
  double n = 0.0;
  for (int i = 0; i < 4; ++i)
  {
    double row = 0.0;
    for (int j = 0; j < 4; ++j)
    {
      row += std::fabs(entry[i][j]);
    }
    n = std::max(n, row);
  }
  return n;
}

OdGeMatrix3d& OdGeMatrix3d::setToTranslation(const OdGeVector3d& v)
{
  setToIdentity();
  return setTranslation(v);
}

OdGeMatrix3d& OdGeMatrix3d::setTranslation(const OdGeVector3d& v)
{
  // Replaces the translation column alone and keeps the rest. The rotation, scaling and plane
  // setters depend on this to add their offset last.
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

OdGeVector3d OdGeMatrix3d::translation() const
{
  return {entry[0][3], entry[1][3], entry[2][3]};
}

OdGeMatrix3d& OdGeMatrix3d::setToRotation(double angle, const OdGeVector3d& axis,
                                          const OdGePoint3d& center)
{
  // The entries below form a rotation only for an axis of unit length.
  const OdGeVector3d n = geUnitVector(axis);
  const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  setToIdentity();
  // Positive angles follow the right-hand rule. For a quarter turn about Z, c = 0, s = 1 and t =
  // 1, so entry[1][0] is 1 and entry[0][1] is -1, which takes (1,0,0) to (0,1,0).
  entry[0][0] = t * n.x * n.x + c;
  entry[0][1] = t * n.x * n.y - s * n.z;
  entry[0][2] = t * n.x * n.z + s * n.y;
  entry[1][0] = t * n.x * n.y + s * n.z;
  entry[1][1] = t * n.y * n.y + c;
  entry[1][2] = t * n.y * n.z - s * n.x;
  entry[2][0] = t * n.x * n.z - s * n.y;
  entry[2][1] = t * n.y * n.z + s * n.x;
  entry[2][2] = t * n.z * n.z + c;
  // The centre stays fixed: T = c - R c.
  const OdGeVector3d rc = *this * center.asVector();
  return setTranslation(center.asVector() - rc);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(double scale, const OdGePoint3d& center)
{
  return setToScaling(OdGeScale3d(scale), center);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(const OdGeScale3d& scale, const OdGePoint3d& center)
{
  setToIdentity();
  entry[0][0] = scale.sx;
  entry[1][1] = scale.sy;
  entry[2][2] = scale.sz;
  // Each coordinate of the centre stays fixed: sx = 2 about x = 3 gives an offset of -3, and 2 * 3
  // - 3 = 3.
  return setTranslation({center.x * (1.0 - scale.sx), center.y * (1.0 - scale.sy),
                         center.z * (1.0 - scale.sz)});
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePlanarEnt& plane)
{
  const OdGeVector3d n = plane.normal();
  // The plane's offset from the world origin along its normal. For the plane z = 5, d is 5 with
  // the normal pointing up, and the matrix gives z' = 10 - z, so 7 goes to 3.
  const double d = n.dotProduct(plane.pointOnPlane().asVector());
  setToIdentity();
  for (unsigned i = 0; i < 3; ++i)
  {
    for (unsigned j = 0; j < 3; ++j)
    {
      // Subtracts twice the part along the normal, which is correct for a unit normal only.
      // Reversing the normal changes nothing, as it enters each term twice.
      entry[i][j] -= 2.0 * n[i] * n[j];
    }
    entry[i][3] = 2.0 * d * n[i];
  }
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePoint3d& point)
{
  // Negates all three axes about the point, which turns a right-handed system into a left-handed
  // one.
  setToScaling(-1.0, point);
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGeLine3d& line)
{
  // Mirroring in a line is a half turn about it, so handedness is kept, unlike mirroring in a
  // plane or a point.
  return setToRotation(OdaPI, line.direction().isZeroLength() ? OdGeVector3d::kIdentity : line.direction(),
                       line.pointOnLine());
}

OdGeMatrix3d& OdGeMatrix3d::setToProjection(const OdGePlanarEnt& plane, const OdGeVector3d& direction)
{
  const OdGeVector3d n = plane.normal();
  const double dn = direction.dotProduct(n);
  // A direction parallel to the plane never reaches it, and a zero direction fails the same test.
  // The throw comes before the matrix is changed.
  if (std::fabs(dn) <= OdGeContext::gTol.equalVector() * direction.length())
  {
    throw OdError(eDegenerateGeometry);
  }
  // p' = p - dir * ((p - o) . n) / (dir . n)
  const double d = n.dotProduct(plane.pointOnPlane().asVector());
  setToIdentity();
  for (unsigned i = 0; i < 3; ++i)
  {
    for (unsigned j = 0; j < 3; ++j)
    {
      // Dividing by dn makes the length and sign of the direction irrelevant. For the plane z = 5
      // and direction (1,0,-1), the matrix gives x' = x + z - 5 and z' = 5, so (0,0,7) lands on
      // (2,0,5).
      entry[i][j] -= direction[i] * n[j] / dn;
    }
    entry[i][3] = direction[i] * d / dn;
  }
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                           const OdGeVector3d& yAxis, const OdGeVector3d& zAxis)
{
  setToIdentity();
  for (unsigned i = 0; i < 3; ++i)
  {
    // Stored as columns, the axes take local coordinates to world ones. They are neither
    // normalised nor checked, so scale and shear in them carry over.
    entry[i][0] = xAxis[i];
    entry[i][1] = yAxis[i];
    entry[i][2] = zAxis[i];
    entry[i][3] = origin[i];
  }
  return *this;
}

void OdGeMatrix3d::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                                  OdGeVector3d& zAxis) const
{
  origin = getCsOrigin();
  xAxis = getCsXAxis();
  yAxis = getCsYAxis();
  zAxis = getCsZAxis();
}

OdGePoint3d OdGeMatrix3d::getCsOrigin() const
{
  return {entry[0][3], entry[1][3], entry[2][3]};
}

OdGeVector3d OdGeMatrix3d::getCsXAxis() const
{
  return {entry[0][0], entry[1][0], entry[2][0]};
}

OdGeVector3d OdGeMatrix3d::getCsYAxis() const
{
  return {entry[0][1], entry[1][1], entry[2][1]};
}

OdGeVector3d OdGeMatrix3d::getCsZAxis() const
{
  return {entry[0][2], entry[1][2], entry[2][2]};
}

OdGeMatrix3d& OdGeMatrix3d::setToAlignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                               const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                               const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                               const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis)
{
  OdGeMatrix3d from, to;
  from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
  to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
  // Works from right to left: world to source coordinates, then those same coordinates out through
  // the target system. Source axes that cannot be inverted make it throw, with this matrix
  // unchanged.
  return *this = to * from.inverse();
}

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGeVector3d& normal)
{
  OdGeVector3d x, y, z;
  normalFrame(normal, x, y, z);
  // A bare normal carries no position, so the plane is taken through the world origin.
  return setCoordSystem(OdGePoint3d::kOrigin, x, y, z);
}

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGePlanarEnt& plane)
{
  OdGePoint3d o;
  OdGeVector3d x, y, z;
  planeFrame(plane, o, x, y, z);
  return setCoordSystem(o, x, y, z);
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGeVector3d& normal)
{
  // The frame is orthonormal, so its inverse is the transpose.
  setToPlaneToWorld(normal);
  return transposeIt();
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGePlanarEnt& plane)
{
  OdGePoint3d o;
  OdGeVector3d x, y, z;
  planeFrame(plane, o, x, y, z);
  // The origin is left out at first, because transposing would move a translation into the bottom
  // row.
  setCoordSystem(OdGePoint3d::kOrigin, x, y, z);
  transposeIt();
  // The rotation part is now the inverse, so the offset is the negated image of the plane's
  // origin. For a horizontal plane at z = 5 with its normal up it is (0,0,-5), which takes the
  // plane's origin to zero.
  return setTranslation(-(*this * o.asVector()));
}

OdGeMatrix3d OdGeMatrix3d::translation(const OdGeVector3d& v)
{
  // Chaining on a temporary is fine here, as the returned reference is copied into the result
  // before the temporary ends. The other builders work the same way.
  return OdGeMatrix3d().setToTranslation(v);
}

OdGeMatrix3d OdGeMatrix3d::rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
  return OdGeMatrix3d().setToRotation(angle, axis, center);
}

OdGeMatrix3d OdGeMatrix3d::scaling(double scale, const OdGePoint3d& center)
{
  return OdGeMatrix3d().setToScaling(scale, center);
}

OdGeMatrix3d OdGeMatrix3d::scaling(const OdGeScale3d& scale, const OdGePoint3d& center)
{
  return OdGeMatrix3d().setToScaling(scale, center);
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePlanarEnt& plane)
{
  return OdGeMatrix3d().setToMirroring(plane);
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePoint3d& point)
{
  return OdGeMatrix3d().setToMirroring(point);
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGeLine3d& line)
{
  return OdGeMatrix3d().setToMirroring(line);
}

OdGeMatrix3d OdGeMatrix3d::projection(const OdGePlanarEnt& plane, const OdGeVector3d& direction)
{
  return OdGeMatrix3d().setToProjection(plane, direction);
}

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGeVector3d& normal)
{
  return OdGeMatrix3d().setToWorldToPlane(normal);
}

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGePlanarEnt& plane)
{
  return OdGeMatrix3d().setToWorldToPlane(plane);
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGeVector3d& normal)
{
  return OdGeMatrix3d().setToPlaneToWorld(normal);
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGePlanarEnt& plane)
{
  return OdGeMatrix3d().setToPlaneToWorld(plane);
}

OdGeMatrix3d OdGeMatrix3d::alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                         const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                         const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                         const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis)
{
  return OdGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin,
                                           toXAxis, toYAxis, toZAxis);
}

OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p)
{
  const double (&e)[4][4] = m.entry;
  OdGePoint3d r(e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3],
                e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3],
                e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]);
  // Equals 1 for an affine matrix, which skips the division. When it is 0 the point has no finite
  // image, and the undivided coordinates are returned.
  const double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
  if (w != 1.0 && w != 0.0)
  {
    r /= w;
  }
  return r;
}

OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v)
{
  const double (&e)[4][4] = m.entry;
  // Leaves out the translation column and the bottom row, which is why rotation setters can
  // multiply by a vector to get the rotated part alone.
  return {e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z, e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
          e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z};
}
