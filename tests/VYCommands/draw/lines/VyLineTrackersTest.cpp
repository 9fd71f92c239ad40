/*
 * Drives the trackers that follow the cursor while lines and sketch strokes are drawn, some
 * directly and some through the LINE command in a test session. The direct tests set a tracker's
 * state, feed it cursor positions with setValue or Update, and look at its curve, strokes or
 * recorded preview. The session tests type a snap word, pick a point on a polyline and then read
 * the line that lands in the document. One test calls the line calculation itself for a circle
 * nested in a block. Sketch tests share startStroke, which must run before a connection or an
 * erasure is tried.
 */
#include "CVyTrackerContext.h"
#include "OdDbLine.h"
#include "OdGiRecordingDraw.h"
#include "VyCmdLineTracker.h"
#include "OdDb2dPolyline.h"
#include "OdDbBlockReference.h"
#include "OdDbCircle.h"
#include "VyCommandLineCmd.h"
#include "OdDbPolyline.h"
#include "geometry/VyCurvesHelper.h"
#include "VyDrawTestUtils.h"
#include "VyElasticLengthTracker.h"
#include "VySketchTracker.h"
#include "VyTestSession.h"

#include <cmath>

namespace
{
OdSmartPtr<OdDbLine> makeLine(const OdGePoint3d& start, const OdGePoint3d& end)
{
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setStartPoint(start);
  line->setEndPoint(end);
  return line;
}

OdGePoint3d endOf(const OdDbCurve* curve)
{
  OdGePoint3d end;
  curve->getEndPoint(end);
  return end;
}

TEST(VyElasticLengthTrackerTest, LengthFollowsTheDistanceOfTheCursor)
{
  OdSmartPtr<OdDbLine> unit = makeLine({1, 1, 0}, {1, 2, 0});
  CVyElasticLengthTracker tracker(nullptr, nullptr, OdSmartPtr<OdDbCurve>(unit.get()));
  struct Case
  {
    OdGePoint3d cursor, end;
  };
  // The length is the plain distance from the start (1, 1), and the direction stays that of the
  // original line. A cursor at (1, -2) is 3 away, so the end goes to (1, 4), not below the start.
  const Case cases[] = {{{6, 1, 0}, {1, 6, 0}},   // 5 away in any direction
                        {{1, -2, 0}, {1, 4, 0}},  // behind the start: still forward
                        {{1, 1, 0}, {1, 1, 0}}}; // on the start
  for (const Case& c : cases)
  {
    tracker.setValue(c.cursor);
    EXPECT_TRUE(samePoint(c.end, endOf(tracker.Curve())));
  }
  EXPECT_TRUE(samePoint({1, 2, 0}, unit->endPoint())) << "the caller's line is not changed";
}

TEST(VyElasticLengthTrackerTest, CurveOfNoLengthStaysAsItIs)
{
  OdSmartPtr<OdDbLine> point = makeLine({3, 3, 0}, {3, 3, 0});
  CVyElasticLengthTracker tracker(nullptr, nullptr, OdSmartPtr<OdDbCurve>(point.get()));
  tracker.setValue({10, 3, 0});
  const OdGePoint3d end = endOf(tracker.Curve());
  // A curve of no length has no direction and can't be scaled by a ratio of lengths, as that would
  // divide by zero. Finite coordinates are therefore checked before the position.
  EXPECT_TRUE(std::isfinite(end.x) && std::isfinite(end.y));
  EXPECT_TRUE(samePoint({3, 3, 0}, end));
}

// A polyline: a half circle below (0,0)-(2,0), then a straight piece to (4,0); lightweight or
// old-format.
void addPolyline(VyTestSession& session, bool oldFormat = false)
{
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
  // A bulge is the tangent of a quarter of the arc's angle, so 1.0 stands for 180 degrees. Being
  // positive it turns counterclockwise, which takes the arc from (0,0) to (2,0) below the X axis.
  polyline->addVertexAt(0, OdGePoint2d(0, 0), 1.0);
  polyline->addVertexAt(1, OdGePoint2d(2, 0));
  polyline->addVertexAt(2, OdGePoint2d(4, 0));
  if (!oldFormat)
  {
    addEntity(session.Document(), polyline);
    return;
  }
  OdSmartPtr<OdDb2dPolyline> old;
  VyCurvesHelper::ConvertPolylineTo2dPolyline(polyline.get(), old, false);
  addEntity(session.Document(), old);
}

// Gives a null pointer when the document holds no line, so callers assert on the result before
// they use it.
OdSmartPtr<OdDbLine> lastLine(VyTestSession& session)
{
  const auto lines = entitiesIn<OdDbLine>(session.Document());
  return lines.empty() ? OdSmartPtr<OdDbLine>() : lines.back();
}

TEST(VyCmdLineTrackerTest, TangentOnAPolylineIsTakenOnlyOnItsArcSegment)
{
  for (const bool oldFormat : {false, true})
  {
    SCOPED_TRACE(oldFormat ? "2D polyline" : "lightweight polyline");
    VyTestSession session;
    addPolyline(session, oldFormat);
    session.CommandLine().Type({"LINE", "tan"});
    session.CommandLine().Pick({1, -1, 0});
    // Seen from (1,-5), the touches on the circle about (1,0) lie at y = -1 / 5, not at the picked
    // (1,-1). The start can be settled only once this second point is known.
    session.Run({"1,-5", ""});
    OdSmartPtr<OdDbLine> line = lastLine(session);
    ASSERT_TRUE(line);
    const OdGeVector3d radius = line->startPoint() - OdGePoint3d(1, 0, 0);
    EXPECT_NEAR(1.0, radius.length(), 1e-9);
    // Had the start stayed at the pick, the radius (0,-1) and the line (0,-4) would give 4 here
    // instead of 0.
    EXPECT_NEAR(0.0, radius.dotProduct(line->endPoint() - line->startPoint()), 1e-9);
  }
  {
    VyTestSession session;
    addPolyline(session);
    session.CommandLine().Type({"LINE", "tan"});
    session.CommandLine().Pick({3, 0, 0});
    session.Run({"3,4", ""});
    OdSmartPtr<OdDbLine> line = lastLine(session);
    ASSERT_TRUE(line) << "a straight segment takes no tangent: the pick is a plain point";
    EXPECT_TRUE(samePoint({3, 0, 0}, line->startPoint()));
  }
}

TEST(VyCmdLineTrackerTest, PerpendicularToAPolylineSegment)
{
  VyTestSession session;
  addPolyline(session);
  session.CommandLine().Type({"LINE", "per"});
  session.CommandLine().Pick({3.5, 0, 0});
  session.Run({"3,4", ""});
  OdSmartPtr<OdDbLine> line = lastLine(session);
  ASSERT_TRUE(line);
  // The start has moved from the pick at x = 3.5 to the foot of the perpendicular from (3,4).
  EXPECT_TRUE(samePoint({3, 0, 0}, line->startPoint(), 1e-9));
}
TEST(VyLineSolverTest, CircleInsideABlockIsSolvedWhereItIsSeen)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"B");
  OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(block);
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setRadius(1.0);
  const OdDbObjectId circleId = block->appendOdDbEntity(circle.get());
  OdSmartPtr<OdDbBlockReference> reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(block->objectId());
  reference->setPosition({10, 0, 0});
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId referenceId = space->appendOdDbEntity(reference.get());

  // The path runs from the outside in: the reference in model space first, then the circle in the
  // block. The circle is centred on the block's origin, so the reference is what puts it at (10,
  // 0).
  const OdDbFullSubentPath path(std::vector<OdDbObjectId>{referenceId, circleId}, OdDbSubentId());
  OdGePoint3d start(11, 0.2, 0), end(10, 5, 0);
  OdGePlane plane;
  ASSERT_EQ(CVyCommandLineCmd::kSolved,
            CVyCommandLineCmd::CalculateLine(start, end, plane, path, OdDbFullSubentPath(), 1, -1,
                                             OdGeMatrix3d::kIdentity, nullptr));
  // The start was passed by reference and now holds the touch from (10, 5): 1 / 5 above the
  // centre, and the root of 1 - 0.04 to its right. The end, given with an empty path, keeps its
  // place.
  EXPECT_TRUE(samePoint({10 + std::sqrt(0.96), 0.2, 0}, start, 1e-9));
  EXPECT_TRUE(samePoint({10, 5, 0}, end));
}

TEST(VyCmdLineTrackerTest, RubberBandOnlyFromAKnownPlainStart)
{
  struct Case
  {
    bool hasStart;
    int mode;
    bool polyline;
    bool drawn;
  };
  // The band appears when a start is set and the mode is 0x100, for lines and polylines alike. Row
  // three has a start but mode 0x110, and row four has the mode but no start; either is enough to
  // suppress it.
  const Case cases[] = {{true, 0x100, false, true}, {true, 0x100, true, true}, {true, 0x110, false, false},
                        {false, 0x100, false, false}};
  for (const Case& c : cases)
  {
    CVyCmdLineTracker tracker(nullptr);
    const OdGePoint3d start(1, 1, 0);
    tracker.SetStartPoint(c.hasStart ? &start : nullptr);
    tracker.SetMode(c.mode);
    tracker.SetIsPLine(c.polyline);
    tracker.setPlineStartWidth(1.0);
    tracker.setPlineEndWidth(2.0);
    // A new recorder for each row, so that isEmpty speaks of this row alone.
    OdGiRecordingDraw preview;
    CVyTrackerContext context(nullptr, nullptr, nullptr, &preview);
    CVyHitTestInfo info;
    info.cursor = info.point = OdGePoint3d(4, 5, 0);
    tracker.Update(&context, &info);
    tracker.DrawDDTracker(&context, &info);
    EXPECT_EQ(c.drawn, !preview.isEmpty()) << c.mode << " " << c.hasStart << " " << c.polyline;
    EXPECT_TRUE(tracker.GetEntity().isEmpty()) << "no deferred search from a plain start";
  }
}
std::vector<OdGePoint2d> verticesOf(const OdDbPolyline* stroke)
{
  std::vector<OdGePoint2d> points;
  for (unsigned i = 0; i < stroke->numVerts(); ++i)
  {
    OdGePoint2d p;
    stroke->getPointAt(i, p);
    points.push_back(p);
  }
  return points;
}

// The pen put down at the origin, increment 1, and a first segment to (3, 0).
void startStroke(CVySketchTracker& tracker)
{
  // Both flags have to be set before the first position arrives: that position then begins a
  // stroke, and the second, 3 units on and so past the increment, gives it another vertex.
  tracker.penDown = true;
  tracker.newStrokePending = true;
  tracker.setValue({0, 0, 0});
  tracker.setValue({3, 0, 0});
}

TEST(VySketchTrackerTest, ConnectionWaitsUntilTheCursorComesBackToTheEnd)
{
  // The arguments include the increment, 1.0, and the colour index, 3, which the new stroke must
  // carry.
  CVySketchTracker tracker(nullptr, 1.0, OdDbDatabasePtr(), 3);
  startStroke(tracker);
  ASSERT_EQ(1u, tracker.strokes.size());
  ASSERT_EQ(2u, tracker.strokes[0]->numVerts());
  EXPECT_EQ(3, tracker.strokes[0]->colorIndex());
  tracker.connectPending = true;
  tracker.setValue({10, 10, 0});
  EXPECT_EQ(2u, tracker.strokes[0]->numVerts());
  EXPECT_TRUE(verticesOf(tracker.strokes[0]).back().isEqualTo({3, 0})) << "the stroke waits";
  // Half a unit from the end at (3, 0) is within the increment, so the stroke is picked up again:
  // it gains a vertex and the pending flag drops.
  tracker.setValue({3.5, 0, 0});
  EXPECT_EQ(3u, tracker.strokes[0]->numVerts());
  EXPECT_FALSE(tracker.connectPending);
}

TEST(VySketchTrackerTest, EraseCutsAtTheCursorAndMovingAwayBringsTheStrokeBack)
{
  CVySketchTracker tracker(nullptr, 1.0, OdDbDatabasePtr(), 3);
  startStroke(tracker);
  tracker.penDown = false;
  // Erasing works from this copy, so it is taken after the stroke is finished and before the
  // eraser moves.
  tracker.generatePLineCopy();
  tracker.eraseMode = true;
  // The cursor is 0.1 from the segment, and the cut falls on the nearest point of it, (0.2, 0),
  // not on the cursor itself.
  tracker.setValue({0.2, 0.1, 0});
  ASSERT_EQ(1u, tracker.strokes.size());
  std::vector<OdGePoint2d> cut = verticesOf(tracker.strokes[0]);
  ASSERT_EQ(2u, cut.size());
  EXPECT_TRUE(cut[1].isEqualTo({0.2, 0})) << "cut where the cursor touches, not at a whole vertex";
  // Three units away the eraser reaches nothing. The full stroke returns because each step starts
  // again from the snapshot, not from the strokes already cut.
  tracker.setValue({0.2, 3, 0});
  ASSERT_EQ(1u, tracker.strokes.size());
  EXPECT_TRUE(verticesOf(tracker.strokes[0]).back().isEqualTo({3, 0}));
  ASSERT_EQ(1u, tracker.snapshot.size());
  EXPECT_EQ(2u, tracker.snapshot[0]->numVerts()) << "the snapshot stays as it was";
}

TEST(VySketchTrackerTest, ErasingDoesNothingWhileThePenIsDown)
{
  CVySketchTracker tracker(nullptr, 1.0, OdDbDatabasePtr(), 3);
  startStroke(tracker);
  tracker.generatePLineCopy();
  tracker.eraseMode = true;
  // Same copy, eraser flag and cursor as in the erasing test, but with the pen still down. The
  // position is about 2.8 from (3, 0), so it is added as a third vertex.
  tracker.setValue({0.2, 0.1, 0});
  EXPECT_EQ(3u, tracker.strokes[0]->numVerts()) << "the pen keeps drawing";
  EXPECT_TRUE(verticesOf(tracker.strokes[0]).back().isEqualTo({0.2, 0.1}));
}
} // namespace
