/*
 * Checks curve intersection, counting of selected edges and entity filtering on small figures
 * built in memory, with no database behind them. The intersection tests pass a tight tolerance and
 * an empty point array to the helper, then judge both the status and the number of points, since
 * finding nothing still returns eOk. The self-crossing point found by one helper is fed to
 * another, which must name the curve parameters there. The remaining tests cover how path sets are
 * counted and copied, and how a filter list decides which entities pass.
 */
#include "CVySelectionSet.h"
#include "CVySubentPath.h"
#include "OdDbCircle.h"
#include "OdDbDatabase.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdResBuf.h"
#include "geometry/VyCurvesHelper.h"
#include "geometry/VyIntersect.h"

#include <gtest/gtest.h>

namespace
{
OdSmartPtr<OdDbLine> lineOf(const OdGePoint3d& a, const OdGePoint3d& b)
{
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setStartPoint(a);
  line->setEndPoint(b);
  return line;
}
} // namespace

TEST(VyIntersectTest, AZeroLengthLineMeetsWhatPassesThroughItsPoint)
{
  // Both tolerances are 1e-10, so the case 1e-6 beside the line is clearly a miss and not a near
  // hit.
  const OdGeTol tol(1e-10, 1e-10);
  // The centre is left unset; the circle cases rely on a new circle lying at the origin, so that
  // (0,5,0) is on it and (0,4,0) is one unit inside.
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setRadius(5);
  struct Case
  {
    const char* name;
    OdGePoint3d point;
    const OdDbEntity* other;
    size_t found;
  };
  OdSmartPtr<OdDbLine> line = lineOf({0, 0, 0}, {10, 0, 0});
  const Case cases[] = {
    {"on a line", {4, 0, 0}, line.get(), 1},
    {"at a line's end", {10, 0, 0}, line.get(), 1},
    {"beside a line", {4, 1e-6, 0}, line.get(), 0},
    {"on a circle", {0, 5, 0}, circle.get(), 1},
    {"inside a circle", {0, 4, 0}, circle.get(), 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Equal end points give the line zero length and no direction, so it can meet another curve
    // only at that one point.
    OdSmartPtr<OdDbLine> point = lineOf(c.point, c.point);
    OdGePoint3dArray points;
    EXPECT_EQ(eOk, VyIntersect::intersectWith(c.other, point.get(), 0, OdDb::kOnBothOperands, points, tol));
    EXPECT_EQ(c.found, points.size());
  }
}

TEST(VyIntersectTest, AnEntityMeetsItselfOnlyWhereItCrossesItself)
{
  const OdGeTol tol(1e-10, 1e-10);
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setRadius(5);
  OdGePoint3dArray none;
  // Passing the same entity twice asks for self-crossings. Were it treated as two coincident
  // curves, every point of the circle would qualify.
  EXPECT_EQ(eOk, VyIntersect::intersectWith(circle.get(), circle.get(), 0, OdDb::kOnBothOperands, none, tol));
  EXPECT_TRUE(none.empty());
  // An open figure of eight crossing itself at (5,0); its corners are no crossings.
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
  // Segment 0 runs along y = 0 from x = 0 to 10, and segment 3 runs down x = 5 from y = 5 to -5,
  // so they cross at (5,0). Neighbouring segments also share corners, and those must not be
  // reported.
  const OdGePoint2d corners[] = {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, -5}};
  for (unsigned i = 0; i < 5; ++i)
    polyline->addVertexAt(i, corners[i]);
  OdGePoint3dArray points;
  EXPECT_EQ(eOk, VyIntersect::intersectWith(polyline.get(), polyline.get(), 0, OdDb::kOnBothOperands, points, tol));
  ASSERT_EQ(1u, points.size());
  EXPECT_LT(points[0].distanceTo(OdGePoint3d(5, 0, 0)), 1e-9);
  // Both passes of the crossing are parameters of the polyline there.
  OdGeDoubleArray params;
  EXPECT_TRUE(VyCurvesHelper::GetDbObjectParamsByPoint(polyline.get(), points[0], params, tol));
  ASSERT_EQ(2u, params.size());
  // The whole part of a parameter is the segment index and the fraction is the way along it: (5,0)
  // is halfway along segment 0, giving 0.5, and halfway along segment 3, giving 3.5.
  EXPECT_NEAR(0.5, params[0], 1e-9);
  EXPECT_NEAR(3.5, params[1], 1e-9);
}

TEST(VyIntersectTest, EdgeSetsCountTheirCurvesAndCopiesStayApart)
{
  CVySubentPaths paths;
  CVySubentPaths::Value three{CVySubentRxPathPtr(new CVySubentRxPath()), CVySubentRxPathPtr(new CVySubentRxPath()),
                              CVySubentRxPathPtr(new CVySubentRxPath())};
  paths.insert({CVySubentPath::createObject(), {}});
  paths.insert({CVySubentPath::createObject(), three});
  // A path without edge paths counts as one and a path with three counts as three, so two entries
  // give 1 + 3 = 4, while size() gives 2.
  EXPECT_EQ(4, paths.count());
  // The copy is taken before the erase and must keep both entries whatever later happens to the
  // original.
  const CVySubentPaths copy = paths;
  paths.erase(paths.begin());
  EXPECT_EQ(3, paths.count());
  EXPECT_EQ(4, copy.count());
  EXPECT_EQ(2, copy.size());
  paths.clear();
  EXPECT_EQ(0, paths.count());
}

TEST(VyIntersectTest, AFilterListRefusesTheTypesBetweenNotAndNotEnd)
{
  OdResBufPtr head = OdResBuf::newRb(-4, OdString(L"<NOT"));
  OdResBufPtr types = OdResBuf::newRb(0, OdString(L"*DIMENSION,POINT"));
  OdResBufPtr tail = OdResBuf::newRb(-4, OdString(L"NOT>"));
  // The list is linked from the back: head, then types, then tail.
  types->setNext(tail.get());
  head->setNext(types.get());
  CVySelectionSet set;
  set.SetFilterList(head.get());
  OdSmartPtr<OdDbLine> line = lineOf({0, 0, 0}, {1, 0, 0});
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  EXPECT_TRUE(set.Passes(line.get()));
  EXPECT_TRUE(set.Passes(circle.get()));
  // Starting at the types buffer leaves out the opening <NOT, so the same pattern now has to
  // match, and a line is neither a dimension nor a point.
  set.SetFilterList(types.get());
  EXPECT_FALSE(set.Passes(line.get()));
  // A null list removes the filter, so the line refused just above passes again.
  set.SetFilterList(nullptr);
  EXPECT_TRUE(set.Passes(line.get()));
}
