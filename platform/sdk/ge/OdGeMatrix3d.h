/*
 * Holds a 4x4 matrix of doubles and declares the operations that build, combine, invert and query
 * it, with the bodies of the larger ones defined elsewhere. A new matrix is the identity; the
 * setTo methods return a reference to the matrix they are called on, so calls can be chained,
 * while the static functions of similar name return a matrix by value. Points are columns with a
 * fourth coordinate of 1, so a translation sits in the last column and the right-hand factor of a
 * product acts first. Comparisons go through a tolerance that defaults to OdGeContext::gTol.
 */
#pragma once
#include "OdGePoint3d.h"
#include "OdGeScale3d.h"
#include "OdGeVector3d.h"

// Forward declarations are enough here, because these types appear only as reference parameters;
// code that passes a line or a planar entity needs their full headers.
class OdGeLine3d;
class OdGePlanarEnt;

// A 4x4 affine transformation of 3D space, applied to column vectors (points as (x, y, z, 1)).
class OdGeMatrix3d
{
public:
  // Writes the identity directly into the array, so a default-constructed matrix is ready to use
  // as a neutral factor and holds no uninitialised entries.
  constexpr OdGeMatrix3d()
      : entry{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}}
  {
  }

  // Only declared here, because the class is still incomplete at this point; the definition
  // follows the class body.
  static const OdGeMatrix3d kIdentity;

  OdGeMatrix3d& setToIdentity();
  bool isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol = OdGeContext::gTol) const;
  // Equality is approximate, as it uses the default tolerance of isEqualTo. It is therefore not
  // transitive: a may equal b and b equal c while a differs from c, so it does not suit hashing or
  // exact lookup.
  bool operator==(const OdGeMatrix3d& m) const { return isEqualTo(m); }
  bool operator!=(const OdGeMatrix3d& m) const { return !isEqualTo(m); }

  // Indices count from 0 and are not checked, so both must be below 4.
  double operator()(unsigned row, unsigned column) const { return entry[row][column]; }
  double& operator()(unsigned row, unsigned column) { return entry[row][column]; }
  // Returns a pointer to a row of four doubles inside this matrix, so m[0][3] is the same element
  // as m(0, 3). The pointer is valid only as long as the matrix lives.
  const double* operator[](unsigned row) const { return entry[row]; }
  double* operator[](unsigned row) { return entry[row]; }

  // Because vectors are columns, (a * b) * p equals a * (b * p): b is applied to the point first
  // and a second. Swapping the factors generally gives a different transformation.
  OdGeMatrix3d operator*(const OdGeMatrix3d& m) const;
  OdGeMatrix3d& operator*=(const OdGeMatrix3d& m);
  OdGeMatrix3d& preMultBy(const OdGeMatrix3d& left);
  OdGeMatrix3d& postMultBy(const OdGeMatrix3d& right);
  OdGeMatrix3d& setToProduct(const OdGeMatrix3d& a, const OdGeMatrix3d& b);

  // Inversion throws OdError(eDegenerateGeometry) for a singular matrix.
  OdGeMatrix3d& invert();
  OdGeMatrix3d inverse() const;
  OdGeMatrix3d inverse(double tol) const;
  // Non-throwing form: false (and result untouched) when the matrix is singular within tol.
  bool inverse(OdGeMatrix3d& result, double tol) const;
  bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const;
  double det() const;
  OdGeMatrix3d& transposeIt();
  OdGeMatrix3d transpose() const;

  bool isUniScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  // OdGeNurbCurve3d::transformBy asks this first and refuses a perspective matrix, since moving
  // control points alone reproduces the curve only for affine maps.
  bool isPerspective(const OdGeTol& tol = OdGeContext::gTol) const;
  // The largest length of the images of the unit axes.
  double scale() const;
  double norm() const;

  OdGeMatrix3d& setToTranslation(const OdGeVector3d& v);
  OdGeMatrix3d& setTranslation(const OdGeVector3d& v);
  OdGeVector3d translation() const;
  OdGeMatrix3d& setToRotation(double angle, const OdGeVector3d& axis,
                              const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToScaling(double scale, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToScaling(const OdGeScale3d& scale, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToMirroring(const OdGePlanarEnt& plane);
  OdGeMatrix3d& setToMirroring(const OdGePoint3d& point);
  // Half-turn about the line; throws OdError(eDegenerateGeometry) for a zero direction.
  OdGeMatrix3d& setToMirroring(const OdGeLine3d& line);
  OdGeMatrix3d& setToProjection(const OdGePlanarEnt& plane, const OdGeVector3d& direction);

  // Maps world coordinates onto (origin, xAxis, yAxis, zAxis): the columns are the axes.
  OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                               const OdGeVector3d& yAxis, const OdGeVector3d& zAxis);
  // With origin (5, 0, 0), x axis (0, 1, 0) and y axis (-1, 0, 0) in the columns, the local point
  // (1, 0, 0) maps to (5, 1, 0): the origin plus one step along the x axis.
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                      OdGeVector3d& zAxis) const;
  OdGePoint3d getCsOrigin() const;
  OdGeVector3d getCsXAxis() const;
  OdGeVector3d getCsYAxis() const;
  OdGeVector3d getCsZAxis() const;
  OdGeMatrix3d& setToAlignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                   const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                   const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                   const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis);

  // Plane systems: the plane of a normal is the one through the origin with the arbitrary axes
  // of that normal; the plane of a planar entity uses its own origin and axes.
  OdGeMatrix3d& setToWorldToPlane(const OdGeVector3d& normal);
  OdGeMatrix3d& setToWorldToPlane(const OdGePlanarEnt& plane);
  OdGeMatrix3d& setToPlaneToWorld(const OdGeVector3d& normal);
  OdGeMatrix3d& setToPlaneToWorld(const OdGePlanarEnt& plane);

  static OdGeMatrix3d translation(const OdGeVector3d& v);
  static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis,
                               const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d scaling(double scale, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d scaling(const OdGeScale3d& scale, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d mirroring(const OdGePlanarEnt& plane);
  static OdGeMatrix3d mirroring(const OdGePoint3d& point);
  static OdGeMatrix3d mirroring(const OdGeLine3d& line);
  static OdGeMatrix3d projection(const OdGePlanarEnt& plane, const OdGeVector3d& direction);
  static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal);
  static OdGeMatrix3d worldToPlane(const OdGePlanarEnt& plane);
  static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal);
  static OdGeMatrix3d planeToWorld(const OdGePlanarEnt& plane);
  static OdGeMatrix3d alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                    const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                    const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                    const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis);

  // Stored as entry[row][column]. A translation by (2, 3, 4) has 2, 3 and 4 in entry[0][3],
  // entry[1][3] and entry[2][3], and an affine matrix keeps 0, 0, 0, 1 in the last row. The array
  // is public, so nothing enforces that row.
  double entry[4][4];
};

// The inline definition lets each source file include this header while the program still has a
// single kIdentity object.
inline const OdGeMatrix3d OdGeMatrix3d::kIdentity;

OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p);
OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v);
