/*
 * Pins down the arithmetic that turns user input into an ellipse: two half-axes and their ratio
 * first, then the start and end angles of an arc. The axis tests feed a first half-axis plus a
 * distance, a rotation or an isometric plane, and compare the resulting major and minor vectors,
 * including their signs. The angle tests cover wrapping into a turn, conversion between ellipse
 * parameter and true angle, and directions read in a turned or flipped plane. Expected values are
 * worked out by hand, so the tables also record the sign and tie-breaking conventions.
 */
#include "VyEllipseGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VyEllipseGeometry;

namespace
{
const double kPi = 3.141592653589793;
const OdGeVector3d kX = OdGeVector3d::kXAxis, kY = OdGeVector3d::kYAxis, kZ = OdGeVector3d::kZAxis;

// Compares component by component with an absolute tolerance. Because z defaults to 0, the calls
// that leave it out also check that the result has not left the XY plane.
void expectVector(const OdGeVector3d& actual, double x, double y, double z = 0.0)
{
  EXPECT_NEAR(actual.x, x, 1e-12);
  EXPECT_NEAR(actual.y, y, 1e-12);
  EXPECT_NEAR(actual.z, z, 1e-12);
}
} // namespace

TEST(EllipseAxes, OtherAxisDistanceChoosesTheMajorAxis)
{
  struct Case
  {
    const char* name;
    // The first half-axis as a vector from the centre; distance is the length of the other
    // half-axis. With half (5,0) and distance 8 the second one is longer, so it becomes the major
    // axis and the ratio is 5/8 = 0.625. In all the rows the minor axis lies a quarter turn
    // counterclockwise from the major one; the rule decides which way the major axis turns, and
    // whether equal lengths turn it at all.
    OdGeVector3d half;
    double distance;
    OtherAxisRule rule;
    double mx, my, nx, ny, ratio;
  } cases[] = {
    // Axis (0,0)-(10,0): centre (5,0), half-axis towards the end point.
    {"full, short other axis", {5, 0, 0}, 2, OtherAxisRule::kFullEllipse, 5, 0, 0, 2, 0.4},
    {"full, long other axis turns -90", {5, 0, 0}, 8, OtherAxisRule::kFullEllipse, 0, -8, 5, 0, 0.625},
    {"full, equal axes turn -90", {5, 0, 0}, 5, OtherAxisRule::kFullEllipse, 0, -5, 5, 0, 1.0},
    // The arc's half-axis points to the start point.
    {"arc by axis, short other axis", {-5, 0, 0}, 2, OtherAxisRule::kArcByAxis, -5, 0, 0, -2, 0.4},
    {"arc by axis, long other axis turns +90", {-5, 0, 0}, 8, OtherAxisRule::kArcByAxis, 0, -8, 5, 0, 0.625},
    {"arc by centre, long other axis", {5, 0, 0}, 8, OtherAxisRule::kArcByCenter, 0, 8, -5, 0, 0.625},
    {"arc by centre, equal axes keep the first", {5, 0, 0}, 5, OtherAxisRule::kArcByCenter, 5, 0, 0, 5, 1.0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Axes axes;
    // Stops the test on a refusal, since the comparisons below mean nothing without computed axes.
    ASSERT_TRUE(AxesFromDistance(c.half, c.distance, kZ, c.rule, axes));
    expectVector(axes.major, c.mx, c.my);
    expectVector(axes.minor, c.nx, c.ny);
    EXPECT_NEAR(axes.ratio, c.ratio, 1e-12);
  }
}

TEST(EllipseAxes, FirstAxisAtMostHundredTimesTheOther)
{
  Axes axes;
  // The limit itself is accepted: 0.05 / 5 = 0.01. Just below it, 0.049 / 5 = 0.0098 is refused,
  // and so is a zero length on either axis.
  EXPECT_TRUE(AxesFromDistance({5, 0, 0}, 0.05, kZ, OtherAxisRule::kFullEllipse, axes));
  EXPECT_NEAR(axes.ratio, 0.01, 1e-12);
  EXPECT_FALSE(AxesFromDistance({5, 0, 0}, 0.049, kZ, OtherAxisRule::kFullEllipse, axes));
  EXPECT_FALSE(AxesFromDistance({5, 0, 0}, 0.0, kZ, OtherAxisRule::kArcByAxis, axes));
  EXPECT_FALSE(AxesFromDistance({0, 0, 0}, 3.0, kZ, OtherAxisRule::kArcByCenter, axes));
}

TEST(EllipseAxes, RotationAboutTheFirstAxis)
{
  Axes axes;
  // The ratio is the size of the cosine of the rotation: no rotation gives a circle, and 60
  // degrees gives 0.5 and a minor half-axis of 2.5.
  ASSERT_TRUE(AxesFromRotation({5, 0, 0}, 0.0, kZ, axes));
  EXPECT_NEAR(axes.ratio, 1.0, 1e-12);
  expectVector(axes.major, 5, 0);
  ASSERT_TRUE(AxesFromRotation({5, 0, 0}, kPi / 3, kZ, axes));
  EXPECT_NEAR(axes.ratio, 0.5, 1e-12);
  expectVector(axes.minor, 0, 2.5);
  // The cosine of 120 degrees is -0.5, yet the ratio has to stay positive.
  ASSERT_TRUE(AxesFromRotation({5, 0, 0}, 2 * kPi / 3, kZ, axes));
  EXPECT_NEAR(axes.ratio, 0.5, 1e-12);

  // Right angles, exact or a hair off, would flatten the ellipse to a line.
  for (double rotation : {kPi / 2, 3 * kPi / 2, kPi / 2 + 1e-9, kPi / 2 - 5e-7, -kPi / 2})
    EXPECT_FALSE(AxesFromRotation({5, 0, 0}, rotation, kZ, axes)) << rotation;
}

TEST(Isocircle, AxesOnEachIsometricPlane)
{
  struct Case
  {
    int plane;
    // For a radius of 2 the major half-axis is 2 * sqrt(1.5) = 2.449 long and the minor 2 /
    // sqrt(2) = 1.414, a ratio of 1 / sqrt(3) on all three planes. What differs is the direction
    // of the pair.
    double mx, my, nx, ny;
  } cases[] = {
    {kIsoTop, -2.449489742783178, 0, 0, -1.4142135623730951},
    {kIsoLeft, 1.224744871391589, -2.1213203435596424, 1.2247448713915892, 0.7071067811865476},
    {kIsoRight, -1.224744871391589, -2.1213203435596424, 1.2247448713915892, -0.7071067811865476},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.plane);
    const Axes axes = IsocircleAxes(c.plane, kX, kY, 2.0);
    expectVector(axes.major, c.mx, c.my);
    expectVector(axes.minor, c.nx, c.ny);
    EXPECT_DOUBLE_EQ(axes.ratio, 0.5773502691896258);
    EXPECT_NEAR(axes.minor.length(), 2.0 / std::sqrt(2.0), 1e-12);
  }
}

TEST(Isocircle, FollowsATurnedWorkingPlane)
{
  // Working plane turned a quarter about Z: its X is world Y.
  const Axes axes = IsocircleAxes(kIsoTop, kY, -kX, 2.0);
  // The top plane's major axis runs along minus the plane's X, here world -Y. Its minor axis runs
  // along minus the plane's Y, which is world +X.
  expectVector(axes.major, 0, -2.449489742783178);
  expectVector(axes.minor, 1.4142135623730951, 0);
}

TEST(ArcAngles, Normalisation)
{
  EXPECT_NEAR(NormalizeStartAngle(-kPi / 2), 3 * kPi / 2, 1e-15);
  EXPECT_EQ(NormalizeStartAngle(6.283185307179586), 0.0);
  // A start angle of exactly one turn becomes 0, but one beyond a turn is left as it is.
  EXPECT_EQ(NormalizeStartAngle(3 * kPi), 3 * kPi);
  // An end angle of 0 becomes a full turn, so that it lies after a start of 0.
  EXPECT_EQ(NormalizeEndAngle(0.0), 6.283185307179586);
  EXPECT_NEAR(NormalizeEndAngle(-kPi / 2), 3 * kPi / 2, 1e-15);
  EXPECT_NEAR(NormalizeEndAngle(5 * kPi), kPi, 1e-14);
  EXPECT_NEAR(EndFromTotalAngle(0.0, -kPi / 2), 3 * kPi / 2, 1e-15);
  // The total is added to the start without wrapping: pi + 3 pi stays 4 pi. A negative total, as
  // in the line above, still gives an end after the start.
  EXPECT_NEAR(EndFromTotalAngle(kPi, 3 * kPi), 4 * kPi, 1e-15);
  EXPECT_NEAR(EndFromTotalAngle(kPi / 4, kPi / 2), 3 * kPi / 4, 1e-15);
}

TEST(ArcAngles, ParametersAndPoints)
{
  const OdGeVector3d major(4, 0, 0), minor(0, 2, 0);
  EXPECT_NEAR(AngleFromParameter(major, minor, kZ, kPi / 2), kPi / 2, 1e-12);
  // Parameter and angle agree at quarter turns but not between them: parameter 45 degrees is the
  // point (4 cos 45, 2 sin 45), whose angle is atan(2 / 4), about 26.6 degrees.
  EXPECT_NEAR(AngleFromParameter(major, minor, kZ, kPi / 4), std::atan(0.5), 1e-12);
  EXPECT_NEAR(AngleFromParameter(major, minor, kZ, 3 * kPi / 2), 3 * kPi / 2, 1e-12);

  // A point at 45 degrees from X with the major axis at 30 degrees: 15 degrees.
  const OdGeVector3d tilted(std::cos(kPi / 6), std::sin(kPi / 6), 0);
  EXPECT_NEAR(AngleOfPoint({1, 1, 0}, tilted, kZ, {2, 2, 0}), kPi / 12, 1e-12);
  // Seen from below the plane, angles turn the other way.
  EXPECT_NEAR(AngleOfPoint({0, 0, 0}, kX, -kZ, {0, 1, 3}), 3 * kPi / 2, 1e-12);
}

TEST(ArcAngles, PickedDirections)
{
  // The first check passes a zero minor axis, because reading the direction as an angle has no use
  // for it; the parameter reading further down needs both axes.
  const OdGeVector3d major30(std::cos(kPi / 6), std::sin(kPi / 6), 0);
  // A direction at 45 degrees with the major axis at 30 gives 15 degrees.
  EXPECT_NEAR(AngleOfDirection(kPi / 4, kX, major30 * 4, OdGeVector3d(), kZ, false), kPi / 12, 1e-12);
  // Read as a parameter on a major axis along X with ratio 0.5.
  EXPECT_NEAR(AngleOfDirection(kPi / 4, kX, kX * 4, kY * 2, kZ, true), std::atan(0.5), 1e-12);
  EXPECT_NEAR(DirectionAngle(OdGeVector3d(-1, 1, 0), kX, kY), 3 * kPi / 4, 1e-12);
  // Seen in a working plane turned a quarter about Z.
  EXPECT_NEAR(DirectionAngle(OdGeVector3d(-1, 1, 0), kY, -kX), kPi / 4, 1e-12);

  struct Case
  {
    // Both are in radians, and the result is brought into one turn. From base 0.5, direction 0.2
    // is -0.3 counterclockwise, which wraps to 2 pi - 0.3; clockwise the difference changes sign
    // and gives 0.3.
    double direction, base;
    bool clockwise;
    double expected;
  } cases[] = {
    {0.5, 0.0, false, 0.5},
    {0.2, 0.5, false, 2 * kPi - 0.3},
    {0.2, 0.5, true, 0.3},
    {-kPi / 2, 0.0, false, 3 * kPi / 2},
    {5 * kPi, 0.0, false, kPi},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(UserAngleOfDirection(c.direction, c.base, c.clockwise), c.expected, 1e-12)
      << c.direction << " from " << c.base;
}
