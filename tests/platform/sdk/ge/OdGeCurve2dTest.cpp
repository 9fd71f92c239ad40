/*
 * Checks plane arcs, lines, segments and ellipses against results that can be worked out by hand.
 * Arcs are built from a bulge, a height or three points, then asked for centre, direction, ends
 * and tangent. The later tests cover mirroring, intersections, nearest points and extents.
 */
#include "OdError.h"
#include "OdGeCircArc2d.h"
#include "OdGeEllipArc2d.h"
#include "OdGeLine2d.h"
#include "OdGeLineSeg2d.h"
#include "OdGeMatrix2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(OdGeCircArc2dTest, FromBulge)
{
  struct Case
  {
    OdGePoint2d start, end;
    double bulge;
    OdGePoint2d center;
    double radius;
    OdGePoint2d middle; // the arc's point halfway along
  };
  const double q = std::tan(OdaPI / 8), h = std::sqrt(0.5);
  // A bulge is the tangent of a quarter of the sweep, and its sign gives the direction, positive
  // being counterclockwise. With q = tan(pi/8) the sweep is pi/2, from (1,0) to (0,1); tan(3pi/8)
  // gives 3pi/2, whose middle lies at 135 degrees, (-h,h).
  const Case cases[] = {
      {{0, 0}, {2, 0}, 1.0, {1, 0}, 1.0, {1, -1}},
      {{0, 0}, {2, 0}, -1.0, {1, 0}, 1.0, {1, 1}},
      {{1, 0}, {0, 1}, q, {0, 0}, 1.0, {h, h}},
      {{0, 1}, {1, 0}, -q, {0, 0}, 1.0, {h, h}},
      {{1, 0}, {0, -1}, std::tan(3 * OdaPI / 8), {0, 0}, 1.0, {-h, h}},
      {{10, 10}, {10, 14}, 1.0, {10, 12}, 2.0, {12, 12}},
  };
  for (const Case& c : cases)
  {
    OdGeCircArc2d arc;
    arc.set(c.start, c.end, c.bulge, false);
    EXPECT_TRUE(arc.center().isEqualTo(c.center, OdGeTol(1e-12))) << c.bulge;
    EXPECT_NEAR(arc.radius(), c.radius, 1e-12);
    EXPECT_EQ(arc.isClockWise(), c.bulge < 0);
    EXPECT_TRUE(arc.startPoint().isEqualTo(c.start, OdGeTol(1e-12)));
    EXPECT_TRUE(arc.endPoint().isEqualTo(c.end, OdGeTol(1e-12)));
    // The first two rows share centre, radius and ends, so the middle point is what tells the
    // lower half circle from the upper one.
    EXPECT_TRUE(arc.evalPoint((arc.startAng() + arc.endAng()) / 2).isEqualTo(c.middle, OdGeTol(1e-12)));
    EXPECT_NEAR(arc.endAng() - arc.startAng(), 4 * std::atan(std::fabs(c.bulge)), 1e-12);
  }
  // The height form: a half circle over a chord of 2 stands 1 high.
  OdGeCircArc2d byHeight;
  byHeight.set(OdGePoint2d(0, 0), OdGePoint2d(2, 0), 1.0, true);
  EXPECT_NEAR(byHeight.radius(), 1.0, 1e-12);
  OdGeCircArc2d bad;
  // Neither input fixes a circle: the first has no chord, the second has zero bulge and is
  // straight.
  EXPECT_THROW(bad.set(OdGePoint2d(1, 1), OdGePoint2d(1, 1), 0.5, false), OdError);
  EXPECT_THROW(bad.set(OdGePoint2d(0, 0), OdGePoint2d(1, 1), 0.0, false), OdError);
}

TEST(OdGeCircArc2dTest, ThreePointsTangentsAndTransforms)
{
  OdGeCircArc2d arc(OdGePoint2d(0, 2), OdGePoint2d(2, 0), OdGePoint2d(0, -2));
  EXPECT_TRUE(arc.center().isEqualTo(OdGePoint2d::kOrigin));
  EXPECT_TRUE(arc.isClockWise());
  EXPECT_NEAR(arc.length(), 2 * OdaPI, 1e-12);
  // The tangent at the start of a clockwise arc heading right.
  OdGeVector2dArray d;
  arc.evalPoint(arc.startAng(), 1, d);
  EXPECT_TRUE(d[0].normal().isEqualTo({1, 0}));
  OdGe::ErrorCondition err;
  arc.set(OdGePoint2d(0, 0), OdGePoint2d(1, 1), OdGePoint2d(2, 2), err);
  EXPECT_EQ(err, OdGe::kLinearlyDependentArg1Arg2Arg3);

  OdGeCircArc2d moved(OdGePoint2d(1, 0), 1.0, 0.0, OdaPI2);
  // Mirroring in the Y axis takes the start (2,0) to (-2,0) and the end (1,1) to (-1,1). It also
  // reverses the turning sense, so the arc must become clockwise to keep its start and end in
  // order.
  moved.transformBy(OdGeMatrix2d::mirroring(OdGePoint2d(0, 0), OdGeVector2d(0, 1)));
  EXPECT_TRUE(moved.center().isEqualTo({-1, 0}));
  EXPECT_TRUE(moved.isClockWise());
  EXPECT_TRUE(moved.startPoint().isEqualTo({-2, 0}));
  EXPECT_TRUE(moved.endPoint().isEqualTo({-1, 1}));
}

TEST(OdGeCurve2dTest, IntersectionsAndClosestPoints)
{
  const OdGeLineSeg2d a(OdGePoint2d(0, 0), OdGePoint2d(4, 4));
  const OdGeLineSeg2d b(OdGePoint2d(0, 4), OdGePoint2d(4, 0));
  OdGePoint2d p;
  EXPECT_TRUE(a.intersectWith(b, p));
  EXPECT_TRUE(p.isEqualTo({2, 2}));
  EXPECT_FALSE(a.intersectWith(OdGeLineSeg2d(OdGePoint2d(0, 1), OdGePoint2d(4, 5)), p));
  const OdGeCircArc2d circle(OdGePoint2d(2, 2), 1.0);
  int n = 0;
  OdGePoint2d p1, p2;
  // The line y = 3 touches the circle of radius 1 about (2,2) at its top, which must count as one
  // point, not two close ones.
  circle.intersectWith(OdGeLine2d(OdGePoint2d(0, 3), OdGeVector2d(1, 0)), n, p1, p2);
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(p1.isEqualTo({2, 3}));
  circle.intersectWith(a, n, p1, p2);
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(a.closestPointTo(OdGePoint2d(0, 4)).isEqualTo({2, 2}));
  EXPECT_TRUE(circle.closestPointTo(OdGePoint2d(5, 2)).isEqualTo({3, 2}));

  // The major axis points along +Y, so the radius 3 shows up in y and the radius 1 in x, as the
  // extents (1,3) confirm.
  const OdGeEllipArc2d ellipse(OdGePoint2d(0, 0), OdGeVector2d(0, 1), OdGeVector2d(-1, 0), 3.0, 1.0);
  EXPECT_EQ(ellipse.type(), 16);
  EXPECT_TRUE(ellipse.isOn(OdGePoint2d(0, -3)));
  EXPECT_TRUE(ellipse.isOn(OdGePoint2d(1, 0)));
  EXPECT_FALSE(ellipse.isClockWise());
  EXPECT_TRUE(ellipse.isClosed());
  const OdGeExtents2d ext = ellipse.getGeomExtents();
  EXPECT_TRUE(ext.maxPoint().isEqualTo({1, 3}, OdGeTol(1e-9)));
}
}
