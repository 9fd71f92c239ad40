/*
 * Exercises the space curves: segments, rays, lines, circular arcs and elliptical arcs, mostly
 * through tables of inputs with results known from plain geometry. Construction and its refusals
 * come first, then nearest points, parameters, lengths, transforms, projection and extents, and
 * last intersections and splits. Functions that hand back new curves through raw pointers have
 * their results put in a unique_ptr at once. Several checks use one operation to verify another,
 * such as evalPoint against paramOf or isOn.
 */
#include "OdError.h"
#include "OdGeCircArc3d.h"
#include "OdGeEllipArc3d.h"
#include "OdGeLine3d.h"
#include "OdGeLineSeg3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGeRay3d.h"
#include "OdGeScale3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
const double kTol = 1e-9;

OdGeLineSeg3d seg(const OdGePoint3d& a, const OdGePoint3d& b)
{
  return OdGeLineSeg3d(a, b);
}

TEST(OdGeCircArc3dTest, ThroughThreePoints)
{
  struct Case
  {
    OdGePoint3d p1, p2, p3;
    OdGePoint3d center;
    double radius, sweep;
    // An arc runs counterclockwise about its own normal, so a reversed path shows as a flipped
    // normal, not as a negative sweep.
    OdGeVector3d normal;
  };
  const double r2 = std::sqrt(2.0);
  // The third row goes from 0 degrees through -90 to 90, which is the long way round: a sweep of
  // 3pi/2 about -Z. In the last row the path turns from +X towards +Z, and X cross Z is -Y.
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, 1.0, OdaPI, {0, 0, 1}},
      {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, 1.0, OdaPI, {0, 0, -1}},
      {{1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, 0}, 1.0, 3 * OdaPI2, {0, 0, -1}},
      {{3, 2, 5}, {2, 3, 5}, {1, 2, 5}, {2, 2, 5}, 1.0, OdaPI, {0, 0, 1}},
      {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {1, 0, 0}, 1.0, OdaPI, {0, 0, -1}},
      {{r2, 0, 0}, {0, 0, r2}, {-r2, 0, 0}, {0, 0, 0}, r2, OdaPI, {0, -1, 0}},
  };
  for (const Case& c : cases)
  {
    // Starts as a failure so that a set() which never writes its result is caught.
    OdGe::ErrorCondition err = OdGe::kDegenerateGeometry;
    OdGeCircArc3d arc;
    arc.set(c.p1, c.p2, c.p3, err);
    ASSERT_EQ(err, OdGe::kOk);
    EXPECT_TRUE(arc.center().isEqualTo(c.center, OdGeTol(kTol)));
    EXPECT_NEAR(arc.radius(), c.radius, kTol);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), c.sweep, kTol);
    EXPECT_TRUE(arc.normal().isEqualTo(c.normal, OdGeTol(kTol)));
    EXPECT_TRUE(arc.startPoint().isEqualTo(c.p1, OdGeTol(kTol)));
    EXPECT_TRUE(arc.endPoint().isEqualTo(c.p3, OdGeTol(kTol)));
    EXPECT_TRUE(arc.isOn(c.p2, OdGeTol(kTol)));
  }
}

TEST(OdGeCircArc3dTest, ThreePointErrorsLeaveTheArc)
{
  struct Case
  {
    OdGePoint3d p1, p2, p3;
    OdGe::ErrorCondition err;
  };
  // A coincident pair is collinear with any third point too, so the last three rows also fix which
  // error wins: the equal-argument one. The second row puts the third point between the others,
  // which is still a straight line.
  const Case cases[] = {
      {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, OdGe::kLinearlyDependentArg1Arg2Arg3},
      {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, OdGe::kLinearlyDependentArg1Arg2Arg3},
      {{1, 1, 0}, {1, 1, 0}, {2, 0, 0}, OdGe::kEqualArg1Arg2},
      {{1, 1, 0}, {0, 0, 0}, {1, 1, 0}, OdGe::kEqualArg1Arg3},
      {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, OdGe::kEqualArg2Arg3},
  };
  for (const Case& c : cases)
  {
    // Starts from a valid arc with distinctive values, so the checks below can tell that a failed
    // set() changed neither centre nor radius.
    OdGeCircArc3d arc(OdGePoint3d(5, 5, 5), OdGeVector3d::kZAxis, 2.0);
    OdGe::ErrorCondition err = OdGe::kOk;
    arc.set(c.p1, c.p2, c.p3, err);
    EXPECT_EQ(err, c.err);
    EXPECT_TRUE(arc.center().isEqualTo({5, 5, 5}));
    EXPECT_DOUBLE_EQ(arc.radius(), 2.0);
    // The constructor without an error argument reports the same bad points by throwing.
    EXPECT_THROW(OdGeCircArc3d(c.p1, c.p2, c.p3), OdError);
  }
}

TEST(OdGeCircArc3dTest, NegativeRadiusIsKept)
{
  OdGeCircArc3d arc(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 2.0);
  arc.setRadius(-2.0);
  EXPECT_DOUBLE_EQ(arc.radius(), -2.0);
  // The negative radius turns the arc half round: angle 0 gives (-2,0,0). The length still uses
  // the absolute value, 2 * 2pi, and paramOf must follow the same flip, so a point out on -X has
  // parameter 0.
  EXPECT_TRUE(arc.evalPoint(0.0).isEqualTo({-2, 0, 0}));
  EXPECT_NEAR(arc.length(), 4 * OdaPI, 1e-12);
  EXPECT_NEAR(arc.paramOf(OdGePoint3d(-5, 0, 0)), 0.0, 1e-12);
  // kIdentity is the zero vector, which gives no plane for the circle.
  EXPECT_THROW(OdGeCircArc3d(OdGePoint3d::kOrigin, OdGeVector3d::kIdentity, 1.0), OdError);
}

// Each curve kind with points off it and their known nearest points.
struct ClosestCase
{
  // Shared because several rows probe the same curve.
  std::shared_ptr<OdGeCurve3d> curve;
  OdGePoint3d probe, nearest;
};

std::vector<ClosestCase> closestCases()
{
  auto seg = std::make_shared<OdGeLineSeg3d>(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  auto ray = std::make_shared<OdGeRay3d>(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 2, 0));
  auto line = std::make_shared<OdGeLine3d>(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 1, 1));
  auto arc = std::make_shared<OdGeCircArc3d>(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                                             2.0, 0.0, OdaPI2);
  auto ellipse = std::make_shared<OdGeEllipArc3d>(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
                                                  4.0, 1.0);
  // Probes past an end must land on that end. For the quarter arc, (-1,-3,0) has squared distance
  // 18 to the end (2,0,0) and 26 to (0,2,0), so the first wins; (-3,-1,0) has the same numbers the
  // other way round. The probe (3,3,5) shows that height above the arc's plane doesn't shift the
  // answer.
  return {
      {seg, {5, 3, 0}, {5, 0, 0}},     {seg, {-2, 1, 0}, {0, 0, 0}},      {seg, {12, 0, 4}, {10, 0, 0}},
      {ray, {1, -5, 0}, {0, 0, 0}},    {ray, {3, 7, 1}, {0, 7, 0}},       {line, {0, 0, 3}, {1, 1, 1}},
      {line, {-4, -4, -4}, {-4, -4, -4}}, {arc, {3, 3, 5}, {std::sqrt(2.0), std::sqrt(2.0), 0}},
      {arc, {5, -1, 0}, {2, 0, 0}},    {arc, {-1, -3, 0}, {2, 0, 0}},     {arc, {-3, -1, 0}, {0, 2, 0}},
      {ellipse, {9, 0, 0}, {4, 0, 0}}, {ellipse, {0, 5, 2}, {0, 1, 0}},  {ellipse, {-5, 0, 0}, {-4, 0, 0}},
  };
}

TEST(OdGeCurve3dTest, ClosestPointsOnEveryKind)
{
  for (const ClosestCase& c : closestCases())
  {
    const OdGePoint3d got = c.curve->closestPointTo(c.probe);
    EXPECT_TRUE(got.isEqualTo(c.nearest, OdGeTol(1e-7)))
        << c.curve->type() << ": " << got.x << "," << got.y << "," << got.z;
  }
  // Off the ellipse's axes: the nearest point is where the offset is normal to the curve.
  const OdGeEllipArc3d e(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 4.0, 1.0);
  const OdGePoint3d probe(3, 3, 0);
  const double t = e.paramOf(probe);
  OdGeVector3dArray d;
  // d[0] is the first derivative at t, the tangent direction there.
  const OdGePoint3d q = e.evalPoint(t, 1, d);
  EXPECT_NEAR(d[0].dotProduct(probe - q), 0.0, 1e-9);
}

TEST(OdGeCurve3dTest, EvalOfParamOfGivesThePointBack)
{
  // The arc and the ellipse are tilted and cover part of a turn, the arc's range starting below
  // zero, so a parameter returned in the wrong turn or outside the interval can show up.
  std::vector<std::shared_ptr<OdGeCurve3d>> curves = {
      std::make_shared<OdGeLineSeg3d>(OdGePoint3d(1, 2, 3), OdGePoint3d(-4, 5, 9)),
      std::make_shared<OdGeCircArc3d>(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 2, 3), OdGeVector3d(1, 0, 0), 3.0,
                                      -1.0, 2.5),
      std::make_shared<OdGeEllipArc3d>(OdGePoint3d(2, 0, 0), OdGeVector3d(1, 1, 0), OdGeVector3d(-1, 1, 1), 5.0,
                                       2.0, 0.3, 5.0),
  };
  for (const auto& curve : curves)
  {
    OdGeInterval iv;
    curve->getInterval(iv);
    for (int i = 0; i <= 20; ++i)
    {
      // Twenty steps make 21 samples, with both ends of the interval included, where clamping and
      // rounding matter most.
      const double t = iv.lowerBound() + iv.length() * i / 20.0;
      const OdGePoint3d p = curve->evalPoint(t);
      // Compares points and not parameters, since what matters is that the returned parameter
      // leads back to the same place.
      EXPECT_TRUE(curve->evalPoint(curve->paramOf(p)).isEqualTo(p, OdGeTol(1e-8))) << curve->type() << " " << t;
      EXPECT_TRUE(curve->isOn(p, OdGeTol(1e-8)));
    }
  }
}

TEST(OdGeCurve3dTest, LengthsAndParamAtLength)
{
  const OdGeCircArc3d arc(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 3.0, 0.0, OdaPI);
  EXPECT_NEAR(arc.length(), 3 * OdaPI, 1e-12);
  // On a radius of 3 an arc length of 3 is an angle of 1. Asking for 100, far more than the 3pi
  // available, stops at the end of the arc.
  EXPECT_NEAR(arc.paramAtLength(0.0, 3.0), 1.0, 1e-12);
  EXPECT_NEAR(arc.paramAtLength(0.0, 100.0), OdaPI, 1e-12);
  const OdGeEllipArc3d ellipse(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0);
  EXPECT_NEAR(ellipse.length(), 9.688448220547675, 1e-9);
  // By symmetry half the perimeter is reached at pi, although lengths and parameters of an ellipse
  // aren't proportional in between.
  const double half = ellipse.paramAtLength(0.0, 9.688448220547675 / 2);
  EXPECT_NEAR(half, OdaPI, 1e-7);
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 4, 3));
  EXPECT_DOUBLE_EQ(seg.length(), 5.0);
  // With false the length is measured backwards: 2.5 out of 5 from parameter 1 leads to 0.5.
  EXPECT_DOUBLE_EQ(seg.paramAtLength(1.0, 2.5, false), 0.5);
}

TEST(OdGeEllipArc3dTest, AnglesAndParameters)
{
  // The limits are given as angles seen from the centre, not as parameters. At 45 degrees x equals
  // y, so 2cos(t) = sin(t) and the parameter t is about 1.107, not pi/4. The two kinds agree on
  // the axes, hence the upper bound of pi.
  const OdGeEllipArc3d e(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0, OdaPI4,
                         OdaPI);
  // The start point lies on the ray at 45 degrees.
  const OdGePoint3d s = e.startPoint();
  EXPECT_NEAR(s.x, s.y, 1e-12);
  EXPECT_NEAR(s.x * s.x / 4 + s.y * s.y, 1.0, 1e-12);
  EXPECT_TRUE(e.endPoint().isEqualTo({-2, 0, 0}));
  EXPECT_NEAR(e.angleFromParam(e.paramFromAngle(5.0)), 5.0, 1e-12);
  // A full turn must stay a full turn; falling back to 0 would make a closed ellipse empty.
  EXPECT_NEAR(e.paramFromAngle(Oda2PI), Oda2PI, 1e-12);
  OdGeInterval iv;
  e.getInterval(iv);
  EXPECT_NEAR(iv.upperBound(), OdaPI, 1e-12);
  // Parallel axes span no plane.
  EXPECT_THROW(OdGeEllipArc3d(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d(2, 0, 0), 2, 1), OdError);
  OdGeEllipArc3d stored;
  // The major axis vector carries its own length, 4 along Y, and the ratio 0.25 makes the minor
  // radius 1. From the centre (1,1,0) that reaches (1,5,0) and (0,1,0).
  stored.setFromAxisRatio(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d(0, 4, 0), 0.25);
  EXPECT_TRUE(stored.isOn(OdGePoint3d(1, 5, 0)));
  EXPECT_TRUE(stored.isOn(OdGePoint3d(0, 1, 0)));
  EXPECT_DOUBLE_EQ(stored.radiusRatio(), 0.25);
  EXPECT_THROW(stored.setFromAxisRatio(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d(0, 4, 0), 0.0),
               OdError);
}

TEST(OdGeEllipArc3dTest, AffineImageOfACircle)
{
  const OdGeCircArc3d circle(OdGePoint3d(1, 0, 0), OdGeVector3d::kZAxis, 1.0);
  OdGeEllipArc3d e(circle);
  // The right-hand factor acts first: the circle is turned about Z, which leaves its radius at 1,
  // then stretched threefold in y. That gives the radii 3 and 1.
  e.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 3, 1)) * OdGeMatrix3d::rotation(0.4, OdGeVector3d::kZAxis));
  EXPECT_NEAR(e.majorRadius(), 3.0, 1e-12);
  EXPECT_NEAR(e.minorRadius(), 1.0, 1e-12);
  EXPECT_TRUE(e.isClosed());
  // Every transformed point of the circle lies on the image.
  const OdGeMatrix3d m = OdGeMatrix3d::scaling(OdGeScale3d(1, 3, 1)) * OdGeMatrix3d::rotation(0.4, OdGeVector3d::kZAxis);
  for (double t = 0; t < 6.2; t += 0.7)
  {
    EXPECT_TRUE(e.isOn(m * circle.evalPoint(t), OdGeTol(1e-8)));
  }
  // Flattening y to zero would squash the ellipse into a segment, which this type refuses.
  EXPECT_THROW(e.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 0, 1))), OdError);
  OdGeCircArc3d arc(circle);
  // A circular arc can't hold the ellipse that uneven scaling makes. The checks after the
  // mirroring also need this refused call to have left the arc alone: its centre goes from (1,0,0)
  // to (-1,0,0).
  EXPECT_THROW(arc.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 3, 1))), OdError);
  arc.transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis)));
  EXPECT_TRUE(arc.center().isEqualTo({-1, 0, 0}));
  // The mirror plane contains Z, but the normal still flips, because mirroring reverses the
  // turning sense and arcs run counterclockwise about their normal.
  EXPECT_TRUE(arc.normal().isEqualTo({0, 0, -1}));
}

TEST(OdGeCurve3dTest, ProjectionOntoAPlane)
{
  const OdGePlane ground(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
  const OdGeCircArc3d upright(OdGePoint3d(0, 0, 5), OdGeVector3d::kXAxis, 2.0);
  // Along the circle's own plane the image is a segment of the circle's width.
  std::unique_ptr<OdGeCurve3d> flat(upright.project(ground, OdGeVector3d::kZAxis));
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->type(), OdGe::kLineSeg3d);
  EXPECT_NEAR(flat->length(), 4.0, 1e-6);
  // A tilted circle seen from above: an ellipse with the full radius and cos(tilt) of it.
  const OdGeCircArc3d tilted(OdGePoint3d(0, 0, 5), OdGeVector3d(0, std::sin(0.5), std::cos(0.5)), 2.0);
  std::unique_ptr<OdGeCurve3d> image(tilted.orthoProject(ground));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->type(), OdGe::kEllipArc3d);
  const auto* e = static_cast<const OdGeEllipArc3d*>(image.get());
  EXPECT_NEAR(e->majorRadius(), 2.0, 1e-12);
  EXPECT_NEAR(e->minorRadius(), 2.0 * std::cos(0.5), 1e-12);
  EXPECT_NEAR(e->center().z, 0.0, 1e-12);
  // A direction in the plane projects nothing.
  EXPECT_FALSE(std::unique_ptr<OdGeCurve3d>(tilted.project(ground, OdGeVector3d::kXAxis)));
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 2, 3));
  // Points slide along (1,0,1) until z is 0: the start at height 1 moves by -1 in x, the end at
  // height 3 by -3.
  std::unique_ptr<OdGeCurve3d> shadow(seg.project(ground, OdGeVector3d(1, 0, 1)));
  ASSERT_TRUE(shadow);
  EXPECT_TRUE(static_cast<OdGeLineSeg3d*>(shadow.get())->startPoint().isEqualTo({-1, 0, 0}));
  EXPECT_TRUE(static_cast<OdGeLineSeg3d*>(shadow.get())->endPoint().isEqualTo({-3, 2, 0}));
  // Seen along its own direction the segment shrinks to a point, so no curve comes back.
  EXPECT_FALSE(std::unique_ptr<OdGeCurve3d>(OdGeLineSeg3d(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 3))
                                                .project(ground, OdGeVector3d::kZAxis)));
}

TEST(OdGeCurve3dTest, ExtentsAndSamples)
{
  const OdGeCircArc3d arc(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2.0, OdaPI4, OdaPI);
  // The top of the arc at 90 degrees, (1,3), is neither end, so extents taken from the end points
  // alone would miss it. The lowest y, 1, does come from an end.
  const OdGeExtents3d ext = arc.getGeomExtents();
  EXPECT_TRUE(ext.minPoint().isEqualTo({-1, 1, 0}));
  EXPECT_TRUE(ext.maxPoint().isEqualTo({1 + std::sqrt(2.0), 3, 0}));
  const OdGeEllipArc3d e(OdGePoint3d::kOrigin, OdGeVector3d(1, 1, 0), OdGeVector3d(-1, 1, 0), 3.0, 1.0);
  const OdGeExtents3d ee = e.getGeomExtents();
  // Half-width of a rotated ellipse along x: sqrt(a^2 cos^2 + b^2 sin^2).
  EXPECT_NEAR(ee.maxPoint().x, std::sqrt(5.0), 1e-9);
  OdGePoint3dArray pts;
  e.appendSamplePoints(0.0, Oda2PI, 0.01, pts);
  for (size_t i = 1; i < pts.size(); ++i)
  {
    // The middle of a chord is where it strays furthest or nearly so from a short arc, so it's
    // checked against the tolerance 0.01 with a little room for rounding.
    EXPECT_LE(e.distanceTo(pts[i - 1] + (pts[i] - pts[i - 1]) * 0.5), 0.0101);
  }
  EXPECT_TRUE(pts.front().isEqualTo(pts.back()));
}

TEST(OdGeLinearEnt3dTest, Intersections)
{
  struct Case
  {
    OdGeLineSeg3d a, b;
    bool meet;
    OdGePoint3d at;
  };
  // Rows 1, 3 and 4, counted from zero, are used again by index below, so adding or moving rows
  // means changing those lookups.
  const Case cases[] = {
      {seg({0, 0, 0}, {2, 2, 0}), seg({0, 2, 0}, {2, 0, 0}), true, {1, 1, 0}},
      {seg({0, 0, 0}, {1, 0, 0}), seg({2, 1, 0}, {2, -1, 0}), false, {}},       // beyond the end
      {seg({0, 0, 0}, {2, 0, 0}), seg({2, 1, 0}, {2, -1, 0}), true, {2, 0, 0}}, // at the end
      {seg({0, 0, 0}, {2, 0, 0}), seg({0, 1, 0}, {2, 1, 0}), false, {}},        // parallel
      {seg({0, 0, 0}, {2, 0, 0}), seg({1, 0, 0}, {3, 0, 0}), false, {}},        // colinear
      {seg({0, 0, 0}, {2, 0, 0}), seg({1, 1, 1}, {1, -1, 1}), false, {}},       // skew
      {seg({0, 0, 0}, {0, 0, 0}), seg({1, 1, 1}, {1, -1, 1}), false, {}},       // degenerate
  };
  for (const Case& c : cases)
  {
    OdGePoint3d p;
    EXPECT_EQ(c.a.intersectWith(c.b, p), c.meet);
    if (c.meet)
    {
      EXPECT_TRUE(p.isEqualTo(c.at));
    }
  }
  // Extending to infinite lines finds the point beyond the segment.
  OdGeLine3d l1, l2;
  cases[1].a.getLine(l1);
  cases[1].b.getLine(l2);
  OdGePoint3d p;
  EXPECT_TRUE(l1.intersectWith(l2, p));
  EXPECT_TRUE(p.isEqualTo({2, 0, 0}));

  OdGeLinearEnt3d* common = nullptr;
  ASSERT_TRUE(cases[4].a.overlap(cases[4].b, common));
  // The overlap arrives as a new object that the caller owns. Here [0,2] and [1,3] share a length
  // of 1.
  std::unique_ptr<OdGeLinearEnt3d> owned(common);
  EXPECT_NEAR(common->length(), 1.0, 1e-12);
  EXPECT_FALSE(cases[3].a.overlap(cases[3].b, common));

  const OdGePlane plane(OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis);
  EXPECT_TRUE(OdGeLine3d(OdGePoint3d::kOrigin, OdGeVector3d(1, 1, 1)).intersectWith(plane, p));
  EXPECT_TRUE(p.isEqualTo({1, 1, 1}));
  // The ray's carrier line meets the plane at (1,1,1), but that lies behind the ray's base.
  EXPECT_FALSE(OdGeRay3d(OdGePoint3d::kOrigin, OdGeVector3d(-1, -1, -1)).intersectWith(plane, p));
  OdGeLine3d cut;
  EXPECT_TRUE(plane.intersectWith(OdGePlane(OdGePoint3d(3, 0, 0), OdGeVector3d::kXAxis), cut));
  // The planes z = 1 and x = 3 meet in a line along Y, so y may take any value.
  EXPECT_TRUE(cut.isOn(OdGePoint3d(3, 7, 1)));
  EXPECT_FALSE(plane.intersectWith(OdGePlane(OdGePoint3d(3, 0, 0), OdGeVector3d::kZAxis), cut));
}

TEST(OdGeCircArc3dTest, IntersectionsWithLinesAndArcs)
{
  const OdGeCircArc3d circle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 2.0);
  const OdGeCircArc3d upper(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2.0, 0.0, OdaPI);
  struct LineCase
  {
    const OdGeCircArc3d* arc;
    OdGeLine3d line;
    int count;
  };
  const LineCase lines[] = {
      {&circle, OdGeLine3d(OdGePoint3d(-5, 1, 0), OdGeVector3d(1, 0, 0)), 2},
      {&circle, OdGeLine3d(OdGePoint3d(-5, 2, 0), OdGeVector3d(1, 0, 0)), 1}, // tangent
      {&circle, OdGeLine3d(OdGePoint3d(-5, 3, 0), OdGeVector3d(1, 0, 0)), 0},
      {&upper, OdGeLine3d(OdGePoint3d(-5, -1, 0), OdGeVector3d(1, 0, 0)), 0},  // meets the circle, not the arc
      {&upper, OdGeLine3d(OdGePoint3d(0, -5, 0), OdGeVector3d(0, 1, 0)), 1},
      {&circle, OdGeLine3d(OdGePoint3d(2, 0, -3), OdGeVector3d(0, 0, 1)), 1},  // pierces the plane on the circle
      {&circle, OdGeLine3d(OdGePoint3d(1, 0, -3), OdGeVector3d(0, 0, 1)), 0},  // pierces inside
  };
  for (const LineCase& c : lines)
  {
    // Set to -1, a count no row expects, so a call that leaves it unwritten fails.
    int n = -1;
    OdGePoint3d p1, p2;
    c.arc->intersectWith(c.line, n, p1, p2);
    EXPECT_EQ(n, c.count);
    if (n > 0)
    {
      EXPECT_TRUE(c.arc->isOn(p1) && c.line.isOn(p1));
    }
  }
  struct ArcCase
  {
    OdGeCircArc3d other;
    int count;
  };
  // The other circles are tested against radius 2 about the origin. A circle in the YZ plane with
  // the same centre and radius meets it at (0,2,0) and (0,-2,0). The last one, in the XZ plane,
  // passes through (2,0,0) and (4,0,0), and only the first is on the circle.
  const ArcCase arcs[] = {
      {{{3, 0, 0}, OdGeVector3d::kZAxis, 2.0}, 2},
      {{{4, 0, 0}, OdGeVector3d::kZAxis, 2.0}, 1}, // outside tangency
      {{{1, 0, 0}, OdGeVector3d::kZAxis, 1.0}, 1}, // inside tangency
      {{{9, 0, 0}, OdGeVector3d::kZAxis, 2.0}, 0},
      {{{0, 0, 0}, OdGeVector3d::kZAxis, 2.0}, 0}, // coincident: no discrete points
      {{{0, 0, 0}, OdGeVector3d::kZAxis, 1.0}, 0}, // concentric
      {{{0, 0, 0}, OdGeVector3d::kXAxis, 2.0}, 2}, // crossing planes, same sphere
      {{{3, 0, 0}, OdGeVector3d::kYAxis, 1.0}, 1}, // crossing planes, one point
  };
  for (const ArcCase& c : arcs)
  {
    int n = -1;
    OdGePoint3d p1, p2;
    circle.intersectWith(c.other, n, p1, p2);
    EXPECT_EQ(n, c.count) << c.other.center().x << " " << c.other.radius();
    for (int i = 0; i < n; ++i)
    {
      const OdGePoint3d& p = i == 0 ? p1 : p2;
      EXPECT_TRUE(circle.isOn(p) && c.other.isOn(p));
    }
  }
}
}

namespace
{
// Infinite curves split into a finite and an infinite piece, or two half-lines.
TEST(OdGeLinearEnt3dTest, SplitsOfRaysAndLines)
{
  const OdGeRay3d ray({1, 0, 0}, OdGeVector3d(2, 0, 0));
  OdGeCurve3d *a = nullptr, *b = nullptr;
  // Parameters count in units of the direction vector, which isn't normalised: 1 + 1.5 * 2 puts
  // the split at x = 4. The second piece must keep that vector, so its parameter 1 lies at x = 6.
  ray.getSplitCurves(1.5, a, b);
  std::unique_ptr<OdGeCurve3d> first(a), second(b);
  ASSERT_TRUE(first && second);
  ASSERT_EQ(first->type(), OdGe::kLineSeg3d);
  EXPECT_TRUE(static_cast<OdGeLineSeg3d&>(*first).startPoint().isEqualTo({1, 0, 0}));
  EXPECT_TRUE(static_cast<OdGeLineSeg3d&>(*first).endPoint().isEqualTo({4, 0, 0}));
  ASSERT_EQ(second->type(), OdGe::kRay3d);
  EXPECT_TRUE(second->evalPoint(0).isEqualTo({4, 0, 0}));
  EXPECT_TRUE(second->evalPoint(1).isEqualTo({6, 0, 0}));
  // At or before its base point the ray stays whole.
  for (double t : {0.0, -1.0})
  {
    ray.getSplitCurves(t, a, b);
    // Nothing lies before the split, so the first result is null and the second is the full ray,
    // not one starting at the parameter asked for.
    std::unique_ptr<OdGeCurve3d> none(a), whole(b);
    EXPECT_FALSE(none);
    ASSERT_TRUE(whole && whole->type() == OdGe::kRay3d);
    EXPECT_TRUE(whole->evalPoint(0).isEqualTo({1, 0, 0}));
    EXPECT_TRUE(whole->evalPoint(1).isEqualTo({3, 0, 0}));
  }

  const OdGeLine3d line({1, 0, 0}, OdGeVector3d(0, 2, 0));
  line.getSplitCurves(1.0, a, b);
  std::unique_ptr<OdGeCurve3d> back(a), on(b);
  ASSERT_TRUE(back && on);
  ASSERT_EQ(back->type(), OdGe::kRay3d);
  ASSERT_EQ(on->type(), OdGe::kRay3d);
  // Both start at the split point; the first covers the part of the line before it.
  EXPECT_TRUE(back->evalPoint(0).isEqualTo({1, 2, 0}));
  // The piece before the split runs backwards, since a ray needs a base point and can extend only
  // away from it.
  EXPECT_TRUE(back->evalPoint(1).isEqualTo({1, 0, 0}));
  EXPECT_TRUE(on->evalPoint(0).isEqualTo({1, 2, 0}));
  EXPECT_TRUE(on->evalPoint(1).isEqualTo({1, 4, 0}));
}
}  // namespace
