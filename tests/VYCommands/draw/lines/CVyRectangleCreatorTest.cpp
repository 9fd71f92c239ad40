/*
 * Checks the geometry behind the rectangle command without a session or a drawing. A command
 * record with its input mode and picked points goes into ComputeOutline, which gives back vertices
 * with bulges in the coordinates of a plane, and the elevation apart from them. The other tests
 * cover the static helpers that turn typed dimensions, an area or two picked points into the
 * values such a record needs. Helpers that can fail report it by their return value and leave the
 * output number untouched.
 */
#include "CVyRectangleCreator.h"

#include "OdGe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
struct XYB
{
  double x, y, bulge;
};

const OdGePlane kWorld(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
// The coordinate system turned a quarter turn about the world Z axis.
const OdGePlane kTurned(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
// A bulge is the tangent of a quarter of the arc's angle, so a quarter circle has tan(90/4
// degrees), about 0.414.
const double kQuarterBulge = std::tan(OdaPI / 8.0);

// Fills the points of a record and leaves the other fields at their defaults. The first point also
// serves as the centre, so that the centre modes can use the same helper.
RECTANG_COMMAND_DATA record(int mode, OdGePoint3d first, OdGePoint3d second, OdGePoint3d third)
{
  RECTANG_COMMAND_DATA data;
  data.mode = mode;
  data.firstPoint = first;
  data.secondPoint = second;
  data.thirdPoint = third;
  data.centerPoint = first;
  return data;
}

void expectOutline(const std::vector<XYB>& expected, const RECTANG_COMMAND_DATA& data,
                   const OdGePlane& plane = kWorld)
{
  std::vector<VyRectangleVertex> outline;
  double elevation = 0.0;
  ASSERT_TRUE(CVyRectangleCreator::ComputeOutline(data, plane, outline, elevation));
  ASSERT_EQ(expected.size(), outline.size());
  for (size_t i = 0; i < expected.size(); ++i)
  {
    EXPECT_NEAR(expected[i].x, outline[i].point.x, 1e-9) << "vertex " << i;
    EXPECT_NEAR(expected[i].y, outline[i].point.y, 1e-9) << "vertex " << i;
    EXPECT_NEAR(expected[i].bulge, outline[i].bulge, 1e-9) << "vertex " << i;
  }
}

TEST(CVyRectangleCreatorTest, CornersOfEachInputMode)
{
  using D = RECTANG_COMMAND_DATA;
  struct Case
  {
    const char* what;
    RECTANG_COMMAND_DATA data;
    std::vector<XYB> corners;
  };
  // Turned by 90 degrees, the sides run along (0,1) and (-1,0). The diagonal to (-2,3) then splits
  // into 3 along the first side and 2 along the second, which puts the second corner at (0,3).
  RECTANG_COMMAND_DATA turned = record(D::kCorner, {0, 0, 0}, {}, {-2, 3, 0});
  turned.rotation = OdaPI2;
  // The point (0,2) is the middle of a side and gives half of one dimension, 2. From (3,1) the
  // distance off that axis counts, 3, and its 1 along the axis is ignored.
  RECTANG_COMMAND_DATA threePointCenter = record(D::kThreePointCenter, {0, 0, 0}, {0, 2, 0}, {3, 1, 0});
  // In centre mode the opposite corner is the mirror image: 2 * (1,1) - (3,2) = (-1,0). With three
  // corners the third point gives just its distance from the first side, so (5,3) yields (4,3) and
  // (0,3). The parallelogram keeps the slant instead: its last corner is (5,2) - (4,0) = (1,2).
  const Case cases[] = {
      {"two corners", record(D::kCorner, {0, 0, 0}, {}, {3, 2, 0}), {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}, {0, 2, 0}}},
      {"two corners, turned", turned, {{0, 0, 0}, {0, 3, 0}, {-2, 3, 0}, {-2, 0, 0}}},
      {"centre and corner", record(D::kCenter, {1, 1, 0}, {}, {3, 2, 0}),
       {{-1, 0, 0}, {3, 0, 0}, {3, 2, 0}, {-1, 2, 0}}},
      {"three corners", record(D::kThreeCorners, {0, 0, 0}, {4, 0, 0}, {5, 3, 0}),
       {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}},
      {"centre, middle of a side, corner", threePointCenter, {{3, 2, 0}, {3, -2, 0}, {-3, -2, 0}, {-3, 2, 0}}},
      {"parallelogram", record(D::kParallelogram, {0, 0, 0}, {4, 0, 0}, {5, 2, 0}),
       {{0, 0, 0}, {4, 0, 0}, {5, 2, 0}, {1, 2, 0}}},
  };
  for (const Case& k : cases)
  {
    SCOPED_TRACE(k.what);
    expectOutline(k.corners, k.data);
  }
}

TEST(CVyRectangleCreatorTest, ElevationPutsTheShapeAtItsHeight)
{
  RECTANG_COMMAND_DATA data = record(RECTANG_COMMAND_DATA::kCorner, {0, 0, 2}, {}, {3, 2, 7});
  std::vector<VyRectangleVertex> outline;
  double elevation = 0.0;
  ASSERT_TRUE(CVyRectangleCreator::ComputeOutline(data, kWorld, outline, elevation));
  EXPECT_DOUBLE_EQ(2.0, elevation) << "the height of the first corner";
  // An elevation set in the record replaces the height of the first corner and is not added to it:
  // the result is 5, not 7.
  data.elevation = 5.0;
  ASSERT_TRUE(CVyRectangleCreator::ComputeOutline(data, kWorld, outline, elevation));
  EXPECT_DOUBLE_EQ(5.0, elevation);
}

TEST(CVyRectangleCreatorTest, FilletsAndChamfersWhereTheyFit)
{
  RECTANG_COMMAND_DATA data = record(RECTANG_COMMAND_DATA::kCorner, {0, 0, 0}, {}, {4, 2, 0});
  data.filletRadius = 1.0;
  // A radius fits while two of them are no longer than the shorter side, here 2. Radius 1 just
  // fits and the outline drops to six vertices, radius 0.5 gives eight, and radius 1.5 would need
  // 3, so the four corners stay sharp.
  const double b = kQuarterBulge;
  // The fillets meet on the short sides, which leaves no straight piece there.
  expectOutline({{0, 1, b}, {1, 0, 0}, {3, 0, b}, {4, 1, b}, {3, 2, 0}, {1, 2, b}}, data);
  data.filletRadius = 0.5;
  expectOutline({{0, 0.5, b}, {0.5, 0, 0}, {3.5, 0, b}, {4, 0.5, 0}, {4, 1.5, b}, {3.5, 2, 0}, {0.5, 2, b},
                 {0, 1.5, 0}},
                data);
  data.filletRadius = 1.5;
  expectOutline({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}}, data);

  // The radius is cleared before the chamfers are tried. The first distance is cut from the side
  // that arrives at a corner and the second from the side that leaves it: at (0,0) that gives
  // (0,1) and then (0.5,0).
  data.filletRadius = 0.0;
  data.firstChamfer = 1.0;
  data.secondChamfer = 0.5;
  expectOutline({{0, 1, 0}, {0.5, 0, 0}, {3, 0, 0}, {4, 0.5, 0}, {4, 1, 0}, {3.5, 2, 0}, {1, 2, 0}, {0, 1.5, 0}},
                data);

  // Drawn the other way round, the corners turn right and the arcs bulge the other way.
  data = record(RECTANG_COMMAND_DATA::kCorner, {0, 0, 0}, {}, {4, -2, 0});
  data.filletRadius = 0.5;
  std::vector<VyRectangleVertex> outline;
  double elevation = 0.0;
  ASSERT_TRUE(CVyRectangleCreator::ComputeOutline(data, kWorld, outline, elevation));
  EXPECT_NEAR(-b, outline[0].bulge, 1e-9);
}

TEST(CVyRectangleCreatorTest, ParallelogramKeepsSharpCorners)
{
  RECTANG_COMMAND_DATA data = record(RECTANG_COMMAND_DATA::kParallelogram, {0, 0, 0}, {4, 0, 0}, {5, 2, 0});
  data.filletRadius = 0.5;
  expectOutline({{0, 0, 0}, {4, 0, 0}, {5, 2, 0}, {1, 2, 0}}, data);
}

TEST(CVyRectangleCreatorTest, NoShapeFromAnInfiniteCorner)
{
  RECTANG_COMMAND_DATA data = record(RECTANG_COMMAND_DATA::kCorner, {0, 0, 0}, {}, {0, 0, 0});
  // Dividing by zero gives infinity in floating point, so the corner is not a finite point. No
  // outline may be built from it.
  data.thirdPoint = CVyRectangleCreator::CornerFromDimensions(data.firstPoint, 100.0 / 0.0, 0.0, 0.0, kWorld);
  std::vector<VyRectangleVertex> outline;
  double elevation = 0.0;
  EXPECT_FALSE(CVyRectangleCreator::ComputeOutline(data, kWorld, outline, elevation));
  EXPECT_TRUE(outline.empty());
}

TEST(CVyRectangleCreatorTest, OtherSideFromTheAreaRefusesAZeroSide)
{
  double other = 7.0;
  ASSERT_TRUE(CVyRectangleCreator::OtherSideFromArea(100.0, 20.0, other));
  EXPECT_DOUBLE_EQ(5.0, other);
  ASSERT_TRUE(CVyRectangleCreator::OtherSideFromArea(60.0, -4.0, other));
  // The sign of the given side carries over: 60 / -4 = -15, so the rectangle can open to the
  // negative side.
  EXPECT_DOUBLE_EQ(-15.0, other);
  other = 7.0;
  EXPECT_FALSE(CVyRectangleCreator::OtherSideFromArea(100.0, 0.0, other));
  // The quotient is beyond the range of a double. It is refused like the zero side, and the old
  // value 7 survives both calls.
  EXPECT_FALSE(CVyRectangleCreator::OtherSideFromArea(1e308, 1e-308, other));
  EXPECT_EQ(7.0, other);
}

TEST(CVyRectangleCreatorTest, CornerFromDimensionsAndRotation)
{
  struct Case
  {
    double horizontal, vertical, rotation;
    const OdGePlane* plane;
    OdGePoint3d corner;
  };
  // Corners are listed as offsets from the first corner (1,1), which is why 1 is added in the
  // checks. Turning by 90 degrees sends 30 along +y and 10 along -x, giving (-10,30). The turned
  // plane with no rotation gives the same, since the angle is measured from the plane's own x
  // axis.
  const Case cases[] = {
      {20, 5, 0, &kWorld, {20, 5, 0}},
      {-15, -4, 0, &kWorld, {-15, -4, 0}},
      {30, 10, OdaPI2, &kWorld, {-10, 30, 0}},
      {30, 10, 0, &kTurned, {-10, 30, 0}},
  };
  for (const Case& k : cases)
  {
    const OdGePoint3d c = CVyRectangleCreator::CornerFromDimensions({1, 1, 0}, k.horizontal, k.vertical, k.rotation,
                                                                    *k.plane);
    EXPECT_NEAR(k.corner.x + 1, c.x, 1e-9);
    EXPECT_NEAR(k.corner.y + 1, c.y, 1e-9);
  }
}

TEST(CVyRectangleCreatorTest, RotationFromTwoPickedPointsRunsFromTheFirstToTheSecond)
{
  struct Case
  {
    OdGePoint3d first, second;
    const OdGePlane* plane;
    double rotation;
  };
  // Angles come out from 0 up to a full turn, so pointing from (1,1) back to the origin is 225
  // degrees rather than -135. A difference in height is ignored, as in the third case. World x is
  // the negative y of the turned plane, hence 270 degrees.
  const Case cases[] = {
      {{0, 0, 0}, {1, 1, 0}, &kWorld, OdaPI4},
      {{1, 1, 0}, {0, 0, 0}, &kWorld, 5 * OdaPI4},
      {{2, 2, 0}, {2, 5, 3}, &kWorld, OdaPI2},
      {{0, 0, 0}, {0, 1, 0}, &kTurned, 0.0},
      {{0, 0, 0}, {1, 0, 0}, &kTurned, 3 * OdaPI2},
  };
  for (const Case& k : cases)
  {
    double rotation = -1.0;
    ASSERT_TRUE(CVyRectangleCreator::RotationFromPoints(k.first, k.second, *k.plane, rotation));
    EXPECT_NEAR(k.rotation, rotation, 1e-9);
  }
  double kept = 0.25;
  // The two points differ in height alone, so they have no direction in the plane. The call fails
  // and the previous rotation stays.
  EXPECT_FALSE(CVyRectangleCreator::RotationFromPoints({3, 3, 0}, {3, 3, 8}, kWorld, kept));
  EXPECT_EQ(0.25, kept);
}
} // namespace
