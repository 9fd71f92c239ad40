/*
 * Runs RECTANGLE, POLYGON and SKETCH with the host's polyline type set to 0 and expects old-format
 * polylines in the document. The fixture saves the setting in SetUp, changes it before a command
 * runs and puts it back in TearDown. Its helpers find the single polyline a command made and read
 * its vertices in order for comparison.
 */
#include "CVyQueuedCommandLine.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbPolyline.h"
#include "VyDrawTestUtils.h"
#include "VyTestSession.h"

namespace
{
// Sessions whose host asks for old-format 2D polylines.
class VyOldPolylinesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    services = session.Document()->GetDatabase()->appServices();
    saved = services->getPLINETYPE();
    services->setPLINETYPE(0);
  }
  // The test framework calls this even after a failed assertion in the test body, so the changed
  // setting doesn't leak into later tests.
  void TearDown() override { services->setPLINETYPE(saved); }

  // Uses EXPECT because ASSERT can't be used in a function that returns a value. With nothing
  // found the result is null, so callers must assert on it.
  OdSmartPtr<OdDb2dPolyline> onlyOldPolyline()
  {
    EXPECT_TRUE(entitiesIn<OdDbPolyline>(session.Document()).empty());
    const auto found = entitiesIn<OdDb2dPolyline>(session.Document());
    EXPECT_EQ(1u, found.size());
    return found.empty() ? OdSmartPtr<OdDb2dPolyline>() : found[0];
  }

  static std::vector<OdGePoint3d> verticesOf(const OdDb2dPolyline* polyline)
  {
    std::vector<OdGePoint3d> points;
    // Entities that are not 2D vertices are skipped, and positions are asked of the polyline
    // rather than read from the vertex.
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
      if (OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::cast(it->entity()))
        points.push_back(polyline->vertexPosition(*vertex));
    return points;
  }

  void expectVertices(const std::vector<OdGePoint3d>& expected)
  {
    OdSmartPtr<OdDb2dPolyline> polyline = onlyOldPolyline();
    ASSERT_TRUE(polyline);
    EXPECT_TRUE(polyline->isClosed());
    const std::vector<OdGePoint3d> actual = verticesOf(polyline);
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_TRUE(samePoint(expected[i], actual[i], 1e-9)) << "vertex " << i;
  }

  VyTestSession session;
  OdDbHostAppServices* services = nullptr;
  OdInt16 saved = 2;
};

TEST_F(VyOldPolylinesTest, RectangleTakesTheWidthAsDefaultWidths)
{
  session.Run({"RECTANGLE", "W", "0.5", "0,0", "4,2"});
  OdSmartPtr<OdDb2dPolyline> rectangle = onlyOldPolyline();
  ASSERT_TRUE(rectangle);
  EXPECT_EQ(0.5, rectangle->defaultStartWidth());
  EXPECT_EQ(0.5, rectangle->defaultEndWidth());
  EXPECT_EQ(4u, verticesOf(rectangle).size());
  CVyDatabase* db = session.Document()->GetDatabase();
  // A single undo has to take back the whole rectangle.
  db->undo();
  EXPECT_TRUE(entitiesIn<OdDb2dPolyline>(session.Document()).empty());
}

TEST_F(VyOldPolylinesTest, PolygonVerticesInTheOrderWorkedOut)
{
  session.Run({"POLYGON", "4", "E", "0,0", "1,0"});
  // The polygon is listed from the second end of the given edge round to the first, which comes
  // last.
  expectVertices({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}});
}

TEST_F(VyOldPolylinesTest, SketchRecordsOldPolylines)
{
  // Set before SKETCH starts, so that strokes are recorded as polylines.
  session.Document()->GetDatabase()->setSysVarInt(L"SKPOLY", 1);
  CVyQueuedCommandLine& line = session.CommandLine();
  line.Type({"SKETCH", "1"});
  // The first pick puts the pen down and the second lifts it. The moves repeat the starting point
  // and the pick repeats the last one, yet just three vertices may remain.
  line.Pick({0, 0, 0});
  line.MoveCursor({0, 0, 0});
  line.MoveCursor({3, 0, 0});
  line.MoveCursor({3, 3, 0});
  line.Pick({3, 3, 0});
  session.Run({""});
  OdSmartPtr<OdDb2dPolyline> stroke = onlyOldPolyline();
  ASSERT_TRUE(stroke);
  EXPECT_EQ(3u, verticesOf(stroke).size());
}
} // namespace
