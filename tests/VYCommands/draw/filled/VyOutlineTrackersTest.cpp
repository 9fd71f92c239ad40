/*
 * Checks the two preview trackers that follow the cursor while an outline is being entered, one
 * for masks and one for open polylines. A tracker is built from the points given so far, fed
 * cursor positions through setValue, and its preview polyline is then read back as world vertices.
 * Both also pass the cursor and the draw call on to a chained tracker, which a probe records.
 * Previews are flat: they lie in the working plane at the height of the first point.
 */
#include "OdDbPolyline.h"
#include "OdGiRecordingDraw.h"
#include "../lines/VyDrawTestUtils.h"
#include "VyElasticPolylineTracker.h"
#include "VyTestSession.h"
#include "VyWipeoutTracker.h"


namespace
{
typedef std::vector<OdGePoint3d> Points;

Points verticesOf(const OdDbPolyline* polyline)
{
  Points points;
  for (unsigned i = 0; i < polyline->numVerts(); ++i)
  {
    OdGePoint3d p;
    polyline->getPointAt(i, p);
    points.push_back(p);
  }
  return points;
}

void expectPoints(const Points& expected, const Points& actual)
{
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(samePoint(expected[i], actual[i], 1e-9)) << "vertex " << i;
}

// Records what it is given and draws a point where it was last told.
class ChainedProbe : public CVyEdInputTracker
{
public:
  void setValue(const OdGePoint3d& point) override { values.push_back(point); }
  bool subWorldDraw(OdGiWorldDraw* wd) const override
  {
    drawn = true;
    return true;
  }
  Points values;
  // Mutable because subWorldDraw is const and still has to leave a trace that it was called.
  mutable bool drawn = false;
};

TEST(VyOutlineTrackersTest, MaskOutlineFollowsTheCursor)
{
  struct Case
  {
    const char* name;
    Points corners;
    Points cursors;
    Points shown; // world vertices after the cursors
    bool closed;
  };
  // The first cursor move adds a vertex and closes the outline, and later moves shift that same
  // vertex: after (0,3) and (1,5) there are four vertices, not five. With a first corner at z = 10
  // the cursor (4,4,0) is shown at (4,4,10).
  const Case cases[] = {
    {"no move yet", {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, {}, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, false},
    {"one move", {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, {{0, 3, 0}}, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}, true},
    {"moves only the cursor vertex",
     {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}},
     {{0, 3, 0}, {1, 5, 0}},
     {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {1, 5, 0}},
     true},
    {"one corner", {{1, 1, 0}}, {{2, 2, 0}}, {{1, 1, 0}, {2, 2, 0}}, true},
    {"at the height of the first corner", {{0, 0, 10}, {4, 0, 10}}, {{4, 4, 0}}, {{0, 0, 10}, {4, 0, 10}, {4, 4, 10}},
     true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    OdGePoint3dArray corners(c.corners.begin(), c.corners.end());
    ChainedProbe chained;
    CVyWipeoutTracker tracker(&chained, session.Document(), corners, true);
    for (const OdGePoint3d& p : c.cursors)
      tracker.setValue(p);
    expectPoints(c.shown, verticesOf(tracker.Preview()));
    EXPECT_EQ(c.closed, tracker.Preview()->isClosed());
    EXPECT_TRUE(tracker.Preview()->hasPlinegen());
    // The chained tracker gets the cursor as it came, before it is brought to the height of the
    // outline.
    expectPoints(c.cursors, chained.values);
    OdGiRecordingDraw draw;
    tracker.worldDraw(&draw);
    EXPECT_TRUE(chained.drawn);
  }
}

TEST(VyOutlineTrackersTest, ElasticPolylineAddsOneCursorVertex)
{
  struct Case
  {
    const char* name;
    Points given;
    Points cursors;
    Points shown;
  };
  // The given points are flattened as well as the cursor: (2,0,7) after a first point at z = 4
  // becomes (2,0,4). With no points given, the cursor itself is the first vertex and sets the
  // height.
  const Case cases[] = {
    {"no points", {}, {{3, 3, 0}}, {{3, 3, 0}}},
    {"one point, no move", {{1, 1, 0}}, {}, {{1, 1, 0}}},
    {"one point, moves", {{1, 1, 0}}, {{5, 1, 0}, {6, 2, 0}}, {{1, 1, 0}, {6, 2, 0}}},
    {"two points", {{0, 0, 0}, {2, 0, 0}}, {}, {{0, 0, 0}, {2, 0, 0}}},
    {"z of the first point", {{0, 0, 4}, {2, 0, 7}}, {{2, 2, 0}}, {{0, 0, 4}, {2, 0, 4}, {2, 2, 4}}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    ChainedProbe chained;
    CVyElasticPolylineTracker tracker(&chained, session.Document(), OdGePoint3dArray(c.given.begin(), c.given.end()));
    for (const OdGePoint3d& p : c.cursors)
      tracker.setValue(p);
    expectPoints(c.shown, verticesOf(tracker.Preview()));
    EXPECT_FALSE(tracker.Preview()->isClosed());
    for (unsigned i = 0; i < tracker.Preview()->numVerts(); ++i)
      EXPECT_EQ(0.0, tracker.Preview()->getBulgeAt(i));
    expectPoints(c.cursors, chained.values);
    OdGiRecordingDraw draw;
    tracker.worldDraw(&draw);
    // The probe adds no primitives of its own, so anything recorded comes from the preview
    // polyline, which needs two vertices to show a line.
    EXPECT_EQ(c.shown.size() >= 2, !draw.primitives().empty()) << "a single vertex is not drawn";
    EXPECT_TRUE(chained.drawn);
  }
}

TEST(VyOutlineTrackersTest, PreviewsKeepToARotatedWorkingPlane)
{
  // Working plane x along world Y, y along world Z (normal world X), through (2,0,0).
  VyTestSession session;
  session.Document()->GetDatabase()->SetUcs({2, 0, 0}, {0, 1, 0}, {0, 0, 1});
  const OdGePoint3dArray corners = {{2, 0, 0}, {2, 4, 0}};
  // Both trackers are built here without a chained one, so setValue has to work with a null
  // tracker behind it.
  CVyWipeoutTracker mask(nullptr, session.Document(), corners, false);
  // Points go in as world coordinates. In the plane's own axes this cursor is (4,3), and it must
  // come back as the same world point.
  mask.setValue({2, 4, 3});
  EXPECT_TRUE(mask.Preview()->normal().isEqualTo({1, 0, 0}));
  expectPoints({{2, 0, 0}, {2, 4, 0}, {2, 4, 3}}, verticesOf(mask.Preview()));
  CVyElasticPolylineTracker elastic(nullptr, session.Document(), corners);
  elastic.setValue({2, 4, 3});
  EXPECT_TRUE(elastic.Preview()->normal().isEqualTo({1, 0, 0}));
  expectPoints({{2, 0, 0}, {2, 4, 0}, {2, 4, 3}}, verticesOf(elastic.Preview()));
}

} // namespace
