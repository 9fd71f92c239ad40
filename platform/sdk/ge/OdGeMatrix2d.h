/*
 * Declares a plane transformation as a plain 3x3 array of doubles. The setters overwrite the
 * matrix and return it for chaining, the multiplying members compose with it, and the static
 * functions return a new one. The free operators at the end apply it to points, which are
 * translated, and to vectors, which are not.
 */
#pragma once
#include "OdGePoint2d.h"
#include "OdGeVector2d.h"

// A 3x3 affine transformation of the plane, applied to column vectors.
class OdGeMatrix2d
{
public:
  // A new matrix is the identity, so it can be used or multiplied at once.
  constexpr OdGeMatrix2d() : entry{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}

  static const OdGeMatrix2d kIdentity;

  OdGeMatrix2d& setToIdentity();
  bool isEqualTo(const OdGeMatrix2d& m, const OdGeTol& tol = OdGeContext::gTol) const;
  // Equality is within a tolerance, so it is not transitive and does not suit hashing or ordering.
  bool operator==(const OdGeMatrix2d& m) const { return isEqualTo(m); }
  bool operator!=(const OdGeMatrix2d& m) const { return !isEqualTo(m); }

  // The row comes first and the indices are not checked; each must be 0 to 2.
  double operator()(unsigned row, unsigned column) const { return entry[row][column]; }
  double& operator()(unsigned row, unsigned column) { return entry[row][column]; }
  const double* operator[](unsigned row) const { return entry[row]; }
  double* operator[](unsigned row) { return entry[row]; }

  OdGeMatrix2d operator*(const OdGeMatrix2d& m) const;
  OdGeMatrix2d& operator*=(const OdGeMatrix2d& m);
  OdGeMatrix2d& preMultBy(const OdGeMatrix2d& left);
  OdGeMatrix2d& postMultBy(const OdGeMatrix2d& right);
  OdGeMatrix2d& setToProduct(const OdGeMatrix2d& a, const OdGeMatrix2d& b);

  // Inversion throws OdError(eDegenerateGeometry) for a singular matrix.
  OdGeMatrix2d& invert();
  OdGeMatrix2d inverse() const;
  // Reports a singular matrix by returning false instead of throwing, for callers that expect one.
  bool inverse(OdGeMatrix2d& result, double tol) const;
  bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const;
  double det() const;
  OdGeMatrix2d& transposeIt();

  bool isUniScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  double scale() const;

  OdGeMatrix2d& setToTranslation(const OdGeVector2d& v);
  // Reads the translation column, unlike the static overload below, which builds a matrix from a
  // vector.
  OdGeVector2d translation() const;
  OdGeMatrix2d& setToRotation(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  OdGeMatrix2d& setToScaling(double scale, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  OdGeMatrix2d& setToMirroring(const OdGePoint2d& point);
  OdGeMatrix2d& setToMirroring(const OdGePoint2d& linePoint, const OdGeVector2d& lineDirection);
  OdGeMatrix2d& setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis,
                               const OdGeVector2d& yAxis);
  void getCoordSystem(OdGePoint2d& origin, OdGeVector2d& xAxis, OdGeVector2d& yAxis) const;
  OdGeMatrix2d& setToAlignCoordSys(const OdGePoint2d& fromOrigin, const OdGeVector2d& fromXAxis,
                                   const OdGeVector2d& fromYAxis, const OdGePoint2d& toOrigin,
                                   const OdGeVector2d& toXAxis, const OdGeVector2d& toYAxis);

  static OdGeMatrix2d translation(const OdGeVector2d& v);
  static OdGeMatrix2d rotation(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  static OdGeMatrix2d scaling(double scale, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  static OdGeMatrix2d mirroring(const OdGePoint2d& point);
  static OdGeMatrix2d mirroring(const OdGePoint2d& linePoint, const OdGeVector2d& lineDirection);

  // Indexed as entry[row][column]: the X axis, Y axis and origin are the columns, and the bottom
  // row is 0 0 1 for an affine matrix. Being public, it can be given another bottom row.
  double entry[3][3];
};

// Defined after the class because the type is incomplete inside its own body; inline lets many
// source files include the definition.
inline const OdGeMatrix2d OdGeMatrix2d::kIdentity;

OdGePoint2d operator*(const OdGeMatrix2d& m, const OdGePoint2d& p);
OdGeVector2d operator*(const OdGeMatrix2d& m, const OdGeVector2d& v);
