/*
 * Checks the corner lists of regular polygons for each way of giving one: an edge, a picked corner
 * or side middle, a typed radius, or a side by two corners. The functions are called directly and
 * keep no state between calls. Order matters as much as position, so the expected lists are
 * compared index by index. Further tests cover the snap angle, large numbers of sides and a side
 * of no length.
 */
#include "VyRegularPolygon.h"

#include "OdGe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using namespace VyRegularPolygon;

struct XY
{
  double x, y;
};

void expectCorners(const std::vector<XY>& expected, const OdGePoint3dArray& actual)
{
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i)
  {
    EXPECT_NEAR(expected[i].x, actual[i].x, 1e-9) << "corner " << i;
    EXPECT_NEAR(expected[i].y, actual[i].y, 1e-9) << "corner " << i;
  }
}

// Lifts the 2D corners into 3D so that both kinds of list go through the same comparison, which
// looks at x and y alone.
void expectCorners(const std::vector<XY>& expected, const OdGePoint2dArray& actual)
{
  OdGePoint3dArray lifted;
  for (const OdGePoint2d& p : actual)
    lifted.push_back(p.convert3d());
  expectCorners(expected, lifted);
}

// The coordinate of a corner at distance 1 from the centre on a diagonal, for the typed squares.
const double r = std::sqrt(0.5);
// Half the side of a hexagon whose sides lie 2 from its centre. Its corners are twice that, about
// 2.309, from the centre, which gives the rows with 2 * t6.
const double t6 = 2.0 * std::tan(OdaPI / 6.0); // 1.1547...

TEST(VyRegularPolygonTest, CornersOfEachRoadInComputedOrder)
{
  const OdGePoint3d o(0, 0, 0);
  struct Case
  {
    const char* road;
    OdGePoint3dArray corners;
    std::vector<XY> expected;
  };
  // The starting corner and the turning sense differ from one function to the next. The edge runs
  // counterclockwise from its second point and ends on its first, while the picked corner starts
  // at the pick and runs clockwise.
  const Case cases[] = {
      {"edge", EdgeVertices(o, {1, 0, 0}, 4), {{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
      {"picked corner", CornerVertices(o, {1, 0, 0}, 4), {{1, 0}, {0, -1}, {-1, 0}, {0, 1}}},
      {"picked side", SideVertices(o, {1, 0, 0}, 4), {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}}},
      {"picked side, hexagon", SideVertices(o, {2, 0, 0}, 6),
       {{2, -t6}, {0, -2 * t6}, {-2, -t6}, {-2, t6}, {0, 2 * t6}, {2, t6}}},
      {"typed corner", TypedCornerVertices(o, 1, 4, 0), {{-r, -r}, {-r, r}, {r, r}, {r, -r}}},
      {"typed side", TypedSideVertices(o, 1, 4, 0), {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}},
      {"typed corner about a centre", TypedCornerVertices({5, 5, 0}, 1, 4, 0),
       {{5 - r, 5 - r}, {5 - r, 5 + r}, {5 + r, 5 + r}, {5 + r, 5 - r}}},
  };
  for (const Case& k : cases)
  {
    SCOPED_TRACE(k.road);
    expectCorners(k.expected, k.corners);
  }
}

TEST(VyRegularPolygonTest, SnapAngleTurnsTypedRadiiOnly)
{
  const double a = OdaToRadian(30.0);
  const OdGePoint3dArray plain = TypedCornerVertices({0, 0, 0}, 2, 5, 0);
  const OdGePoint3dArray turned = TypedCornerVertices({0, 0, 0}, 2, 5, a);
  for (size_t i = 0; i < plain.size(); ++i)
  {
    // The plain corner turned by a about the origin, written out; each turned corner must keep its
    // index.
    EXPECT_NEAR(plain[i].x * std::cos(a) - plain[i].y * std::sin(a), turned[i].x, 1e-9);
    EXPECT_NEAR(plain[i].x * std::sin(a) + plain[i].y * std::cos(a), turned[i].y, 1e-9);
  }
  const OdGePoint3dArray side = TypedSideVertices({0, 0, 0}, 1, 4, OdaPI2);
  // A quarter turn takes (x, y) to (-y, x), so the unturned first corner (-1, 1) becomes (-1, -1).
  // The square looks the same, but the list starts elsewhere.
  expectCorners({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, side);
}

TEST(VyRegularPolygonTest, EverySideHasTheSameLength)
{
  for (int n : {3, 7, 1024})
  {
    // The edge spans 3 by 4, so each side is 5 long. With 1024 sides the polygon is about 1630
    // across, where rounding weighs more, hence the tolerance of 1e-6.
    const OdGePoint3dArray corners = EdgeVertices({2, 3, 0}, {5, 7, 0}, n);
    for (int i = 0; i < n; ++i)
      EXPECT_NEAR(5.0, corners[i].distanceTo(corners[(i + 1) % n]), 1e-6) << n << " sides, side " << i;
    EXPECT_NEAR(2.0, corners.back().x, 1e-6) << "the last corner comes back to the start";
    EXPECT_NEAR(3.0, corners.back().y, 1e-6);
  }
}

TEST(VyRegularPolygonTest, PolygonOnASideGivenByTwoCorners)
{
  expectCorners({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, SideCornerVertices({0, 0}, {1, 0}, 4));
  const double h = std::sqrt(3.0);
  expectCorners({{0, 0}, {2, 0}, {3, h}, {2, 2 * h}, {0, 2 * h}, {-1, h}}, SideCornerVertices({0, 0}, {2, 0}, 6));
  // The polygon lies to the left of the direction from the first corner to the second, so a side
  // drawn towards negative x puts it below.
  expectCorners({{0, 0}, {-10, 0}, {-10, -10}, {0, -10}}, SideCornerVertices({0, 0}, {-10, 0}, 4));
  // A side of no length still gives one corner per side, all on the same point, rather than an
  // empty list.
  expectCorners({{3, 4}, {3, 4}, {3, 4}}, SideCornerVertices({3, 4}, {3, 4}, 3));
}
} // namespace
