/*
 * Checks what the two spline trackers build and draw while the cursor moves. Some tests drive a
 * tracker directly through setValue and then inspect its spline or record its drawing. Others type
 * the SPLINE command into a session, move the cursor, cancel, and read the preview the document's
 * user IO still holds. In both cases the recorded primitives are told apart by colour and point
 * count: grey polylines are the control polygon, the polyline with the most points is the curve.
 */
#include "CVyUserIO.h"
#include "OdGiRecordingDraw.h"
#include "VySplineTangentTracker.h"
#include "VySplineTestUtils.h"
#include "VySplineTracker.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

namespace
{
const std::uint32_t kGrey = OdGiColor::fromRGB(100, 100, 100);

OdDbDatabasePtr newDatabase()
{
  return OdDbDatabasePtr(new OdDbDatabase());
}

// The pointers refer to the recorded primitives, not to copies, so the recording has to outlive
// the result. They keep drawing order, which the tests rely on when they index the segments.
std::vector<const OdGiRecordedPrimitive*> greySegments(const OdGiRecordingDraw& drawn)
{
  std::vector<const OdGiRecordedPrimitive*> found;
  for (const OdGiRecordedPrimitive& p : drawn.primitives())
    if (p.kind == OdGiRecordedPrimitive::kPolyline && p.traits.color == kGrey)
      found.push_back(&p);
  return found;
}

// The longest polyline drawn: the sampled spline.
const OdGiRecordedPrimitive* curveIn(const OdGiRecordingDraw& drawn)
{
  // Stays null when no polyline was drawn. Of two equally long ones the first drawn wins.
  const OdGiRecordedPrimitive* best = nullptr;
  for (const OdGiRecordedPrimitive& p : drawn.primitives())
    if (p.kind == OdGiRecordedPrimitive::kPolyline && (!best || p.points.size() > best->points.size()))
      best = &p;
  return best;
}

// Measures to the nearest sampled point, not to the segments between samples, so even a point on
// the curve can give a small positive distance. Callers need a tolerance that allows for the
// sample spacing.
double distanceToCurve(const OdGiRecordedPrimitive& curve, const OdGePoint3d& point)
{
  double best = 1e300;
  for (const OdGePoint3d& p : curve.points)
    best = std::min(best, p.distanceTo(point));
  return best;
}
} // namespace

TEST(VySplineTrackersTest, ControlVertexPreviewAddsTheCursorOnceThenMovesIt)
{
  // The degree is one less than the number of points until it reaches the requested 3: two points
  // give 1, and the cursor as third point raises it to 2. The knot count is points + degree + 1,
  // so four given points and the cursor need 5 + 3 + 1 = 9 knots, one of them interior.
  struct Case
  {
    OdGePoint3dArray given;
    int degreeBefore, degreeAfter;
    std::vector<double> knotsAfter;
  } cases[] = {
    {{{0, 0, 0}, {10, 0, 0}}, 1, 2, {0, 0, 0, 2, 2, 2}},
    {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 2, 3, {0, 0, 0, 0, 2, 2, 2, 2}},
    {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 3, 3, {0, 0, 0, 0, 1, 2, 2, 2, 2}},
  };
  OdDbDatabasePtr database = newDatabase();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.given.size());
    CVySplineTracker tracker(nullptr, c.given, 0.0, database, OdDbSpline::kControlPoints, OdGe::kChord, 3);
    EXPECT_EQ(c.degreeBefore, tracker.spline()->degree());
    tracker.setValue({-5, 5, 0});
    EXPECT_EQ(c.degreeAfter, tracker.spline()->degree());
    EXPECT_EQ(c.knotsAfter, knotsOf(tracker.spline()));
    // A second move must replace the cursor's point; if it appended another, the count below would
    // be two above the given points.
    tracker.setValue({-6, 7, 0});
    ASSERT_EQ(int(c.given.size()) + 1, tracker.spline()->numControlPoints());
    OdGePoint3d last;
    tracker.spline()->getControlPointAt(tracker.spline()->numControlPoints() - 1, last);
    EXPECT_TRUE(last.isEqualTo({-6, 7, 0}));

    // The grey control polygon runs from vertex to vertex up to the cursor, not back.
    OdGiRecordingDraw drawn;
    drawn.drawDrawable(&tracker);
    const std::vector<const OdGiRecordedPrimitive*> grey = greySegments(drawn);
    // With the cursor there is one vertex more than given, hence as many segments as given points.
    // A closing segment would add one.
    ASSERT_EQ(c.given.size(), grey.size());
    EXPECT_TRUE(grey.back()->points[1].isEqualTo({-6, 7, 0}));
    EXPECT_TRUE(grey.front()->points[0].isEqualTo(c.given[0]));
  }
}

TEST(VySplineTrackersTest, FitPointPreviewMovesItsTrailingPointAndShowsNoPolygon)
{
  OdDbDatabasePtr database = newDatabase();
  const OdGePoint3dArray given{{0, 0, 0}, {10, 0, 0}};
  CVySplineTracker tracker(nullptr, given, 0.0, database, OdDbSpline::kFitPoints, OdGe::kChord, 3);
  // On the last point the cursor adds nothing; it is tried again on the next move.
  tracker.setValue({10, 0, 0});
  // A fit point equal to its predecessor is left out, so the count stays at the two given points.
  EXPECT_EQ(2, tracker.spline()->numFitPoints());
  tracker.setValue({15, -8, 0});
  tracker.setValue({25, 10, 0});
  EXPECT_TRUE(samePoints({{0, 0, 0}, {10, 0, 0}, {25, 10, 0}}, fitPointsOf(tracker.spline())));
  OdGiRecordingDraw drawn;
  drawn.drawDrawable(&tracker);
  EXPECT_TRUE(greySegments(drawn).empty());
  ASSERT_TRUE(curveIn(drawn));
  EXPECT_TRUE(curveIn(drawn)->points.back().isEqualTo({25, 10, 0}));

  // The command's preview is the same: the spline ends at the cursor, the first position gone.
  VyTestSession session;
  // The method is an application setting, so the command is started from its default whatever an
  // earlier test chose.
  GetVySystemServices()->GetApplicationServices()->ResetSetting(L"SPLINEMETHOD");
  session.CommandLine().Type({"SPLINE", "0,0", "10,0"});
  session.CommandLine().MoveCursor({15, -8, 0});
  session.CommandLine().MoveCursor({25, 10, 0});
  session.Run({"*Cancel*"});
  const OdGiRecordedPrimitive* shown = curveIn(session.Document()->getUserIO()->Preview());
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->points.back().isEqualTo({25, 10, 0}));
  // The curve passes through the typed fit point; the 0.2 allows for the spacing of the samples.
  // The next check shows that the abandoned cursor position no longer shapes the curve.
  EXPECT_LT(distanceToCurve(*shown, {10, 0, 0}), 0.2);
  EXPECT_GT(distanceToCurve(*shown, {15, -8, 0}), 1.0);
}

TEST(VySplineTrackersTest, ControlVertexPromptShowsTheGreyPolygon)
{
  GetVySystemServices()->GetApplicationServices()->SetSplineMethod(1);
  VyTestSession session;
  session.CommandLine().Type({"SPLINE", "D", "3", "0,0", "10,0"});
  session.CommandLine().MoveCursor({10, 10, 0});
  session.Run({"*Cancel*"});
  // Reset before the assertions, since a failing ASSERT leaves the test at once and would carry
  // the method over to later tests.
  GetVySystemServices()->GetApplicationServices()->ResetSetting(L"SPLINEMETHOD");
  const std::vector<const OdGiRecordedPrimitive*> grey = greySegments(session.Document()->getUserIO()->Preview());
  // Two typed points and the cursor make two segments, the second running from the last typed
  // point to the cursor.
  ASSERT_EQ(2u, grey.size());
  EXPECT_TRUE(grey[1]->points[0].isEqualTo({10, 0, 0}));
  EXPECT_TRUE(grey[1]->points[1].isEqualTo({10, 10, 0}));
}

TEST(VySplineTrackersTest, TangentTrackerPointsTheEndsAtTheCursor)
{
  OdDbDatabasePtr database = newDatabase();
  const OdGePoint3dArray given{{0, 0, 0}, {10, 5, 0}, {20, 0, 0}};
  // The start tangent runs from the cursor to the first point: (0,0) - (-10,0) = (10,0). The end
  // tangent runs from the last point to the cursor: (30,0) - (20,0) = (10,0). When the end follows
  // the start, both get the start's vector, (0,0) - (0,-10) = (0,10).
  struct Case
  {
    const char* name;
    bool endFollowsStart, trackStart;
    OdGePoint3d cursor;
    OdGeVector3d start, end;
  } cases[] = {
    {"start, cursor to the left", false, true, {-10, 0, 0}, {10, 0, 0}, {}},
    {"end, cursor to the right", false, false, {30, 0, 0}, {}, {10, 0, 0}},
    {"end follows start", true, true, {0, -10, 0}, {0, 10, 0}, {0, 10, 0}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CVySplineTangentTracker tracker(nullptr, database, given, 0.0, c.endFollowsStart, c.trackStart);
    tracker.setValue(c.cursor);
    OdGeVector3d start, end;
    tracker.spline()->getFitTangents(start, end);
    EXPECT_TRUE(start.isEqualTo(c.start)) << start.x << "," << start.y;
    EXPECT_TRUE(end.isEqualTo(c.end)) << end.x << "," << end.y;
    tracker.clearTangents();
    tracker.spline()->getFitTangents(start, end);
    EXPECT_TRUE(start.isZeroLength() && end.isZeroLength());
  }
  // Switching to the end keeps the start tangent set so far.
  CVySplineTangentTracker tracker(nullptr, database, given, 0.0, false, true);
  tracker.setValue({-10, 0, 0});
  tracker.setTangentTracking(false);
  // Measured from the last point: (20,10) - (20,0) = (0,10). The start must still hold the (10,0)
  // of the first move.
  tracker.setValue({20, 10, 0});
  OdGeVector3d start, end;
  tracker.spline()->getFitTangents(start, end);
  EXPECT_TRUE(start.isEqualTo({10, 0, 0}));
  EXPECT_TRUE(end.isEqualTo({0, 10, 0}));
}
