/*
 * Gives the geometry classes their angle constants, tolerance comparisons and shared enumerations.
 * The comparisons rest on an absolute tolerance whose limit itself still counts as zero, so for a
 * finite number and a tolerance of at least 0 exactly one of OdZero, OdPositive and OdNegative
 * holds. OdSign alone among the tests takes no tolerance.
 */
#pragma once

// Constants, small numeric helpers and the enumerations shared by the geometry classes.

constexpr double OdaPI = 3.14159265358979323846;
constexpr double Oda2PI = 2.0 * OdaPI;
constexpr double OdaPI2 = OdaPI / 2.0;
constexpr double OdaPI4 = OdaPI / 4.0;

constexpr double OdaToRadian(double degrees) { return degrees * OdaPI / 180.0; }
constexpr double OdaToDegree(double radians) { return radians * 180.0 / OdaPI; }

// Being absolute, it does not grow with the numbers: near 1e7 neighbouring doubles lie about
// 1.9e-9 apart, so there OdEqual holds only for identical values.
constexpr double kOdGeDefaultTol = 1.0e-10;

// A NaN fails both comparisons, so it is not zero and OdNonZero gives true for it.
constexpr bool OdZero(double x, double tol = kOdGeDefaultTol) { return x <= tol && x >= -tol; }
constexpr bool OdNonZero(double x, double tol = kOdGeDefaultTol) { return !OdZero(x, tol); }
constexpr bool OdEqual(double a, double b, double tol = kOdGeDefaultTol) { return OdZero(a - b, tol); }
constexpr bool OdPositive(double x, double tol = kOdGeDefaultTol) { return x > tol; }
constexpr bool OdNegative(double x, double tol = kOdGeDefaultTol) { return x < -tol; }
// 1.0 is not less than 1.00000000005, as the difference of 5e-11 lies within the default
// tolerance.
constexpr bool OdLess(double a, double b, double tol = kOdGeDefaultTol) { return a - b < -tol; }
constexpr bool OdGreater(double a, double b, double tol = kOdGeDefaultTol) { return a - b > tol; }
// Even 1e-300 gives 1; both zeros and NaN give 0.
constexpr int OdSign(double x) { return x > 0.0 ? 1 : (x < 0.0 ? -1 : 0); }

struct OdGe
{
  // Outcome of a construction or query that can meet degenerate input.
  enum ErrorCondition
  {
    // Zero for success lets a condition be tested directly: a nonzero value means failure.
    kOk = 0,
    k0This = 1,
    k0Arg1 = 2,
    k0Arg2 = 3,
    kPerpendicularArg1Arg2 = 4,
    kEqualArg1Arg2 = 5,
    kEqualArg1Arg3 = 6,
    kEqualArg2Arg3 = 7,
    kLinearlyDependentArg1Arg2Arg3 = 8,
    kArg1TooBig = 9,
    kArg1OnThis = 10,
    kArg1InsideThis = 11,
    kNonCoplanarGeometry = 12,
    kDegenerateGeometry = 13,
    kSingularPoint = 14
  };

  // Kinds of geometric entities. The numbers are stable: callers store and compare them.
  enum EntityId
  {
    // The numbers 9 and 29 to 32 are not used here; a new kind must not renumber the existing
    // ones.
    kEntity2d = 0,
    kEntity3d = 1,
    kPointEnt2d = 2,
    kPointEnt3d = 3,
    kPosition2d = 4,
    kPosition3d = 5,
    kPointOnCurve2d = 6,
    kPointOnCurve3d = 7,
    kBoundedPlane = 8,
    kCircArc2d = 10,
    kCircArc3d = 11,
    kConic2d = 12,
    kConic3d = 13,
    kCurve2d = 14,
    kCurve3d = 15,
    kEllipArc2d = 16,
    kEllipArc3d = 17,
    kLine2d = 18,
    kLine3d = 19,
    kLinearEnt2d = 20,
    kLinearEnt3d = 21,
    kLineSeg2d = 22,
    kLineSeg3d = 23,
    kPlanarEnt = 24,
    kPlane = 25,
    kRay2d = 26,
    kRay3d = 27,
    kSurface = 28,
    kSplineEnt2d = 33,
    kSplineEnt3d = 34,
    kPolyline2d = 35,
    kNurbCurve2d = 36,
    kNurbCurve3d = 37,
    kPolyline3d = 38,
    kCompositeCrv2d = 39,
    kCompositeCrv3d = 40
  };

  // How the knots of an interpolating spline follow its fit points.
  enum OdGeKnotParameterization
  {
    kChord = 0,
    kSqrtChord = 1,
    kUniform = 2,
    // The values jump from 2 to 15, so they cannot serve as a dense table index.
    kCustomParameterization = 15,
    kNotDefinedKnotParam = 16
  };

  enum ExternalEntityKind
  {
    kNoExternalEntity = 0
  };
};
