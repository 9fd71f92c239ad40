/*
 * Runs SIMPLEPOLYGON in scripted sessions and checks the closed polyline it leaves in the
 * document. The answers go in as strings in prompt order, and the drawing, the transcript or both
 * are read back afterwards. expectVertices compares by index from 0, so it also pins the start
 * corner and the direction of travel.
 */
#include "OdDbPolyline.h"
#include "VyDrawTestUtils.h"
#include "VyTestSession.h"

namespace
{
void expectVertices(VyTestSession& session, const std::vector<OdGePoint3d>& expected)
{
  const auto polylines = entitiesIn<OdDbPolyline>(session.Document());
  ASSERT_EQ(1u, polylines.size());
  EXPECT_TRUE(polylines[0]->isClosed());
  ASSERT_EQ(expected.size(), polylines[0]->numVerts());
  for (unsigned i = 0; i < polylines[0]->numVerts(); ++i)
  {
    OdGePoint3d p;
    polylines[0]->getPointAt(i, p);
    EXPECT_TRUE(samePoint(expected[i], p, 1e-9)) << "vertex " << i;
  }
}

TEST(VyCommandNgonTest, OnTheSideFromTheFirstCornerToTheSecond)
{
  VyTestSession session;
  session.Run({"SIMPLEPOLYGON", "4", "0,0", "1,0,3"});
  expectVertices(session, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
}

TEST(VyCommandNgonTest, InATurnedWorkingPlane)
{
  VyTestSession session;
  // Working X is world X and working Y is world Z, so the square rises from z 2 to z 3.
  session.Document()->GetDatabase()->SetUcs({0, 0, 2}, {1, 0, 0}, {0, 0, 1});
  session.Run({"SIMPLEPOLYGON", "4", "0,0", "1,0"});
  expectVertices(session, {{0, 0, 2}, {1, 0, 2}, {1, 0, 3}, {0, 0, 3}});
}

TEST(VyCommandNgonTest, TypedLengthRunsAlongX)
{
  struct Case
  {
    const char* length;
    std::vector<OdGePoint3d> vertices;
  };
  // The sign of the length is kept: -10 puts the second corner at -10,0 and the square below it.
  // Zero still gives four vertices, all on the first corner.
  const Case cases[] = {{"10", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
                        {"-10", {{0, 0, 0}, {-10, 0, 0}, {-10, -10, 0}, {0, -10, 0}}},
                        {"0", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}};
  for (const Case& c : cases)
  {
    VyTestSession session;
    session.Run({"SIMPLEPOLYGON", "4", "0,0", c.length});
    SCOPED_TRACE(c.length);
    expectVertices(session, c.vertices);
  }
}

TEST(VyCommandNgonTest, CountOutOfRangeIsAskedAgainAndTheLastCountIsTheDefault)
{
  VyTestSession session;
  // 2, 1025 and -3 are refused, hence the count of three below; 7 is accepted and outlives the
  // cancel.
  const QString transcript = session.Run({"SIMPLEPOLYGON", "2", "1025", "-3", "7", "*Cancel*"});
  EXPECT_EQ(3, transcript.count("Requires an integer between 3 and 1024.")) << qPrintable(transcript);
  // The first Enter takes the default 7, the second is refused at a point prompt.
  const QString again = session.Run({"SIMPLEPOLYGON", "", "", "0,0", "1,0"});
  EXPECT_TRUE(again.contains("Number of sides <7>")) << qPrintable(again);
  EXPECT_TRUE(again.contains("Invalid point.")) << qPrintable(again);
  const auto polylines = entitiesIn<OdDbPolyline>(session.Document());
  ASSERT_EQ(1u, polylines.size());
  EXPECT_EQ(7u, polylines[0]->numVerts());
}

TEST(VyCommandNgonTest, CancelAtTheSecondCornerAddsNothing)
{
  VyTestSession session;
  session.Run({"SIMPLEPOLYGON", "5", "0,0", "*Cancel*"});
  EXPECT_TRUE(entitiesIn<OdDbPolyline>(session.Document()).empty());
}
} // namespace
