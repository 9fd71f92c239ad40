/*
 * Checks two VyLineRules calculations against values worked out by hand. LastAngle runs over a
 * table of segments, each paired with the matrix that takes world points into the plane of
 * measurement. ParamAtLength gets a parameter range, the whole length and the wanted length, and
 * answers through its last argument as well as its return value.
 */
#include "VyLineRules.h"

#include "OdGe.h"
#include "OdGeVector3d.h"

#include <gtest/gtest.h>

namespace
{
TEST(VyLineRulesTest, LastAngleIsTheAngleOfTheProjectionInThePlane)
{
  const OdGeMatrix3d world = OdGeMatrix3d::kIdentity;
  // The coordinate system turned a quarter turn about the world Z axis.
  const OdGeMatrix3d turned = OdGeMatrix3d::rotation(-OdaPI2, OdGeVector3d::kZAxis);
  struct Case
  {
    const char* what;
    const OdGeMatrix3d* toPlane;
    OdGePoint3d start, end;
    double angle;
  };
  // Ends at clearly different heights give 0, although the projection of (1,1,2) alone would run
  // at 45 degrees. A height difference of 1e-11 still counts as flat.
  const Case cases[] = {
      {"along x", &world, {0, 0, 0}, {5, 0, 0}, 0.0},
      {"up the page", &world, {1, 1, 0}, {1, 4, 0}, OdaPI2},
      {"back and down", &world, {0, 0, 0}, {-1, -1, 0}, 5 * OdaPI4},
      {"in a plane at height", &world, {0, 0, 7}, {0, -2, 7}, 3 * OdaPI2},
      {"in a turned plane", &turned, {0, 0, 0}, {0, 3, 0}, 0.0},
      {"rising out of the plane", &world, {0, 0, 0}, {1, 1, 2}, 0.0},
      {"falling out of the plane", &world, {0, 0, 2}, {1, 1, 0}, 0.0},
      {"within the height tolerance", &world, {0, 0, 0}, {0, 1, 1e-11}, OdaPI2},
      {"no length", &world, {2, 2, 0}, {2, 2, 0}, 0.0},
  };
  for (const Case& k : cases)
    EXPECT_NEAR(k.angle, VyLineRules::LastAngle(*k.toPlane, k.start, k.end), 1e-12) << k.what;
}

TEST(VyLineRulesTest, ParamAtLengthMapsLengthOntoTheParameterRange)
{
  double param = -1.0;
  // Length 5 on a curve of length 1 gives parameter 5: the mapping runs on past the end instead of
  // being clamped.
  ASSERT_TRUE(VyLineRules::ParamAtLength(0.0, 1.0, 1.0, 5.0, param));
  EXPECT_DOUBLE_EQ(5.0, param);
  ASSERT_TRUE(VyLineRules::ParamAtLength(0.0, OdaPI2, 2.0 * OdaPI2, 0.0, param)) << "a quarter arc of radius 2";
  EXPECT_DOUBLE_EQ(0.0, param);
  ASSERT_TRUE(VyLineRules::ParamAtLength(0.0, OdaPI2, 2.0 * OdaPI2, OdaPI2, param));
  EXPECT_DOUBLE_EQ(OdaPI4, param);
  // A marker value, so that the last check can tell an untouched output from one that was reset on
  // failure.
  param = 42.0;
  EXPECT_FALSE(VyLineRules::ParamAtLength(3.0, 3.0, 0.0, 5.0, param)) << "a curve of no length";
  EXPECT_EQ(42.0, param);
}
} // namespace
