/*
 * Checks how rays and construction lines are cut at parameters, and how curves report their
 * planarity. Each split result is turned into a short string, so one comparison covers the kind,
 * order and ends of the pieces.
 */
#include "OdDbLine.h"
#include "OdDbCircle.h"
#include "OdDbRay.h"
#include "OdGePlane.h"

#include <gtest/gtest.h>

namespace
{
// The base is at x = 1 and the direction is a unit vector along x, so parameter t lies at x = 1 +
// t.
OdDbRayPtr rayOf(bool xline)
{
  OdDbRayPtr ray = xline ? OdDbRayPtr(OdDbXline::createObject()) : OdDbRay::createObject();
  ray->setBasePoint(OdGePoint3d(1, 0, 0));
  ray->setUnitDir(OdGeVector3d(1, 0, 0));
  return ray;
}

// "L(a,b)" for a line, "R(base,dx)" for a ray, x coordinates only.
std::string describe(const OdRxObjectPtrArray& pieces)
{
  std::string text;
  for (const OdRxObjectPtr& piece : pieces)
  {
    if (OdDbLine* line = OdDbLine::cast(piece.get()).get())
      text += "L(" + std::to_string(int(line->startPoint().x)) + "," + std::to_string(int(line->endPoint().x)) + ")";
    else if (OdDbRay* ray = OdDbRay::cast(piece.get()).get())
      text += "R(" + std::to_string(int(ray->basePoint().x)) + "," + std::to_string(int(ray->unitDir().x)) + ")";
  }
  return text;
}
} // namespace

TEST(OdDbRaySplitTest, LinesForFiniteStretchesRaysForTheRest)
{
  struct Case
  {
    const char* name;
    bool xline;
    OdGeDoubleArray params;
    const char* pieces;
  };
  // Cuts are applied in rising order: 6 and 2 become x = 7 and 3, with the nearer piece first. A
  // cut at the base would give a line of no length and is dropped. A construction line is open
  // backwards too, which comes out as a ray with direction -1.
  const Case cases[] = {
    {"ray cut once", false, {4}, "L(1,5)R(5,1)"},
    {"ray cut at its base gives no empty piece", false, {0, 4}, "L(1,5)R(5,1)"},
    {"ray cut twice, out of order", false, {6, 2}, "L(1,3)L(3,7)R(7,1)"},
    {"construction line cut once", true, {4}, "R(5,-1)R(5,1)"},
    {"construction line cut twice", true, {-3, 4}, "R(-2,-1)L(-2,5)R(5,1)"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(eOk, rayOf(c.xline)->getSplitCurves(c.params, pieces));
    EXPECT_EQ(c.pieces, describe(pieces));
  }
  OdRxObjectPtrArray none;
  // Parameter -2 lies behind the ray's base, where it has no points.
  EXPECT_EQ(eInvalidInput, rayOf(false)->getSplitCurves(OdGeDoubleArray{-2}, none));
}

TEST(OdDbRaySplitTest, PlanarityTellsStraightFromFlat)
{
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  EXPECT_EQ(eOk, line->getPlane(plane, planarity));
  EXPECT_EQ(OdDb::kLinear, planarity);
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setRadius(2);
  EXPECT_EQ(eOk, circle->getPlane(plane, planarity));
  EXPECT_EQ(OdDb::kPlanar, planarity);
}
