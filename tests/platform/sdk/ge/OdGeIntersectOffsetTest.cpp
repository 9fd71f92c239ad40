/*
 * Tests curve intersections and planar offsets, using small helpers that build shared curves for
 * the tables. The intersection tables count separate points, overlaps and tangencies, then check
 * parameters, order and index limits. The offset tests sample the result and measure back to the
 * original, so they don't depend on how the offset is represented. Chains add the question of how
 * neighbouring offsets are joined, by an arc on the outside of a corner and by cutting on the
 * inside.
 */
#include "OdError.h"
#include "OdGeCircArc2d.h"
#include "OdGeCircArc3d.h"
#include "OdGeCompositeCurve3d.h"
#include "OdGeCurveCurveInt2d.h"
#include "OdGeCurveCurveInt3d.h"
#include "OdGeEllipArc3d.h"
#include "OdGeLine3d.h"
#include "OdGeLineSeg3d.h"
#include "OdGeLine2d.h"
#include "OdGeLineSeg2d.h"
#include "OdGeNurbCurve3d.h"
#include "OdGeOffsetCurve.h"
#include "OdGeRay3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
typedef std::shared_ptr<OdGeCurve3d> CurvePtr;

CurvePtr seg(OdGePoint3d a, OdGePoint3d b)
{
  return std::make_shared<OdGeLineSeg3d>(a, b);
}

// Angles are measured from n.perpVector(), whereas arcX further down fixes the reference direction
// at +X.
CurvePtr arc(OdGePoint3d c, double r, double s = 0.0, double e = Oda2PI, OdGeVector3d n = OdGeVector3d::kZAxis)
{
  return std::make_shared<OdGeCircArc3d>(c, n, n.perpVector(), r, s, e);
}

// The curve passes through the given points. The valley used below therefore touches y = 0 at its
// middle point (1,0,0), and two points give a straight piece.
CurvePtr spline(const OdGePoint3dArray& fit)
{
  return std::make_shared<OdGeNurbCurve3d>(fit, OdGeVector3d(), OdGeVector3d(), false, false);
}

struct IntCase
{
  const char* name;
  CurvePtr a, b;
  // Works as bits, as the rows show: 1 extends the first curve, 2 the second and 3 both.
  int extend;
  int points;
  int overlaps;
  int tangential; // how many of the points are tangencies
};

TEST(OdGeCurveCurveInt3dTest, TableOfPairs)
{
  const OdGePoint3dArray wave = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
  const OdGePoint3dArray valley = {{0, 1, 0}, {1, 0, 0}, {2, 1, 0}};
  // Curves that meet end to end in the same direction count as one tangential point, not as an
  // overlap of zero length. In "short, second extended" the second segment stays on x = 3 however
  // far it is stretched, so it can't reach a first segment that stops at x = 1.
  const IntCase cases[] = {
      {"crossing segments", seg({0, 0, 0}, {2, 2, 0}), seg({0, 2, 0}, {2, 0, 0}), 0, 1, 0, 0},
      {"parallel segments", seg({0, 0, 0}, {2, 0, 0}), seg({0, 1, 0}, {2, 1, 0}), 0, 0, 0, 0},
      {"overlapping segments", seg({0, 0, 0}, {2, 0, 0}), seg({1, 0, 0}, {3, 0, 0}), 0, 0, 1, 0},
      {"segments end to end", seg({0, 0, 0}, {2, 0, 0}), seg({2, 0, 0}, {3, 0, 0}), 0, 1, 0, 1},
      {"skew segments", seg({0, 0, 0}, {2, 0, 0}), seg({1, -1, 1}, {1, 1, 1}), 0, 0, 0, 0},
      {"short of each other", seg({0, 0, 0}, {1, 0, 0}), seg({3, -1, 0}, {3, 1, 0}), 0, 0, 0, 0},
      {"short, extended", seg({0, 0, 0}, {1, 0, 0}), seg({3, -1, 0}, {3, 1, 0}), 3, 1, 0, 0},
      {"short, first extended", seg({0, 0, 0}, {1, 0, 0}), seg({3, -1, 0}, {3, 1, 0}), 1, 1, 0, 0},
      {"short, second extended", seg({0, 0, 0}, {1, 0, 0}), seg({3, 1, 0}, {3, 2, 0}), 2, 0, 0, 0},
      {"secant", arc({0, 0, 0}, 2), seg({-3, 1, 0}, {3, 1, 0}), 0, 2, 0, 0},
      {"tangent line", arc({0, 0, 0}, 2), seg({-3, 2, 0}, {3, 2, 0}), 0, 1, 0, 1},
      {"line misses arc", arc({0, 0, 0}, 2, 0, OdaPI), seg({-3, -1, 0}, {3, -1, 0}), 0, 0, 0, 0},
      {"arc extended", arc({0, 0, 0}, 2, 0, OdaPI), seg({-3, -1, 0}, {3, -1, 0}), 1, 2, 0, 0},
      {"two circles", arc({0, 0, 0}, 2), arc({3, 0, 0}, 2), 0, 2, 0, 0},
      {"outside tangency", arc({0, 0, 0}, 2), arc({4, 0, 0}, 2), 0, 1, 0, 1},
      {"inside tangency", arc({0, 0, 0}, 2), arc({1, 0, 0}, 1), 0, 1, 0, 1},
      {"same circle arcs", arc({0, 0, 0}, 2, 0, OdaPI), arc({0, 0, 0}, 2, OdaPI2, 3 * OdaPI2), 0, 0, 1, 0},
      {"arcs of one circle touching", arc({0, 0, 0}, 2, 0, OdaPI2), arc({0, 0, 0}, 2, OdaPI2, OdaPI), 0, 1, 0, 1},
      {"circle through other plane", arc({0, 0, 0}, 2), arc({3, 0, 0}, 1, 0, Oda2PI, OdGeVector3d::kYAxis), 0, 1, 0, 0},
      {"spline and line", spline(wave), std::make_shared<OdGeLine3d>(OdGePoint3d(0, 0.5, 0), OdGeVector3d(1, 0, 0)), 0, 3, 0, 0},
      {"spline and spline", spline(wave), spline({{0, 0.5, 0}, {3, 0.5, 0}}), 0, 3, 0, 0},
      {"spline tangent to line", spline(valley), seg({-1, 0, 0}, {3, 0, 0}), 0, 1, 0, 1},
      {"spline and circle", spline(wave), arc({1, 1, 0}, 0.5), 0, 2, 0, 0},
      {"ellipse and line", std::make_shared<OdGeEllipArc3d>(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0),
       seg({-3, 0.5, 0}, {3, 0.5, 0}), 0, 2, 0, 0},
      {"ray and spline", std::make_shared<OdGeRay3d>(OdGePoint3d(1.5, -1, 0), OdGeVector3d(0, 1, 0)), spline(wave), 0, 1, 0, 0},
      {"spline above plane of line", spline(wave), seg({0, 0.5, 1}, {3, 0.5, 1}), 0, 0, 0, 0},
  };
  for (const IntCase& c : cases)
  {
    const OdGeCurveCurveInt3d it(*c.a, *c.b, OdGeContext::gTol, c.extend);
    EXPECT_EQ(it.numIntPoints(), c.points) << c.name;
    EXPECT_EQ(it.overlapCount(), c.overlaps) << c.name;
    int tangential = 0;
    for (int i = 0; i < it.numIntPoints(); ++i)
    {
      double t1, t2;
      it.getIntParams(i, t1, t2);
      const OdGePoint3d p = it.intPoint(i);
      // Each point is where both (possibly extended) curves are at their parameters.
      EXPECT_TRUE(it.curve1()->evalPoint(t1).isEqualTo(p, OdGeTol(1e-7)) || c.extend) << c.name;
      EXPECT_TRUE(it.curve2()->evalPoint(t2).isEqualTo(p, OdGeTol(1e-7)) || c.extend) << c.name;
      if (i > 0)
      {
        double prev, unused;
        it.getIntParams(i - 1, prev, unused);
        // Points come ordered by their parameter on the first curve, and callers may walk along it
        // in that order.
        EXPECT_LE(prev, t1) << c.name;
      }
      tangential += it.isTangential(i) ? 1 : 0;
    }
    EXPECT_EQ(tangential, c.tangential) << c.name;
  }
}

TEST(OdGeCurveCurveInt3dTest, OverlapRangesAndCompositeParameters)
{
  // The shared part is x from 1 to 3. On the first segment, 4 long, that is 0.25 to 0.75. The
  // second runs the other way and is covered whole, yet its range is still given in rising order,
  // 0 to 1.
  const OdGeCurveCurveInt3d segs(*seg({0, 0, 0}, {4, 0, 0}), *seg({3, 0, 0}, {1, 0, 0}));
  ASSERT_EQ(segs.overlapCount(), 1);
  OdGeInterval r1, r2;
  segs.getOverlapRanges(0, r1, r2);
  EXPECT_NEAR(r1.lowerBound(), 0.25, 1e-12);
  EXPECT_NEAR(r1.upperBound(), 0.75, 1e-12);
  EXPECT_NEAR(r2.lowerBound(), 0.0, 1e-12);
  EXPECT_NEAR(r2.upperBound(), 1.0, 1e-12);

  const OdGeCurveCurveInt3d arcs(*arc({0, 0, 0}, 2, 0, OdaPI), *arc({0, 0, 0}, 2, OdaPI2, 3 * OdaPI2));
  ASSERT_EQ(arcs.overlapCount(), 1);
  arcs.getOverlapRanges(0, r1, r2);
  EXPECT_NEAR(r1.lowerBound(), OdaPI2, 1e-9);
  EXPECT_NEAR(r1.upperBound(), OdaPI, 1e-9);

  const OdGeLineSeg3d s1(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0)), s2(OdGePoint3d(2, 0, 0), OdGePoint3d(2, 2, 0));
  // A composite's parameter runs on from piece to piece, here 0 to 1 on s1 and 1 to 2 on s2. The
  // diagonal y = x - 1 crosses s1 at (1,0,0), giving 0.5, and s2 at (2,1,0), giving 1.5.
  const OdGeCompositeCurve3d corner({&s1, &s2});
  const OdGeCurveCurveInt3d diag(corner, *seg({0, -1, 0}, {3, 2, 0}));
  ASSERT_EQ(diag.numIntPoints(), 2);
  double t1, t2;
  diag.getIntParams(0, t1, t2);
  EXPECT_NEAR(t1, 0.5, 1e-9);
  diag.getIntParams(1, t1, t2);
  EXPECT_NEAR(t1, 1.5, 1e-9);
  EXPECT_TRUE(diag.intPoint(1).isEqualTo({2, 1, 0}));
  // With two points the valid indices are 0 and 1; both a too large and a negative index throw.
  EXPECT_THROW(diag.intPoint(2), OdError);
  EXPECT_THROW(diag.getIntParams(-1, t1, t2), OdError);
  EXPECT_THROW(diag.isTangential(2), OdError);

  const OdGeCircArc2d circle(OdGePoint2d(0, 0), 1.0);
  const OdGeCurveCurveInt2d flat(circle, OdGeLineSeg2d(OdGePoint2d(-2, 0), OdGePoint2d(2, 0)));
  ASSERT_EQ(flat.numIntPoints(), 2);
  // Order follows the circle, the first curve: (1,0) at angle 0 comes first even though the
  // segment reaches (-1,0) earlier.
  EXPECT_TRUE(flat.intPoint(0).isEqualTo({1, 0}));
}

// Every sampled point of the offset lies at the distance from the curve.
void expectAtDistance(const OdGeCurve3d& base, const OdGeCurve3d& offset, double distance, double tol)
{
  OdGePoint3dArray pts;
  offset.appendSamplePoints(60, pts);
  // Without this an offset that yields no samples would pass, because the loop below would check
  // nothing.
  ASSERT_FALSE(pts.empty());
  for (const OdGePoint3d& p : pts)
  {
    EXPECT_NEAR(base.distanceTo(p), std::fabs(distance), tol);
  }
}

TEST(OdGeOffsetCurveTest, EveryPointAtTheDistance)
{
  const OdGeVector3d z = OdGeVector3d::kZAxis;
  struct Case
  {
    CurvePtr curve;
    double distance;
    OdGePoint3d sideProbe; // a point the offset must pass on this side: its distance shrinks
  };
  // A positive distance lies to the right of travel as seen against the normal: a segment along +X
  // moves to y = -1, and a counterclockwise arc grows. The distance alone can't tell the sides
  // apart, so the probe does: an offset at y = 1 would be 2 away from (2,-1,0).
  const Case cases[] = {
      {seg({0, 0, 0}, {4, 0, 0}), 1.0, {2, -1, 0}},
      {seg({0, 0, 0}, {4, 0, 0}), -1.0, {2, 1, 0}},
      {arc({0, 0, 0}, 2, 0, OdaPI), 0.5, {0, 2.5, 0}},
      {arc({0, 0, 0}, 2, 0, OdaPI), -0.5, {0, 1.5, 0}},
      {std::make_shared<OdGeEllipArc3d>(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 3.0, 1.5),
       0.4, {3.4, 0, 0}},
      {spline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}), 0.1, {0.1, 0, 0}},
  };
  for (const Case& c : cases)
  {
    std::unique_ptr<OdGeCurve3d> off;
    ASSERT_EQ(geOffsetCurve(*c.curve, z, c.distance, off), eOk);
    ASSERT_TRUE(off);
    // The tolerance allows for offsets that have no exact form and are approximated by a spline.
    expectAtDistance(*c.curve, *off, c.distance, 1e-5);
    // The chosen side: the offset comes near the probe point.
    EXPECT_LT(off->distanceTo(c.sideProbe), std::fabs(c.distance)) << c.curve->type();
  }
}

TEST(OdGeOffsetCurveTest, Refusals)
{
  std::unique_ptr<OdGeCurve3d> off;
  // The radius would become 1 - 1 = 0, so there is no curve to return.
  EXPECT_EQ(geOffsetCurve(*arc({0, 0, 0}, 1), OdGeVector3d::kZAxis, -1.0, off), eDegenerateGeometry);
  EXPECT_FALSE(off);
  EXPECT_EQ(geOffsetCurve(*arc({0, 0, 0}, 1), OdGeVector3d::kXAxis, 0.5, off), eNonPlanarEntity);
  // A segment parallel to the normal has no sideways direction within the plane.
  EXPECT_EQ(geOffsetCurve(*seg({0, 0, 0}, {0, 0, 1}), OdGeVector3d::kZAxis, 0.5, off), eNonPlanarEntity);
  EXPECT_EQ(geOffsetCurve(*seg({0, 0, 0}, {1, 0, 0}), OdGeVector3d::kIdentity, 0.5, off), eInvalidInput);
  // Three points do share a plane, but this one isn't perpendicular to Z, so offsetting about Z is
  // refused.
  EXPECT_EQ(geOffsetCurve(*spline({{0, 0, 0}, {1, 1, 1}, {2, 0, 0}}), OdGeVector3d::kZAxis, 0.5, off),
            eNonPlanarEntity);
  // A clockwise arc (normal against the plane's) shrinks for a positive distance.
  ASSERT_EQ(geOffsetCurve(*arc({0, 0, 0}, 2, 0, OdaPI, -OdGeVector3d::kZAxis), OdGeVector3d::kZAxis, 0.5, off), eOk);
  EXPECT_NEAR(static_cast<OdGeCircArc3d*>(off.get())->radius(), 1.5, 1e-12);
}
}

namespace
{
// A chain of straight pieces and arcs (reference direction +X) in the world XY plane.
struct Chain
{
  // Owns the pieces, while curve() passes plain pointers to them, so the chain should stay alive
  // while its composite is in use.
  std::vector<CurvePtr> pieces;
  OdGeCompositeCurve3d curve() const
  {
    std::vector<const OdGeCurve3d*> list;
    for (const CurvePtr& p : pieces)
      list.push_back(p.get());
    return OdGeCompositeCurve3d(list);
  }
};

CurvePtr arcX(OdGePoint3d c, double r, double s, double e)
{
  return std::make_shared<OdGeCircArc3d>(c, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, r, s, e);
}

double distanceToChain(const Chain& chain, const OdGePoint3d& p)
{
  // Larger than any distance in these tests, so the first piece replaces it.
  double best = 1e300;
  for (const CurvePtr& piece : chain.pieces)
    best = std::min(best, piece->distanceTo(p));
  return best;
}

TEST(OdGeOffsetCurveTest, ChainsJoinedAtTheirCorners)
{
  const OdGePoint3d o(0, 0, 0);
  const Chain corner{{seg({0, 0, 0}, {10, 0, 0}), seg({10, 0, 0}, {10, 10, 0})}};
  const Chain slot{{seg({0, 0, 0}, {10, 0, 0}), arcX({10, 5, 0}, 5, -OdaPI2, OdaPI2), seg({10, 10, 0}, {0, 10, 0})}};
  const Chain square{{seg({0, 0, 0}, {10, 0, 0}), seg({10, 0, 0}, {10, 10, 0}), seg({10, 10, 0}, {0, 10, 0}),
                      seg({0, 10, 0}, {0, 0, 0})}};
  // From a line along +X into an arc that leaves (10,0) downwards.
  const Chain hook{{seg({0, 0, 0}, {10, 0, 0}), arcX({15, 0, 0}, 5, OdaPI, 1.5 * OdaPI)}};
  // From a line along +X into half an ellipse that leaves (3,0) upwards: its offset is a spline.
  const Chain dome{{seg({0, 0, 0}, {3, 0, 0}),
                    std::make_shared<OdGeEllipArc3d>(o, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 3.0, 1.5, 0.0,
                                                     OdaPI)}};
  struct Case
  {
    const char* name;
    // A reference, so the chains must be declared before the table and outlive it.
    const Chain& chain;
    double distance;
    // Counts the joining arcs too: the square has 4 sides plus 4 corner arcs outside, but just the
    // 4 sides inside.
    int pieces;
    OdGePoint3d start, end;
    double tol;
  };
  // The path's turn decides which side is inside. The hook turns right, so its positive offset is
  // cut at the corner and the arc grows to radius 6, ending at (15,-6). On the other side the arc
  // shrinks to 4 and a third piece fills the gap. The dome turns left, so there the negative
  // distance is the inside. The slot has no corners and keeps 3 pieces either way.
  const Case cases[] = {
      {"outside of a corner: an arc round it", corner, 1.0, 3, {0, -1, 0}, {11, 10, 0}, 1e-9},
      {"inside of a corner: cut where they meet", corner, -1.0, 2, {0, 1, 0}, {9, 10, 0}, 1e-9},
      {"smooth chain grows", slot, 2.0, 3, {0, -2, 0}, {0, 12, 0}, 1e-9},
      {"smooth chain shrinks", slot, -2.0, 3, {0, 2, 0}, {0, 8, 0}, 1e-9},
      {"closed, outside: four corner arcs", square, 1.0, 8, {0, -1, 0}, {0, -1, 0}, 1e-9},
      {"closed, inside: corners cut", square, -1.0, 4, {1, 1, 0}, {1, 1, 0}, 1e-9},
      {"line into an arc, inside", hook, 1.0, 2, {0, -1, 0}, {15, -6, 0}, 1e-9},
      {"line into an arc, outside", hook, -1.0, 3, {0, 1, 0}, {15, -4, 0}, 1e-9},
      {"line into a spline, inside", dome, -0.4, 2, {0, 0.4, 0}, {-2.6, 0, 0}, 1e-5},
      {"line into a spline, outside", dome, 0.4, 3, {0, -0.4, 0}, {-3.4, 0, 0}, 1e-5},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::unique_ptr<OdGeCurve3d> off;
    ASSERT_EQ(geOffsetCurve(c.chain.curve(), OdGeVector3d::kZAxis, c.distance, off), eOk);
    ASSERT_EQ(off->type(), OdGe::kCompositeCrv3d);
    EXPECT_EQ(static_cast<const OdGeCompositeCurve3d&>(*off).numCurves(), c.pieces);
    OdGePoint3d start, end;
    ASSERT_TRUE(off->hasStartPoint(start) && off->hasEndPoint(end));
    EXPECT_TRUE(start.isEqualTo(c.start, OdGeTol(c.tol))) << start.x << " " << start.y;
    EXPECT_TRUE(end.isEqualTo(c.end, OdGeTol(c.tol))) << end.x << " " << end.y;
    OdGePoint3dArray pts;
    // Measuring to the whole chain also catches corners left uncut: an inner offset running on to
    // (10,1) would lie on the second segment of the corner, at distance 0 instead of 1.
    off->appendSamplePoints(400, pts);
    for (const OdGePoint3d& p : pts)
      EXPECT_NEAR(distanceToChain(c.chain, p), std::fabs(c.distance), c.tol) << p.x << " " << p.y;
  }
}

TEST(OdGeOffsetCurveTest, ChainRefusals)
{
  std::unique_ptr<OdGeCurve3d> off;
  // The arc of the slot would shrink to nothing.
  const Chain slot{{seg({0, 0, 0}, {10, 0, 0}), arcX({10, 5, 0}, 5, -OdaPI2, OdaPI2), seg({10, 10, 0}, {0, 10, 0})}};
  // The half circle has radius 5 and would need 5 - 6 = -1. One impossible piece refuses the whole
  // chain, and off stays empty.
  EXPECT_EQ(geOffsetCurve(slot.curve(), OdGeVector3d::kZAxis, -6.0, off), eDegenerateGeometry);
  EXPECT_FALSE(off);
  // The first piece alone could be offset, but the second rises along Z, out of the plane.
  const Chain bent{{seg({0, 0, 0}, {1, 0, 0}), seg({1, 0, 0}, {1, 0, 1})}};
  EXPECT_EQ(geOffsetCurve(bent.curve(), OdGeVector3d::kZAxis, 0.5, off), eNonPlanarEntity);
  EXPECT_FALSE(off);
}
}  // namespace
