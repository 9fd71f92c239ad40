/*
 * Checks vectors and points in 3D and 2D: angles, direction relations, normalizing, rotation,
 * projection and mirroring. Expected values come from small cases that can be worked by hand, and
 * comparisons fall back on the default tolerance when none is passed. Zero vectors run through the
 * tests as the special input: relations answer false, normalizing reports a flag, and a rotation
 * about a zero axis raises OdError.
 */
#include "OdError.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGePoint2d.h"
#include "OdGePoint3d.h"
#include "OdGeVector2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kEps = 1e-12;

// The plain angle lies in [0, pi] and ignores the sense of turning. The referenced one lies in [0,
// 2pi) and is counted counter-clockwise as seen from the tip of ref, so reversing ref turns pi/2
// into 3pi/2.
struct AngleCase
{
  OdGeVector3d a, b, ref;
  double plain;      // angleTo(b)
  double referenced; // angleTo(b, ref)
};

TEST(OdGeVector3dTest, AnglesWithAndWithoutReference)
{
  // The 1e-9 row rules out a bare arc cosine: the cosine of so small an angle rounds to 1 and the
  // angle would come out as 0, far outside the slack of 1e-12.
  const AngleCase cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, OdaPI2, OdaPI2},
      {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}, OdaPI2, 3 * OdaPI2},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, OdaPI2, 3 * OdaPI2},
      {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, OdaPI, OdaPI},
      {{2, 0, 0}, {5, 0, 0}, {0, 0, 1}, 0.0, 0.0},
      {{1, 0, 0}, {1, -1e-9, 0}, {0, 0, 1}, 1e-9, Oda2PI - 1e-9},
      {{1, 1, 0}, {1, 1, std::sqrt(2.0)}, {1, -1, 0}, OdaPI4, OdaPI4},
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.0, 0.0},
  };
  for (const AngleCase& c : cases)
  {
    EXPECT_NEAR(c.a.angleTo(c.b), c.plain, 1e-12);
    const double r = c.a.angleTo(c.b, c.ref);
    EXPECT_NEAR(r, c.referenced, 1e-12);
    EXPECT_GE(r, 0.0);
    // The upper end is excluded, so equal directions must give 0 and not a full turn.
    EXPECT_LT(r, Oda2PI);
  }
}

TEST(OdGeVector3dTest, DirectionRelations)
{
  // The length of 3 shows that the relations depend on direction alone.
  const OdGeVector3d x(3, 0, 0);
  EXPECT_TRUE(x.isParallelTo({-1, 0, 0}));
  EXPECT_TRUE(x.isCodirectionalTo({1, 0, 0}));
  EXPECT_FALSE(x.isCodirectionalTo({-1, 0, 0}));
  EXPECT_TRUE(x.isPerpendicularTo({0, 0, 2}));
  EXPECT_FALSE(x.isParallelTo({1, 1e-6, 0}));
  // A zero vector has no direction: it relates to nothing.
  EXPECT_FALSE(OdGeVector3d::kIdentity.isParallelTo(x));
  EXPECT_FALSE(OdGeVector3d::kIdentity.isPerpendicularTo(x));
  EXPECT_TRUE(OdGeVector3d(1e-12, 0, 0).isZeroLength());
  EXPECT_TRUE(x.crossProduct(OdGeVector3d::kYAxis).isEqualTo({0, 0, 3}));
  EXPECT_DOUBLE_EQ(x.dotProduct({2, 5, 7}), 6.0);
}

TEST(OdGeVector3dTest, NormalizeOfZeroVectorReportsAndKeepsIt)
{
  OdGe::ErrorCondition flag = OdGe::kOk;
  OdGeVector3d v(0, 0, 0);
  // The flag is the only sign of failure here: the vector stays zero and nothing is thrown. A
  // later success has to set the flag back to kOk, as the second call checks.
  v.normalize(OdGeContext::gTol, flag);
  EXPECT_EQ(flag, OdGe::k0This);
  EXPECT_EQ(v.x, 0.0);
  EXPECT_FALSE(std::isnan(OdGeVector3d(0, 0, 0).normal().x));
  OdGeVector3d w(0, 3, 4);
  w.normalize(OdGeContext::gTol, flag);
  EXPECT_EQ(flag, OdGe::kOk);
  EXPECT_TRUE(w.isEqualTo({0, 0.6, 0.8}));
}

TEST(OdGeVector3dTest, PerpVectorIsPerpendicularAndKeepsLength)
{
  // The table has vectors on, near and far from the Z axis, since the choice of the perpendicular
  // changes close to that axis.
  const OdGeVector3d cases[] = {{0, 0, 1}, {0, 0, -2}, {1, 0, 0}, {0.001, 0.001, 1}, {1, 2, 3}, {-5, 0.5, 0}};
  for (const OdGeVector3d& v : cases)
  {
    const OdGeVector3d p = v.perpVector();
    EXPECT_NEAR(p.dotProduct(v), 0.0, 1e-12);
    EXPECT_NEAR(p.length(), v.length(), 1e-12);
  }
  // Near the Z axis the first axis of the plane is X (the arbitrary axis choice).
  EXPECT_TRUE(OdGeVector3d::kZAxis.perpVector().isEqualTo(OdGeVector3d::kXAxis));
  EXPECT_TRUE(OdGeVector3d::kIdentity.perpVector().isZeroLength());
}

TEST(OdGeVector3dTest, RotateProjectAndMirror)
{
  OdGeVector3d v(1, 0, 0);
  v.rotateBy(OdaPI2, OdGeVector3d::kZAxis);
  EXPECT_TRUE(v.isEqualTo({0, 1, 0}));
  // The normal of length 5 must not scale the result; only the component along it is removed.
  EXPECT_TRUE(OdGeVector3d(1, 2, 3).orthoProject(OdGeVector3d(0, 0, 5)).isEqualTo({1, 2, 0}));
  EXPECT_TRUE(OdGeVector3d(1, 2, 3).mirror(OdGeVector3d(0, 2, 0)).isEqualTo({1, -2, 3}));
  EXPECT_THROW(v.rotateBy(1.0, OdGeVector3d::kIdentity), OdError);
}

TEST(OdGePoint3dTest, ArithmeticAndTransforms)
{
  const OdGePoint3d p(1, 2, 3);
  const OdGeVector3d d = OdGePoint3d(4, 6, 3) - p;
  EXPECT_DOUBLE_EQ(d.length(), 5.0);
  EXPECT_DOUBLE_EQ(p.distanceTo({4, 6, 3}), 5.0);
  EXPECT_TRUE((p + d).isEqualTo({4, 6, 3}));
  // These two lines bracket the default point tolerance between 1e-11 and 1e-9.
  EXPECT_TRUE(p.isEqualTo({1, 2, 3 + 1e-11}));
  EXPECT_FALSE(p.isEqualTo({1, 2, 3 + 1e-9}));
  EXPECT_TRUE(p.isEqualTo({1, 2, 3.001}, OdGeTol(0.01)));

  OdGePoint3d r(2, 0, 5);
  r.rotateBy(OdaPI, OdGeVector3d::kZAxis, OdGePoint3d(1, 0, 0));
  EXPECT_TRUE(r.isEqualTo({0, 0, 5}));
  EXPECT_TRUE(OdGePoint3d(3, 3, 3).scaleBy(2.0, OdGePoint3d(1, 1, 1)).isEqualTo({5, 5, 5}));

  const OdGePlane plane(OdGePoint3d(0, 0, 2), OdGeVector3d::kZAxis);
  EXPECT_TRUE(p.orthoProject(plane).isEqualTo({1, 2, 2}));
  // From z = 3 down to z = 2 takes one step back along (1, 0, 1), which also moves x from 1 to 0.
  EXPECT_TRUE(p.project(plane, OdGeVector3d(1, 0, 1)).isEqualTo({0, 2, 2}));
  // No projection along a direction in the plane: the point stays.
  EXPECT_TRUE(p.project(plane, OdGeVector3d(1, 0, 0)).isEqualTo(p));
  EXPECT_TRUE(OdGePoint3d(1, 2, 5).mirror(plane).isEqualTo({1, 2, -1}));
}

TEST(OdGeVector2dTest, AnglesAndRotation)
{
  EXPECT_NEAR(OdGeVector2d(0, -1).angle(), 3 * OdaPI2, kEps);
  EXPECT_NEAR(OdGeVector2d(1, 0).angleTo({0, 1}), OdaPI2, kEps);
  // angleTo is signed in 2D, negative for a clockwise turn, whereas angle() above gives the same
  // direction as 3pi/2.
  EXPECT_NEAR(OdGeVector2d(1, 0).angleTo({0, -1}), -OdaPI2, kEps);
  EXPECT_TRUE(OdGeVector2d(2, 0).perpVector().isEqualTo({0, 2}));
  OdGePoint2d p(2, 1);
  p.rotateBy(OdaPI2, OdGePoint2d(1, 1));
  EXPECT_TRUE(p.isEqualTo({1, 2}));
  // The mirror line y = x swaps the coordinates.
  p.mirror(OdGePoint2d(0, 0), OdGeVector2d(1, 1));
  EXPECT_TRUE(p.isEqualTo({2, 1}));
  EXPECT_TRUE(OdGeVector2d(1, 1).isParallelTo({-2, -2}));
  EXPECT_FALSE(OdGeVector2d(0, 0).isParallelTo({1, 0}));
}
}
