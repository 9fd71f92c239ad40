/*
 * Checks the geometry helpers that place a solid and measure a height. A coordinate system is
 * built from two points and a normal, then taken apart again and compared axis by axis. Heights
 * are read against a plane matrix and a view whose direction decides how a point off the axis
 * counts.
 */
#include "CVyView.h"
#include "VyCommandUtils.h"

#include <gtest/gtest.h>

namespace
{
void expectAxes(const OdGeMatrix3d& m, const OdGePoint3d& o, const OdGeVector3d& x, const OdGeVector3d& y,
                const OdGeVector3d& z)
{
  OdGePoint3d origin;
  OdGeVector3d xa, ya, za;
  m.getCoordSystem(origin, xa, ya, za);
  EXPECT_TRUE(origin.isEqualTo(o)) << origin.x << "," << origin.y << "," << origin.z;
  EXPECT_TRUE(xa.isEqualTo(x)) << xa.x << "," << xa.y << "," << xa.z;
  EXPECT_TRUE(ya.isEqualTo(y)) << ya.x << "," << ya.y << "," << ya.z;
  EXPECT_TRUE(za.isEqualTo(z)) << za.x << "," << za.y << "," << za.z;
}
} // namespace

TEST(SolidTransform, ZRunsFromTheFirstPointTowardsTheSecond)
{
  const OdGePoint3d p1(0, 0, 0), p2(0, 0, 10);
  // The last argument chooses the origin: false puts it halfway, here (0,0,5), and true puts it on
  // the first point. The normal becomes the X axis.
  expectAxes(VyCommandUtils::getSolidTransform(p1, p2, OdGeVector3d(1, 0, 0), false), OdGePoint3d(0, 0, 5),
             OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1));
  // A normal of length 3 still has to give an X axis of length 1, because the expected axes are
  // unit vectors.
  expectAxes(VyCommandUtils::getSolidTransform(p1, p2, OdGeVector3d(3, 0, 0), true), p1, OdGeVector3d(1, 0, 0),
             OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1));
}

TEST(SolidTransform, DegenerateInputGivesATranslationNotNaN)
{
  struct Case
  {
    OdGePoint3d p1, p2;
    OdGeVector3d normal;
  };
  const Case cases[] = {
    {OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 3), OdGeVector3d(1, 0, 0)}, // coincident points
    {OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 9), OdGeVector3d()},        // zero normal
    {OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 9), OdGeVector3d(0, 0, 4)}, // normal along the axis
  };
  // In each case no frame can be derived, so the world axes are expected, moved to the first
  // point.
  for (const Case& c : cases)
  {
    const OdGeMatrix3d m = VyCommandUtils::getSolidTransform(c.p1, c.p2, c.normal, true);
    expectAxes(m, c.p1, OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1));
  }
}

TEST(Height, FaceOnIsTheDistanceFromTheOriginSignedBySide)
{
  OdGeMatrix3d plane;
  plane.setCoordSystem(OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1));
  CVyView plan;
  // The offset from the plane's origin is (3,4,0), hence the 5.
  EXPECT_DOUBLE_EQ(VyCommandUtils::getHeight(plane, OdGePoint3d(4, 5, 0), &plan), 5.0); // in the plane: never negative
  EXPECT_DOUBLE_EQ(VyCommandUtils::getHeight(plane, OdGePoint3d(1, 1, 2), &plan), 2.0);
  EXPECT_DOUBLE_EQ(VyCommandUtils::getHeight(plane, OdGePoint3d(1, 1, -2), &plan), -2.0);
  // Without a view the result equals the face-on one.
  EXPECT_DOUBLE_EQ(VyCommandUtils::getHeight(plane, OdGePoint3d(4, 5, 0), nullptr), 5.0);
}

TEST(Height, ATiltedViewMeasuresAlongTheLineOfSight)
{
  OdGeMatrix3d plane; // the world XY plane
  CVyView side;
  ASSERT_TRUE(side.SetViewDirection(OdGeVector3d(0, -1, 1)));
  // A zero direction is refused, and the heights below still follow the direction set before it.
  EXPECT_FALSE(side.SetViewDirection(OdGeVector3d()));
  // Straight above the origin: its own height. Below the plane but seen in front of it: where
  // the line of sight puts it. Behind the origin on the plane: below it on screen, negative.
  EXPECT_NEAR(VyCommandUtils::getHeight(plane, OdGePoint3d(0, 0, 3), &side), 3.0, 1e-12);
  // Sliding (0,2,-1) by twice the view direction (0,-1,1) reaches (0,0,1), so the height is 1.
  EXPECT_NEAR(VyCommandUtils::getHeight(plane, OdGePoint3d(0, 2, -1), &side), 1.0, 1e-12);
  EXPECT_NEAR(VyCommandUtils::getHeight(plane, OdGePoint3d(0, -4, 0), &side), -4.0, 1e-12);
}
