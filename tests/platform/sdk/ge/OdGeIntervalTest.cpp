// Interval arithmetic with the tolerance of 1e-12, on the cases the multiline break model meets.
#include "OdGeInterval.h"

#include <gtest/gtest.h>

namespace
{
// Only the lower bound is set, so the interval runs upwards without limit; the merge with
// from(7.0) below relies on that open end.
OdGeInterval from(double lower)
{
  OdGeInterval i(1e-12);
  i.setLower(lower);
  return i;
}
OdGeInterval upTo(double upper)
{
  OdGeInterval i(1e-12);
  i.setUpper(upper);
  return i;
}
} // namespace

TEST(OdGeIntervalTest, MergeSubtractAndMeet)
{
  OdGeInterval merged;
  OdGeInterval(2.0, 6.0, 1e-12).getMerge(OdGeInterval(5.0, 10.0, 1e-12), merged);
  EXPECT_EQ(OdGeInterval(2.0, 10.0, 1e-12), merged);
  // [7, inf) and [0, 3] do not overlap, yet merging gives one interval that also covers the gap
  // from 3 to 7.
  from(7.0).getMerge(OdGeInterval(0.0, 3.0, 1e-12), merged);
  EXPECT_TRUE(merged.isBoundedBelow());
  EXPECT_FALSE(merged.isBoundedAbove());
  EXPECT_DOUBLE_EQ(0.0, merged.lowerBound());

  OdGeInterval left, right;
  // The return value counts the pieces that remain: 2 when the cut lies inside, 0 when it covers
  // everything. A single remaining piece is delivered in left.
  EXPECT_EQ(2, OdGeInterval(0.0, 10.0, 1e-12).subtract(OdGeInterval(3.0, 5.0, 1e-12), left, right));
  EXPECT_EQ(OdGeInterval(0.0, 3.0, 1e-12), left);
  EXPECT_EQ(OdGeInterval(5.0, 10.0, 1e-12), right);
  EXPECT_EQ(0, OdGeInterval(0.0, 10.0, 1e-12).subtract(OdGeInterval(0.0, 10.0, 1e-12), left, right));
  EXPECT_EQ(1, OdGeInterval(0.0, 10.0, 1e-12).subtract(from(4.0), left, right));
  EXPECT_EQ(OdGeInterval(0.0, 4.0, 1e-12), left);
  EXPECT_EQ(1, OdGeInterval(0.0, 10.0, 1e-12).subtract(OdGeInterval(10.0, 12.0, 1e-12), left, right))
    << "a cut that only touches leaves the chunk";
  EXPECT_EQ(OdGeInterval(0.0, 10.0, 1e-12), left);

  // Touching intervals meet; apart by more than the tolerance they do not.
  EXPECT_FALSE(OdGeInterval(0.0, 3.0, 1e-12).isDisjoint(OdGeInterval(3.0, 5.0, 1e-12)));
  // The gap of 1e-9 is a thousand times the tolerance, while the overshoot of 1e-13 in the next
  // check stays within it.
  EXPECT_TRUE(OdGeInterval(0.0, 3.0, 1e-12).isDisjoint(OdGeInterval(3.0 + 1e-9, 5.0, 1e-12)));
  EXPECT_TRUE(OdGeInterval(3.0, 5.0, 1e-12).contains(5.0 + 1e-13));
  EXPECT_FALSE(OdGeInterval(3.0, 5.0, 1e-12).contains(5.0 + 1e-9));
  OdGeInterval common;
  ASSERT_TRUE(upTo(10.0).intersectWith(from(-2.0), common));
  EXPECT_EQ(OdGeInterval(-2.0, 10.0, 1e-12), common);
  EXPECT_FALSE(OdGeInterval(12.0, 15.0, 1e-12).intersectWith(OdGeInterval(0.0, 10.0, 1e-12), common));
}
