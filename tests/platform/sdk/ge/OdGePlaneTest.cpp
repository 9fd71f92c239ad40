/*
 * Checks planes together with the free functions and box types around them: polygon normals, arc
 * and angle normalization, point in polygon, extents and tolerance scaling. Tables of cases pair
 * ordinary input with the edges where a result flips, such as collinear points, a border point or
 * an angle just below its limit. Constructors report degenerate input by raising OdError, while
 * the helper functions answer with a result code, a flag or an invalid box.
 */
#include "OdError.h"
#include "OdGeClipUtils.h"
#include "OdGeExtents2d.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGePoint2d.h"
#include "OdGeUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(OdGePlaneTest, ThreeFormsAgree)
{
  const OdGePoint3d p1(1, 0, 0), p2(0, 0, 0), p3(0, 1, 0);
  // The middle point becomes the origin and the other two give the axes: X x Y makes the normal
  // +Z. Swapping the outer points would turn it round.
  const OdGePlane byPoints(p1, p2, p3);
  EXPECT_TRUE(byPoints.normal().isEqualTo(OdGeVector3d::kZAxis));
  EXPECT_TRUE(byPoints.pointOnPlane().isEqualTo(p2));
  // The normal is reduced to unit length, so distances come out in world units: from z = 3 to z =
  // 1 is -2 along Z, which is +2 along the normal -Z.
  const OdGePlane byNormal(OdGePoint3d(0, 0, 3), OdGeVector3d(0, 0, -7));
  EXPECT_TRUE(byNormal.normal().isEqualTo(-OdGeVector3d::kZAxis));
  EXPECT_NEAR(byNormal.signedDistanceTo(OdGePoint3d(9, 9, 1)), 2.0, 1e-12);
  EXPECT_TRUE(byPoints.isParallelTo(byNormal));
  EXPECT_FALSE(byPoints.isCoplanarTo(byNormal));
  EXPECT_TRUE(byPoints.isCoplanarTo(OdGePlane(OdGePoint3d(5, 5, 0), OdGeVector3d::kZAxis)));
  // 2z - 6 = 0 is the plane z = 3. The coefficients are returned for a unit normal, so d becomes
  // -6 / 2 = -3.
  const OdGePlane byCoefficients(0, 0, 2, -6);
  EXPECT_TRUE(byCoefficients.isCoplanarTo(OdGePlane(OdGePoint3d(0, 0, 3), OdGeVector3d::kZAxis)));
  double a, b, c, d;
  byCoefficients.getCoefficients(a, b, c, d);
  EXPECT_NEAR(d, -3.0, 1e-12);
}

TEST(OdGePlaneTest, CoordSystemAndParameters)
{
  const OdGePlane plane(OdGePoint3d(1, 1, 1), OdGeVector3d(2, 0, 0), OdGeVector3d(1, 1, 0));
  OdGePoint3d o;
  OdGeVector3d u, v;
  plane.getCoordSystem(o, u, v);
  EXPECT_TRUE(u.isEqualTo({2, 0, 0}));
  EXPECT_TRUE(v.isEqualTo({1, 1, 0}));
  // The axes are neither unit nor perpendicular, and the point is (1, 1, 1) + 0.5 u + 2 v = (4, 3,
  // 1). Plain dot products with u would give 6 / 4 = 1.5, so paramOf has to solve for both
  // parameters together.
  const OdGePoint3d p = plane.evalPoint(OdGePoint2d(0.5, 2));
  const OdGePoint2d uv = plane.paramOf(p);
  EXPECT_TRUE(uv.isEqualTo({0.5, 2}));
  OdGePoint3d hit;
  EXPECT_TRUE(plane.project(OdGePoint3d(0, 0, 5), OdGeVector3d(0, 1, 1), hit));
  EXPECT_TRUE(hit.isEqualTo({0, -4, 1}));
  // The direction lies in the plane, so the line never crosses it.
  EXPECT_FALSE(plane.project(OdGePoint3d(0, 0, 5), OdGeVector3d(1, 1, 0), hit));
}

TEST(OdGePlaneTest, DegenerateInputIsAnError)
{
  const OdGePoint3d a(0, 0, 0), b(1, 1, 1), c(2, 2, 2);
  EXPECT_THROW(OdGePlane(a, b, c), OdError);
  EXPECT_THROW(OdGePlane(a, a, c), OdError);
  EXPECT_THROW(OdGePlane(a, OdGeVector3d::kIdentity), OdError);
  EXPECT_THROW(OdGePlane(a, OdGeVector3d::kXAxis, OdGeVector3d(-3, 0, 0)), OdError);
  EXPECT_THROW(OdGePlane(0, 0, 0, 1), OdError);
  OdGePlane plane;
  // A transformation that collapses the plane must fail before it changes the plane; the next line
  // checks that the normal is still there.
  EXPECT_THROW(plane.transformBy(OdGeMatrix3d::scaling(0.0)), OdError);
  EXPECT_TRUE(plane.normal().isEqualTo(OdGeVector3d::kZAxis));
}

TEST(OdGeCalculateNormalTest, Cases)
{
  struct Case
  {
    std::vector<OdGePoint3d> points;
    OdResult result;
    OdGeVector3d normal;
  };
  // The point order decides the sign: counter-clockwise seen from above gives +Z. Repeated or
  // collinear points and fewer than three points are degenerate, while four points that do not
  // share a plane get their own code.
  const Case cases[] = {
      {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, eOk, {0, 0, 1}},
      {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, eOk, {0, 0, -1}},
      {{{0, 0, 5}, {4, 0, 5}, {4, 4, 5}, {0, 4, 5}}, eOk, {0, 0, 1}},
      {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, eDegenerateGeometry, {}},
      {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, eDegenerateGeometry, {}},
      {{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}, eDegenerateGeometry, {}},
      {{{0, 0, 0}, {1, 0, 0}}, eDegenerateGeometry, {}},
      {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, eNonPlanarEntity, {}},
  };
  for (const Case& c : cases)
  {
    OdGeVector3d n;
    EXPECT_EQ(geCalculateNormal(c.points, &n), c.result);
    if (c.result == eOk)
    {
      EXPECT_TRUE(n.isEqualTo(c.normal));
    }
  }
  EXPECT_EQ(geCalculateNormal(nullptr, 0, nullptr), eDegenerateGeometry);
}

TEST(OdGeNormalizeArcBoundsTest, Cases)
{
  struct Case
  {
    double s, e, expectS, expectE;
  };
  // The start goes into [0, 2pi) and the end follows with a sweep of one turn at most: 2 to 2 +
  // 4pi is cut to 2 + 2pi. An end below the start gains a turn, but equal bounds stay an empty
  // sweep and do not become a full circle.
  const Case cases[] = {
      {0, Oda2PI, 0, Oda2PI},
      {-OdaPI2, OdaPI2, 3 * OdaPI2, 5 * OdaPI2},
      {1, 0.5, 1, 0.5 + Oda2PI},
      {7, 8, 7 - Oda2PI, 8 - Oda2PI},
      {2, 2 + 4 * OdaPI, 2, 2 + Oda2PI},
      {1, 1, 1, 1},
  };
  for (const Case& c : cases)
  {
    double s = c.s, e = c.e;
    geNormalizeArcBounds(s, e, 1, 1, 0.0, nullptr, -1);
    EXPECT_NEAR(s, c.expectS, 1e-12);
    EXPECT_NEAR(e, c.expectE, 1e-12);
  }
}

// Whole turns go in one step, however many: the result lies in [low, low + 2pi) and names the
// same direction.
TEST(OdGeAngleAboveTest, Cases)
{
  struct Case
  {
    double angle, low, expect;
  };
  // At 1e300 neighbouring doubles lie much further apart than 2pi, so adding a turn to the low
  // limit changes nothing and the limit itself is the expected result.
  const Case cases[] = {
      {1, 0, 1},
      {-OdaPI2, 0, 3 * OdaPI2},
      {Oda2PI, 0, 0},
      {5, 10, 5 + Oda2PI},
      {0.5, -1e-10, 0.5},
      {-1e-9, -1e-10, Oda2PI - 1e-9},
      {1e15, 0, std::fmod(1e15, Oda2PI)},
      {-1e300, 0, std::fmod(-1e300, Oda2PI) + Oda2PI},
      {1e300, -1e300, -1e300},
  };
  for (const Case& c : cases)
  {
    const double a = geAngleAbove(c.angle, c.low);
    // The slack grows with the low limit, whose size sets the rounding error. The check after it
    // has no slack: the result may not fall below the limit.
    EXPECT_NEAR(a, c.expect, 1e-9 * std::max(1.0, std::fabs(c.low))) << c.angle << " above " << c.low;
    EXPECT_GE(a, c.low);
  }
  // Values without a direction pass through. Subtracting turns in a loop would never finish for
  // infinity.
  EXPECT_TRUE(std::isnan(geAngleAbove(std::nan(""), 0)));
  EXPECT_TRUE(std::isinf(geAngleAbove(HUGE_VAL, 0)));
}

TEST(OdGeClipUtilsTest, PointInPolygon)
{
  const OdGePoint2d square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const OdGePoint2d lShape[] = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
  struct Case
  {
    const OdGePoint2d* poly;
    int n;
    OdGePoint2d p;
    bool in;
  };
  // Border points and points within rounding of the border count as inside. (3, 3) lies in the
  // bounding box of the L but in its notch, and fewer than three vertices enclose nothing, even
  // for a point on the segment.
  const Case cases[] = {
      {square, 4, {2, 2}, true},   {square, 4, {5, 2}, false}, {square, 4, {4, 2}, true},
      {square, 4, {0, 0}, true},   {square, 4, {-1e-12, 2}, true}, {square, 4, {2, 4.001}, false},
      {lShape, 6, {3, 3}, false},  {lShape, 6, {0.5, 3}, true}, {lShape, 6, {-1, 1}, false},
      {nullptr, 0, {0, 0}, false}, {square, 2, {1, 0}, false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(OdGeClipUtils::isPointBelongPoly(c.p, c.poly, c.n) != 0, c.in) << c.p.x << "," << c.p.y;
  }
}

TEST(OdGeExtentsTest, GrowTransformAndCompare)
{
  OdGeExtents3d ext;
  EXPECT_FALSE(ext.isValidExtents());
  ext.addPoint({1, 2, 3});
  EXPECT_TRUE(ext.isValidExtents());
  ext.addPoint({-1, 5, 0});
  EXPECT_TRUE(ext.minPoint().isEqualTo({-1, 2, 0}));
  EXPECT_TRUE(ext.maxPoint().isEqualTo({1, 5, 3}));
  // One NaN coordinate must drop the whole point; taking the other two would pull the lower y from
  // 2 to 0.
  ext.addPoint({NAN, 0, 0});
  EXPECT_TRUE(ext.minPoint().isEqualTo({-1, 2, 0}));
  ext.addExt(OdGeExtents3d());
  EXPECT_TRUE(ext.maxPoint().isEqualTo({1, 5, 3}));

  OdGeExtents3d r = ext;
  // A quarter turn maps (x, y) to (-y, x), so y from 2 to 5 becomes x from -5 to -2.
  r.transformBy(OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kZAxis));
  EXPECT_TRUE(r.minPoint().isEqualTo({-5, -1, 0}));
  EXPECT_TRUE(r.maxPoint().isEqualTo({-2, 1, 3}));

  OdGeExtents3d inner({0, 3, 1}, {0.5, 4, 2}), common;
  // The result is seen from the object: OpIn means the argument lies inside it, OpOut that the
  // argument encloses it. An invalid box gives Unknown, not Not.
  EXPECT_EQ(ext.intersectWith(inner), OdGeExtents3d::kIntersectOpIn);
  EXPECT_EQ(inner.intersectWith(ext), OdGeExtents3d::kIntersectOpOut);
  EXPECT_EQ(ext.intersectWith(OdGeExtents3d({0, 0, 0}, {9, 3, 1}), &common), OdGeExtents3d::kIntersectOk);
  EXPECT_TRUE(common.minPoint().isEqualTo({0, 2, 0}));
  EXPECT_TRUE(common.maxPoint().isEqualTo({1, 3, 1}));
  EXPECT_EQ(ext.intersectWith(OdGeExtents3d({5, 5, 5}, {6, 6, 6})), OdGeExtents3d::kIntersectNot);
  EXPECT_EQ(ext.intersectWith(OdGeExtents3d()), OdGeExtents3d::kIntersectUnknown);

  const OdGeExtents3d sym = geConvertToSymmetricExtents(ext);
  EXPECT_TRUE(sym.maxPoint().isEqualTo({1, 5, 3}));
  EXPECT_TRUE(sym.minPoint().isEqualTo({-1, -5, -3}));

  OdGeExtents2d flat = ext.convert2d();
  EXPECT_TRUE(flat.contains(OdGePoint2d(0, 3)));
  EXPECT_FALSE(flat.contains(OdGePoint2d(0, 6)));
  EXPECT_FALSE(OdGeExtents2d().convert3d().isValidExtents());
}
}

namespace
{
TEST(OdGeNormalizeToleranceTest, GrowsWithTheReachOfTheExtents)
{
  const OdGeTol base(1e-10, 1e-10);
  EXPECT_DOUBLE_EQ(geNormalizeGeometricTolerance(base, OdGeExtents3d({0, 0, 0}, {1, 1, 0})).equalPoint(), 1e-10);
  // The farthest corner in plan is (-3e6, 4e6), at 5e6 from the origin, so the point tolerance
  // rises to 5e6 * 1e-11 = 5e-5. The vector tolerance compares directions and stays.
  const OdGeTol far = geNormalizeGeometricTolerance(base, OdGeExtents3d({-3e6, 0, 0}, {1e3, 4e6, 0}));
  EXPECT_NEAR(far.equalPoint(), 5e6 * 1e-11, 1e-12);
  EXPECT_DOUBLE_EQ(far.equalVector(), 1e-10);
  EXPECT_DOUBLE_EQ(geNormalizeGeometricTolerance(base, OdGeExtents3d()).equalPoint(), 1e-10);
}
}
