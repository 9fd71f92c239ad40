/*
 * Checks the geometry behind lines that start or end tangent or perpendicular to a curve. Most
 * tests go through solve, which hands two curves, a pick on each and a snap mode for each to
 * CalculateLineOsnapOsnapTo and gets a segment back. Where several lines fit, the picks decide, so
 * the tables place them near the expected touches. Two further tests cover the cases with one
 * curve: a line of given displacement, and the snap points seen from a fixed point. Expected
 * points are worked out by hand, or the touch itself is tested with expectMeets where coordinates
 * would be awkward.
 */
#include "geometry/VyCurvesHelper.h"

#include "OdGeCircArc3d.h"
#include "OdGeLine3d.h"
#include "OdGeLineSeg3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace VyCurvesHelper;
const double kTol = 1e-9;
const int T = kSnapTangent;
const int P = kSnapPerpendicular;

void expectPoint(const OdGePoint3d& expected, const OdGePoint3d& actual)
{
  EXPECT_NEAR(expected.x, actual.x, 1e-9);
  EXPECT_NEAR(expected.y, actual.y, 1e-9);
  EXPECT_NEAR(expected.z, actual.z, 1e-9);
}

// The segment really touches the circle at its end: the end is on the circle and, for a
// tangent, the radius there is square to the segment, for a perpendicular it is along it.
void expectMeets(const OdGeCircArc3d& circle, int mode, const OdGePoint3d& end, const OdGeVector3d& along)
{
  const OdGeVector3d radius = end - circle.center();
  EXPECT_NEAR(circle.radius(), radius.length(), kTol);
  // Both vectors are brought to unit length, so the product is the cosine of the angle between
  // them. The perpendicular branch takes its absolute value because the segment may run along the
  // radius in either direction.
  const double cosine = radius.normal().dotProduct(along.normal());
  if (mode == T)
    EXPECT_NEAR(0.0, cosine, kTol);
  else
    EXPECT_NEAR(1.0, std::fabs(cosine), kTol);
}

OdGeCircArc3d circle(double x, double y, double r)
{
  return OdGeCircArc3d(OdGePoint3d(x, y, 0), OdGeVector3d::kZAxis, r);
}

// The same extension rule is applied to both curves, and the choice among several solutions is
// fixed to the one nearest the picks. Tests about arcs pass their own rule; the default lets both
// curves extend.
bool solve(const OdGeCurve3d& c1, const OdGePoint3d& p1, int m1, const OdGeCurve3d& c2, const OdGePoint3d& p2,
           int m2, OdGeLineSeg3d& seg, VyIntersect::ExtendPoint ext = VyIntersect::kExtendBoth)
{
  return CalculateLineOsnapOsnapTo(c1, p1, ext, m1, c2, p2, ext, m2, seg, OdGeContext::gTol, kNearestToPicks,
                                   nullptr);
}

TEST(VyLineSolvingTest, TangentToTwoCirclesTakesTheLineNearestThePicks)
{
  const OdGeCircArc3d left = circle(0, 0, 1);
  const OdGeCircArc3d right = circle(10, 0, 1);
  struct Case
  {
    OdGePoint3d pick1, pick2, start, end;
  };
  // A tangent from (5, 0) to the unit circle at the origin touches it at x = 1 / 5 = 0.2, and y
  // follows from the circle as the root of 1 - 0.04.
  const double c = 0.2, s = std::sqrt(1 - 0.04); // the crossing tangents meet at (5, 0)
  // The first two rows are the outer tangents y = 1 and y = -1. The last two cross between the
  // circles, so their picks lie on opposite sides of the X axis.
  const Case cases[] = {
      {{0.1, 1.1, 0}, {9.9, 1.1, 0}, {0, 1, 0}, {10, 1, 0}},
      {{0.1, -1.1, 0}, {9.9, -0.9, 0}, {0, -1, 0}, {10, -1, 0}},
      {{0.2, 0.9, 0}, {9.8, -0.9, 0}, {c, s, 0}, {10 - c, -s, 0}},
      {{0.2, -0.9, 0}, {9.8, 0.9, 0}, {c, -s, 0}, {10 - c, s, 0}},
  };
  for (const Case& k : cases)
  {
    OdGeLineSeg3d seg;
    ASSERT_TRUE(solve(left, k.pick1, T, right, k.pick2, T, seg));
    expectPoint(k.start, seg.startPoint());
    expectPoint(k.end, seg.endPoint());
  }
}

TEST(VyLineSolvingTest, TangentToCirclesOfDifferentSizesTouchesBoth)
{
  const OdGeCircArc3d big = circle(0, 0, 3);
  const OdGeCircArc3d small = circle(8, 2, 1);
  OdGeLineSeg3d seg;
  // The circles reach up to the same height, 0 + 3 and 2 + 1, so the line y = 3 touches both and
  // the picks lie right on it.
  ASSERT_TRUE(solve(big, {0, 3, 0}, T, small, {8, 3, 0}, T, seg));
  const OdGeVector3d along = seg.endPoint() - seg.startPoint();
  expectMeets(big, T, seg.startPoint(), along);
  expectMeets(small, T, seg.endPoint(), along);
  EXPECT_GT(seg.startPoint().y, 0.0);
}

TEST(VyLineSolvingTest, MixedTangentAndPerpendicularPairs)
{
  const OdGeCircArc3d round = circle(0, 0, 2);
  const OdGeCircArc3d other = circle(10, 0, 1);
  const OdGeLineSeg3d floor(OdGePoint3d(-10, -5, 0), OdGePoint3d(10, -5, 0));
  const OdGeLineSeg3d top(OdGePoint3d(-10, 3, 0), OdGePoint3d(10, 3, 0));
  struct Case
  {
    const OdGeCurve3d* c1;
    OdGePoint3d pick1;
    int m1;
    const OdGeCurve3d* c2;
    OdGePoint3d pick2;
    int m2;
    OdGePoint3d start, end;
  };
  // Each row leaves more than one candidate or a free position, which the picks settle. A vertical
  // tangent to the circle of radius 2 can stand at x = 2 or x = -2, and the pick at 2.1 takes the
  // first. Between the parallel lines any vertical would do; the first pick fixes x = 4, not the
  // second pick at x = 0.
  const Case cases[] = {
      // Tangent to the circle, square to the line below it.
      {&round, {2.1, 0.3, 0}, T, &floor, {2, -5, 0}, P, {2, 0, 0}, {2, -5, 0}},
      {&floor, {-2, -5, 0}, P, &round, {-1.9, 0.2, 0}, T, {-2, -5, 0}, {-2, 0, 0}},
      // Square to both lines, which are parallel.
      {&floor, {4, -5, 0}, P, &top, {0, 3, 0}, P, {4, -5, 0}, {4, 3, 0}},
      // Square to both circles: along the line of their centres.
      {&round, {2, 0.1, 0}, P, &other, {9, 0.1, 0}, P, {2, 0, 0}, {9, 0, 0}},
      // Square to the circle and to the line: through the centre, down to the line.
      {&round, {0.1, -2, 0}, P, &floor, {0, -5, 0}, P, {0, -2, 0}, {0, -5, 0}},
  };
  for (const Case& k : cases)
  {
    OdGeLineSeg3d seg;
    ASSERT_TRUE(solve(*k.c1, k.pick1, k.m1, *k.c2, k.pick2, k.m2, seg));
    expectPoint(k.start, seg.startPoint());
    expectPoint(k.end, seg.endPoint());
  }
}

TEST(VyLineSolvingTest, TangentToOneCircleThroughTheCentreOfAnother)
{
  const OdGeCircArc3d round = circle(0, 0, 1);
  const OdGeCircArc3d other = circle(2, 0, 0.5);
  OdGeLineSeg3d seg;
  // A line square to a circle runs through its centre, so this is the tangent from (2, 0) to the
  // unit circle. It touches at x = 1 / 2, hence y is the root of 1 - 0.25.
  ASSERT_TRUE(solve(round, {0.5, 0.9, 0}, T, other, {1.6, 0.3, 0}, P, seg));
  expectPoint({0.5, std::sqrt(0.75), 0}, seg.startPoint());
  const OdGeVector3d along = seg.endPoint() - seg.startPoint();
  expectMeets(round, T, seg.startPoint(), along);
  expectMeets(other, P, seg.endPoint(), along);
}

TEST(VyLineSolvingTest, PairsWithoutALine)
{
  const OdGeCircArc3d outer = circle(0, 0, 5);
  const OdGeCircArc3d inner = circle(1, 0, 1);
  const OdGeLineSeg3d flat(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdGeLineSeg3d slanted(OdGePoint3d(0, 1, 0), OdGePoint3d(10, 5, 0));
  const OdGeLineSeg3d level(OdGePoint3d(0, 3, 0), OdGePoint3d(10, 3, 0));
  OdGeLineSeg3d seg;
  // The centres are 1 apart, less than the difference of the radii, 5 - 1 = 4, so no line can
  // touch both circles.
  EXPECT_FALSE(solve(outer, {5, 0, 0}, T, inner, {2, 0, 0}, T, seg)) << "one circle inside the other";
  // With a shared centre, any line through it is square to both circles, so there is no single
  // answer to give.
  EXPECT_FALSE(solve(outer, {0, 5, 0}, P, circle(0, 0, 2), {0, 2, 0}, P, seg)) << "concentric";
  EXPECT_FALSE(solve(flat, {1, 0, 0}, T, outer, {0, 5, 0}, T, seg)) << "tangent to a line";
  EXPECT_FALSE(solve(flat, {1, 0, 0}, P, slanted, {1, 1, 0}, P, seg)) << "square to two crossing lines";
  // The two lines are parallel and would have a common perpendicular, as floor and top do in the
  // mixed pairs, so the refusal here comes from the mode.
  EXPECT_FALSE(solve(flat, {1, 0, 0}, 2, level, {1, 3, 0}, P, seg)) << "not a line snap";
}

TEST(VyLineSolvingTest, AnArcThatMayNotExtendRefusesTouchesOffItsSweep)
{
  // Upper half of the unit circle, and a circle to its right.
  const OdGeCircArc3d upper(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, 0, OdaPI);
  const OdGeCircArc3d right = circle(5, 0, 1);
  OdGeLineSeg3d seg;
  // The touch at (0, -1) is on the full circle but not on the upper half, and is accepted because
  // the arc may extend.
  ASSERT_TRUE(solve(upper, {0, -1, 0}, T, right, {5, -1, 0}, T, seg, VyIntersect::kExtendBoth));
  expectPoint({0, -1, 0}, seg.startPoint());
  ASSERT_TRUE(solve(upper, {0, -1, 0}, T, right, {5, -1, 0}, T, seg, VyIntersect::kExtendNone));
  EXPECT_GT(seg.startPoint().y, 0.0) << "the touch nearest the picks lies off the arc";
  // This short arc sits around (-1, 0), with x below -0.98. The outer tangents touch the first
  // circle at x = 0 and the crossing ones at x = 2 / 5 = 0.4, so none of the four lands on it.
  const OdGeCircArc3d farSide(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, OdaPI - 0.2,
                              OdaPI + 0.2);
  EXPECT_FALSE(solve(farSide, {-1, 0, 0}, T, right, {5, 1, 0}, T, seg, VyIntersect::kExtendNone))
      << "every common tangent touches the first circle off the arc";
}

TEST(VyLineSolvingTest, CirclesInAnotherPlaneAreSolvedInTheirPlane)
{
  // Two circles in the world YZ plane at x = 4.
  const OdGeCircArc3d a(OdGePoint3d(4, 0, 0), OdGeVector3d::kXAxis, 1);
  const OdGeCircArc3d b(OdGePoint3d(4, 6, 0), OdGeVector3d::kXAxis, 1);
  OdGeLineSeg3d seg;
  // In the plane x = 4 the centres lie 6 apart along Y, which makes z = 1 and z = -1 the outer
  // tangents. The picks at z = 1 choose the upper one.
  ASSERT_TRUE(solve(a, {4, 0, 1}, T, b, {4, 6, 1}, T, seg));
  expectPoint({4, 0, 1}, seg.startPoint());
  expectPoint({4, 6, 1}, seg.endPoint());
}

TEST(VyLineSolvingTest, LineAlongADisplacement)
{
  const OdGeCircArc3d unit = circle(0, 0, 1);
  struct Case
  {
    int mode;
    OdGePoint3d pick, start;
  };
  // With direction and length given, just the start on the circle is left to find. For a tangent
  // the radius there is square to the displacement, giving (0, 1) or (0, -1); for a perpendicular
  // it is parallel to it, giving (1, 0) or (-1, 0).
  const Case cases[] = {
      {T, {0.1, 0.9, 0}, {0, 1, 0}},
      {T, {0.1, -0.9, 0}, {0, -1, 0}},
      {P, {0.9, 0.1, 0}, {1, 0, 0}},
      {P, {-0.9, 0.1, 0}, {-1, 0, 0}},
  };
  const OdGeVector3d displacement(10, 0, 0);
  for (const Case& k : cases)
  {
    OdGeLineSeg3d seg;
    ASSERT_TRUE(CalculateLineOsnapTo(unit, k.pick, VyIntersect::kExtendBoth, k.mode, displacement, seg,
                                     OdGeContext::gTol, kNearestToPicks, nullptr));
    expectPoint(k.start, seg.startPoint());
    expectPoint(k.start + displacement, seg.endPoint());
  }
  OdGeLineSeg3d seg;
  const OdGeLineSeg3d line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // The displacement runs along the line itself, so it can't be square to it and the call must
  // report failure.
  EXPECT_FALSE(CalculateLineOsnapTo(line, {0, 0, 0}, VyIntersect::kExtendBoth, P, displacement, seg,
                                    OdGeContext::gTol, kNearestToPicks, nullptr));
  const OdGeCircArc3d upper(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, 0, OdaPI);
  ASSERT_TRUE(CalculateLineOsnapTo(upper, {0, -1, 0}, VyIntersect::kExtendNone, T, displacement, seg,
                                   OdGeContext::gTol, kNearestToPicks, nullptr));
  expectPoint({0, 1, 0}, seg.startPoint()); // the lower touch is off the arc
}

TEST(VyLineSolvingTest, SnapPointsFromAPointNearestThePickFirst)
{
  const OdGeCircArc3d unit = circle(0, 0, 1);
  const double h = std::sqrt(0.75);
  OdGePoint3dArray points;
  // The touches from (2, 0) lie at x = 1 / 2 and y = h or -h. The pick is below the axis, so the
  // lower one has to come first.
  LineSnapPointsFrom(unit, T, {2, 0, 0}, {0.5, -0.8, 0}, points);
  ASSERT_EQ(2u, points.size());
  expectPoint({0.5, -h, 0}, points[0]);
  expectPoint({0.5, h, 0}, points[1]);

  // The array still holds two points from the call before, so finding it empty also shows that old
  // results are cleared.
  LineSnapPointsFrom(unit, T, {0.5, 0, 0}, {0, 1, 0}, points);
  EXPECT_TRUE(points.empty()) << "no tangent from inside the circle";

  // The line from (3, 0) through the centre meets the circle at (1, 0) and (-1, 0). Both are
  // returned, and the pick brings the far one to the front.
  LineSnapPointsFrom(unit, P, {3, 0, 0}, {-1, 0.1, 0}, points);
  ASSERT_EQ(2u, points.size());
  expectPoint({-1, 0, 0}, points[0]);

  const OdGeLineSeg3d line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // The foot of the perpendicular, (5, 0), lies beyond the end of the segment at x = 1 and is
  // still returned.
  LineSnapPointsFrom(line, P, {5, 3, 0}, {0.5, 0, 0}, points);
  ASSERT_EQ(1u, points.size());
  expectPoint({5, 0, 0}, points[0]);
  LineSnapPointsFrom(line, T, {5, 3, 0}, {0.5, 0, 0}, points);
  EXPECT_TRUE(points.empty());
}
} // namespace
