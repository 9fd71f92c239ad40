/*
 * Runs POLYGON in scripted sessions and checks the stored corners, the prompts and the cursor
 * preview. The polygon is given either by one edge or by its centre and a distance, which may be
 * picked as a point or typed as a number. expectStored compares corners by index, so the stored
 * order is part of what the tests hold fixed, not just the shape.
 */
#include "CVyUserIO.h"
#include "OdDbPolyline.h"
#include "OdGiRecordingDraw.h"
#include "VyDrawTestUtils.h"
#include "VyTestSession.h"

#include <cmath>

namespace
{
std::vector<OdGePoint3d> storedCorners(const OdDbPolyline* polyline)
{
  std::vector<OdGePoint3d> points;
  for (unsigned i = 0; i < polyline->numVerts(); ++i)
  {
    OdGePoint3d p;
    polyline->getPointAt(i, p);
    points.push_back(p);
  }
  return points;
}

void expectStored(VyTestSession& session, const std::vector<OdGePoint3d>& expected)
{
  const auto polylines = entitiesIn<OdDbPolyline>(session.Document());
  // A fatal assertion returns from this helper only; it keeps the indexing below from running on
  // an empty list.
  ASSERT_EQ(1u, polylines.size());
  EXPECT_TRUE(polylines[0]->isClosed());
  const std::vector<OdGePoint3d> actual = storedCorners(polylines[0]);
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(samePoint(expected[i], actual[i], 1e-9)) << "vertex " << i;
}

// Corner coordinate of a square whose corners lie at distance 1 from the centre with its sides
// along the axes: h * h + h * h = 1.
const double h = std::sqrt(0.5);

TEST(VyCommandPolygonTest, ByEdgeLiesLeftOfTheSide)
{
  VyTestSession session;
  // The edge runs along +X, so its left is +Y. The corners are stored clockwise from 0,0, and the
  // picked edge becomes the closing segment from 1,0 back to 0,0.
  session.Run({"POLYGON", "4", "E", "0,0", "1,0"});
  expectStored(session, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
}

TEST(VyCommandPolygonTest, EdgeOfNoLengthOrNoPointIsAskedAgain)
{
  VyTestSession session;
  // The first Enter repeats the start prompt, which makes two. The next Enter and the repeated 0,0
  // are both turned down at the end point without giving up the start, and 1,0 then completes the
  // edge.
  const QString transcript = session.Run({"POLYGON", "4", "E", "", "0,0", "", "0,0", "1,0"});
  EXPECT_TRUE(transcript.contains("Value must be nonzero.")) << qPrintable(transcript);
  EXPECT_EQ(2, transcript.count("Specify start point")) << qPrintable(transcript);
  expectStored(session, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
}

TEST(VyCommandPolygonTest, ByEdgeInATurnedWorkingPlane)
{
  VyTestSession session;
  // Working Y is world Z, so left of the edge is up, and the normal X cross Y is 0,-1,0.
  session.Document()->GetDatabase()->SetUcs({0, 0, 2}, {1, 0, 0}, {0, 0, 1});
  session.Run({"POLYGON", "4", "E", "0,0", "1,0"});
  expectStored(session, {{0, 0, 2}, {0, 0, 3}, {1, 0, 3}, {1, 0, 2}});
  EXPECT_TRUE(entitiesIn<OdDbPolyline>(session.Document())[0]->normal().isEqualTo({0, -1, 0}));
}

TEST(VyCommandPolygonTest, AboutTheCentre)
{
  struct Case
  {
    QStringList input;
    std::vector<OdGePoint3d> stored;
  };
  // With corner 1,0 picked, the clockwise run is 1,0 then 0,-1 then -1,0 then 0,1, so the reversed
  // list ends with the picked corner. With S the distance goes to the middle of a side, so 1 gives
  // corners at plus and minus 1.
  const Case cases[] = {
      // picked corner: the corners run clockwise from it, stored in reverse
      {{"4", "0,0", "CO", "1,0"}, {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}}},
      {{"4", "0,0", "Inscribed", "1,0"}, {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}}},
      // picked middle of a side
      {{"4", "0,0", "S", "1,0"}, {{1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}}},
      // typed radius, snap angle 0
      {{"4", "0,0", "CO", "1"}, {{h, -h, 0}, {h, h, 0}, {-h, h, 0}, {-h, -h, 0}}},
      {{"4", "0,0", "S", "1"}, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}},
  };
  for (const Case& c : cases)
  {
    VyTestSession session;
    session.CommandLine().MoveCursor({3, 3, 0}); // a typed radius is read against a cursor
    session.Run(QStringList{"POLYGON"} + c.input);
    SCOPED_TRACE(qPrintable(c.input.join(' ')));
    expectStored(session, c.stored);
  }
}

TEST(VyCommandPolygonTest, SidesAndDistanceOptionAreRememberedPerDocument)
{
  VyTestSession session;
  QString transcript = session.Run({"POLYGON", "", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Specify number of sides <4>")) << qPrintable(transcript);
  // The count and the S option are kept as soon as they are answered, although this run is
  // cancelled.
  session.Run({"POLYGON", "7", "0,0", "S", "*Cancel*"});
  transcript = session.Run({"POLYGON", "", "0,0", "", "2,0"});
  EXPECT_TRUE(transcript.contains("Specify number of sides <7>")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("<Side>")) << qPrintable(transcript);
  const auto polylines = entitiesIn<OdDbPolyline>(session.Document());
  ASSERT_EQ(1u, polylines.size());
  EXPECT_EQ(7u, polylines[0]->numVerts());
}

TEST(VyCommandPolygonTest, ZeroDistanceIsRefusedAndAskedAgain)
{
  VyTestSession session;
  // The first 2,2 is the centre and the second is the refused distance point; 2,5 then gives a
  // distance of 3.
  const QString transcript = session.Run({"POLYGON", "3", "2,2", "CO", "2,2", "2,5"});
  EXPECT_TRUE(transcript.contains("Value must be nonzero.")) << qPrintable(transcript);
  const auto polylines = entitiesIn<OdDbPolyline>(session.Document());
  ASSERT_EQ(1u, polylines.size());
  EXPECT_EQ(3u, polylines[0]->numVerts());
}

TEST(VyCommandPolygonTest, SidesOutOfRangeAreRefused)
{
  VyTestSession session;
  session.Run({"POLYGON", "2", "1025", "5", "0,0", "CO", "1,0"});
  const auto polylines = entitiesIn<OdDbPolyline>(session.Document());
  ASSERT_EQ(1u, polylines.size());
  EXPECT_EQ(5u, polylines[0]->numVerts());
}

TEST(VyCommandPolygonTest, PreviewFollowsTheCursor)
{
  VyTestSession session;
  session.CommandLine().Type({"POLYGON", "6", "0,0", "CO"});
  session.CommandLine().MoveCursor({2, 0, 0});
  session.Run({});
  bool corner = false;
  // Primitives with fewer than six points can't be the whole hexagon and are passed over. The
  // corner looked for lies opposite the cursor, so a mere mark at the cursor wouldn't match.
  for (const OdGiRecordedPrimitive& prim : session.Document()->getUserIO()->Preview().primitives())
    if (prim.points.size() >= 6)
      for (const OdGePoint3d& p : prim.points)
        corner = corner || samePoint({-2, 0, 0}, p, 1e-9);
  EXPECT_TRUE(corner) << "the opposite corner of the hexagon is shown";
  EXPECT_TRUE(entitiesIn<OdDbPolyline>(session.Document()).empty());
}
} // namespace
