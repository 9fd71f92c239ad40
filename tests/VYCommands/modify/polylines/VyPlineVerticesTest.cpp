/*
 * Exercises adding vertices to polylines and reading or changing them, on lightweight polylines
 * and on the old 2D kind made while PLINETYPE is 0. Each test gets its own session from the
 * fixture and builds its polylines through CreatePolyline and AddVertex, the same calls that are
 * under test. PLINETYPE lies outside the polyline, in the application services, so a test sets it
 * just before building an old polyline and puts it back straight after. The fixture restores it
 * once more at the end.
 */
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbCircle.h"
#include "VyPlineTestUtils.h"
#include "VyPreviousPointHandler.h"

#include <cmath>

namespace
{
typedef CVyPlineCommands Pline;

class VyPlineVerticesTest : public ::testing::Test
{
protected:
  CVyDatabase* db() { return session.Document()->GetDatabase(); }
  // Runs while the session member still exists, and also after a failed ASSERT has left a test
  // early with PLINETYPE at 0.
  void TearDown() override { db()->appServices()->setPLINETYPE(savedType); }

  // Needs at least one point, as points[0] starts the polyline. bulges[i] belongs to the segment
  // from point i to point i + 1; segments without an entry are straight.
  OdDbObjectId polylineFrom(const std::vector<OdGePoint3d>& points, const std::vector<double>& bulges = {})
  {
    const OdDbObjectId id = Pline::CreatePolyline(points[0], db());
    for (size_t i = 1; i < points.size(); ++i)
    {
      // Declared inside the loop, so every vertex starts from width 0 whatever the call does with
      // its two width pointers.
      double w = 0.0;
      Pline::AddVertex(id, points[i], i - 1 < bulges.size() ? bulges[i - 1] : 0.0, &w, &w, session.Document(), false);
    }
    return id;
  }

  VyTestSession session;
  // Initialised through session, so it has to be declared after it.
  const OdInt16 savedType = session.Document()->GetDatabase()->appServices()->getPLINETYPE();
};

TEST_F(VyPlineVerticesTest, AddVertexSnapsBulgesCloseToWholeNumbers)
{
  // The comparison below is exact: 0.99999999999 is 1e-11 away from 1 and must come back as 1.0
  // itself, while 0.4 and 1.5 are far from a whole number and stay as given.
  const std::pair<double, double> cases[] = {
      {0.99999999999, 1.0}, {-0.99999999999, -1.0}, {1e-11, 0.0}, {0.4, 0.4}, {1.5, 1.5}, {2.00000000001, 2.0}};
  for (const auto& c : cases)
  {
    const OdDbObjectId id = polylineFrom({{0, 0, 0}, {10, 0, 0}}, {c.first});
    // The bulge handed over with the second point is stored at the first vertex, where the segment
    // starts, hence index 0.
    EXPECT_EQ(c.second, Pline::getBulgeAt(id, 0)) << c.first;
  }
}

TEST_F(VyPlineVerticesTest, NeutralValuesForWhatIsNoVertex)
{
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setRadius(1);
  addEntity(session.Document(), circle);
  const OdDbObjectId lightweight = polylineFrom({{1, 2, 0}, {3, 4, 0}});
  // Only the polyline built between these two settings is of the old 2D kind.
  db()->appServices()->setPLINETYPE(0);
  const OdDbObjectId old = polylineFrom({{1, 2, 0}, {3, 4, 0}});
  db()->appServices()->setPLINETYPE(savedType);
  const OdDbObjectId erased = polylineFrom({{0, 0, 0}, {1, 0, 0}});
  erased.safeOpenObject(OdDb::kForWrite)->erase(true);

  struct Case
  {
    const char* name;
    OdDbObjectId id;
    unsigned index;
  };
  // Both polylines have two vertices, so index 2 is the first one past the end.
  const Case cases[] = {{"circle", circle->objectId(), 0},   {"erased", erased, 0},
                        {"null", OdDbObjectId(), 0},         {"past the end", lightweight, 2},
                        {"past the end of a 2D one", old, 2}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Neither 7 nor 8 is a width used here, so finding them again shows that getWidthsAt leaves
    // its outputs alone when there is no vertex.
    double start = 7.0, end = 8.0;
    Pline::getWidthsAt(c.id, c.index, start, end);
    EXPECT_EQ(7.0, start);
    EXPECT_EQ(8.0, end);
    EXPECT_TRUE(Pline::getPointAt(c.id, c.index).isEqualTo(OdGePoint3d::kOrigin));
    EXPECT_EQ(0.0, Pline::getBulgeAt(c.id, c.index));
    // The setters have nothing to act on and must do so quietly. The checks after the loop show
    // that they neither added a vertex nor moved the last one.
    Pline::setWidthsAt(c.id, c.index, 1, 1);
    Pline::setBulgeAt(c.id, c.index, 1);
    Pline::setPointAt(c.id, c.index, {5, 5, 5});
  }
  EXPECT_EQ(0, Pline::numVerts(circle->objectId()));
  EXPECT_EQ(0, Pline::numVerts(erased));
  EXPECT_TRUE(Pline::GetNormal(circle->objectId()).isZeroLength());
  EXPECT_TRUE(Pline::GetDirectionVector(circle->objectId()).isZeroLength());
  EXPECT_EQ(2, Pline::numVerts(lightweight));
  EXPECT_EQ(2, Pline::numVerts(old));
  EXPECT_TRUE(samePoint({3, 4, 0}, Pline::getPointAt(old, 1)));
}

TEST_F(VyPlineVerticesTest, SetPointAtOnAnOldPolylineKeepsTheVertexHeight)
{
  db()->appServices()->setPLINETYPE(0);
  const OdDbObjectId id = polylineFrom({{0, 0, 0}, {3, 0, 0}});
  db()->appServices()->setPLINETYPE(savedType);
  OdSmartPtr<OdDb2dVertex> vertex = Pline::getVertexAt(id.openObject(), 1);
  ASSERT_TRUE(vertex);
  // Gives the vertex a height of its own, which the point passed to setPointAt does not have.
  vertex->setPosition({3, 0, 0.5});
  // Lets go of the vertex before setPointAt has to change it.
  vertex.release();
  Pline::setPointAt(id, 1, {6, 7, 0});
  vertex = Pline::getVertexAt(id.openObject(), 1);
  // x and y come from the new point; z stays 0.5 although the point was given with z = 0.
  EXPECT_TRUE(vertex->position().isEqualTo({6, 7, 0.5}));
}

TEST_F(VyPlineVerticesTest, DirectionAtTheEnd)
{
  struct Case
  {
    const char* name;
    std::vector<OdGePoint3d> points;
    std::vector<double> bulges;
    OdGeVector3d expected;
  };
  // A bulge is the tangent of a quarter of the included angle, and the direction at the end is the
  // chord turned by half that angle. For the quarter circle tan(pi/8) means 90 degrees: the chord
  // points to 45 degrees, 45 more give 90, the y axis. For the half circle with bulge -1 the chord
  // points to 0 degrees and -90 gives the negative y axis. The straight case is (3, 4) divided by
  // its length 5.
  const Case cases[] = {
      {"one vertex: the UCS x axis", {{2, 2, 0}}, {}, {1, 0, 0}},
      {"straight", {{0, 0, 0}, {3, 4, 0}}, {}, {0.6, 0.8, 0}},
      {"counter-clockwise quarter circle", {{0, 0, 0}, {1, 1, 0}}, {std::tan(M_PI / 8)}, {0, 1, 0}},
      {"clockwise half circle", {{0, 0, 0}, {10, 0, 0}}, {-1}, {0, -1, 0}},
      {"zero-length straight: the UCS y axis", {{1, 1, 0}, {1, 1, 0}}, {}, {0, 1, 0}},
      {"arc with coinciding ends: the UCS x axis", {{1, 1, 0}, {1, 1, 0}}, {0.5}, {1, 0, 0}},
  };
  for (const Case& c : cases)
  {
    const OdGeVector3d direction = Pline::GetDirectionVector(polylineFrom(c.points, c.bulges));
    EXPECT_TRUE(direction.isEqualTo(c.expected, OdGeTol(1e-9)))
        << c.name << ": " << direction.x << ", " << direction.y << ", " << direction.z;
  }
}

TEST_F(VyPlineVerticesTest, PointsOffTheWorkingPlaneAreProjectedIntoIt)
{
  // The UCS x axis is the world y axis and its y axis the world z axis, so the normal is their
  // cross product, world x.
  db()->SetUcs({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
  const OdDbObjectId id = Pline::CreatePolyline({0, 0, 0}, db());
  double w = 0.0;
  Pline::AddVertex(id, {4, 2, 3}, 0.0, &w, &w, session.Document(), false);
  Pline::AddVertex(id, {0, 5, 1}, 0.0, &w, &w, session.Document(), false);
  EXPECT_TRUE(Pline::GetNormal(id).isEqualTo({1, 0, 0}));
  // The point (4, 2, 3) loses its distance of 4 along the normal; (0, 5, 1) already lies in the
  // plane and stays as it is.
  EXPECT_TRUE(samePoint({0, 2, 3}, Pline::getPointAt(id, 1)));
  EXPECT_TRUE(samePoint({0, 5, 1}, Pline::getPointAt(id, 2)));
}

TEST_F(VyPlineVerticesTest, ARefusedPointChangesNothing)
{
  const OdDbObjectId id = polylineFrom({{0, 0, 0}, {5, 0, 0}});
  // Recognisable values for the previous point and the last angle, so that a refused point that
  // touched either would show.
  CVyPreviousPointHandler::SetPreviousData(session.Document(), {9, 9, 0}, {0, 1, 0}, true);
  db()->setLASTANGLE(0.5);
  const int records = db()->numUndoRecords();
  const int depth = Pline::WidthStackDepth();
  double start = 1.0, end = 2.0;
  // The point equals the last vertex, which makes AddVertex return false. The bulge 0.3 must not
  // reach the first vertex either, though that vertex exists already.
  EXPECT_FALSE(Pline::AddVertex(id, {5, 0, 0}, 0.3, &start, &end, session.Document(), true));
  EXPECT_EQ(2, Pline::numVerts(id));
  EXPECT_EQ(0.0, Pline::getBulgeAt(id, 1 - 1));
  EXPECT_EQ(records, db()->numUndoRecords());
  EXPECT_EQ(depth, Pline::WidthStackDepth());
  EXPECT_EQ(1.0, start);
  EXPECT_EQ(2.0, end);
  EXPECT_EQ(0.5, db()->getLASTANGLE());
  EXPECT_TRUE(samePoint({9, 9, 0}, CVyPreviousPointHandler::GetPreviousPoint(session.Document())));

  // The counterpart with the same arguments but a new point: now the width stack grows by one, and
  // the last angle becomes the direction from (5, 0) to (5, 3), which is pi/2.
  EXPECT_TRUE(Pline::AddVertex(id, {5, 3, 0}, 0.0, &start, &end, session.Document(), true));
  EXPECT_EQ(depth + 1, Pline::WidthStackDepth());
  EXPECT_NEAR(M_PI / 2, db()->getLASTANGLE(), 1e-12);
}
} // namespace
