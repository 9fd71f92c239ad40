/*
 * Plays POLYLINE dialogues through a test session and checks what lands in the drawing: points,
 * bulges, widths, closed flag, entity class and plane. Input is either passed to Run or queued
 * first with Type, Pick and MoveCursor, which the next Run then works through. Several tests go on
 * to look at what the command leaves behind, such as the previous point and direction, LASTPOINT,
 * the undo state and the preview primitives. Each session is a new document, so nothing remembered
 * by one drawing reaches the next.
 */
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbCircle.h"
#include "OdGiRecordingDraw.h"
#include "VyPlineTestUtils.h"
#include "VyPreviousPointHandler.h"

#include <cmath>

namespace
{
TEST(VyCommandPolylineTest, SegmentsAndCloseMakeOnePolylineThatUndoTakesAway)
{
  struct Case
  {
    QStringList input;
    std::vector<OdGePoint3d> points;
    bool closed;
  };
  // C sets the closed flag and adds no vertex, so three typed points stay three. It is accepted
  // after a single segment too, which gives a closed polyline of two vertices. An empty line ends
  // the command with the polyline open.
  const Case cases[] = {
      {{"POLYLINE", "0,0", "10,0", "10,10", "C"}, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true},
      {{"POLYLINE", "0,0", "10,0", "C"}, {{0, 0, 0}, {10, 0, 0}}, true},
      {{"POLYLINE", "1,1", "4,1", "4,5", ""}, {{1, 1, 0}, {4, 1, 0}, {4, 5, 0}}, false},
  };
  for (const Case& c : cases)
  {
    VyTestSession session;
    CVyDatabase* db = session.Document()->GetDatabase();
    const QString transcript = session.Run(c.input);
    OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
    ASSERT_TRUE(polyline) << qPrintable(transcript);
    const PlineShape shape = shapeOf(polyline);
    expectPoints(c.points, shape.points);
    EXPECT_EQ(c.closed, shape.closed);
    for (size_t i = 0; i < shape.bulges.size(); ++i)
      EXPECT_EQ(0.0, shape.bulges[i]);
    // The test lets go of its pointer before undo takes the polyline out of the drawing.
    polyline.release();
    db->undo();
    EXPECT_TRUE(entitiesIn<OdDbEntity>(session.Document()).empty()) << qPrintable(c.input.join(' '));
  }
}

TEST(VyCommandPolylineTest, CloseLeavesTheFirstVertexAndAUnitDirectionToContinueFrom)
{
  VyTestSession session;
  session.Run({"POLYLINE", "0,0", "10,0", "10,10", "C"});
  CVyDocument* document = session.Document();
  EXPECT_TRUE(samePoint({0, 0, 0}, CVyPreviousPointHandler::GetPreviousPoint(document)));
  // The closing segment runs from (10,10) back to (0,0), so the direction is (-10,-10) scaled to
  // length 1, about (-0.707,-0.707).
  const OdGeVector3d direction = CVyPreviousPointHandler::GetPreviousDirection(document);
  EXPECT_TRUE(direction.isEqualTo(OdGeVector3d(-1, -1, 0).normal())) << direction.x << "," << direction.y;
  EXPECT_FALSE(CVyPreviousPointHandler::IsPreviousObjArc(document));

  // Enter at the next start goes on from the closed polyline's first vertex.
  session.Run({"POLYLINE", "", "0,-5", ""});
  const auto polylines = entitiesIn<OdDbPolyline>(document);
  ASSERT_EQ(2u, polylines.size());
  expectPoints({{0, 0, 0}, {0, -5, 0}}, shapeOf(polylines[1]).points);
}

TEST(VyCommandPolylineTest, PromptsOfTheLineMode)
{
  VyTestSession session;
  const QString transcript = session.Run({"POLYLINE", "0,0", "5,0", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Specify start point")) << qPrintable(transcript);
  // One prompt follows the start point and one follows the first segment. Close is offered only in
  // the second, since a lone start point has nothing to close.
  const QStringList prompts = session.CommandLine().Prompts().filter("Specify next vertex");
  ASSERT_EQ(2, prompts.size()) << qPrintable(transcript);
  EXPECT_TRUE(prompts[0].contains("[Arc/Halfwidth/Length/Undo/Width]")) << qPrintable(prompts[0]);
  EXPECT_TRUE(prompts[1].contains("[Arc/Close/Halfwidth/Length/Undo/Width]")) << qPrintable(prompts[1]);
  EXPECT_TRUE(prompts[0].contains("Enter to exit")) << qPrintable(prompts[0]);
}

TEST(VyCommandPolylineTest, EnterRightAfterTheStartLeavesNothing)
{
  VyTestSession session;
  session.Run({"POLYLINE", "3,3", ""});
  EXPECT_TRUE(entitiesIn<OdDbEntity>(session.Document()).empty());
  // Leaving without a segment must also end the undo block, or later commands would run inside it.
  EXPECT_FALSE(session.Document()->GetDatabase()->isUndoBlockStarted());
}

TEST(VyCommandPolylineTest, EscapeAfterTwoSegmentsKeepsThePolyline)
{
  VyTestSession session;
  CVyDatabase* db = session.Document()->GetDatabase();
  // Escape ends the command like Enter does: both segments stay, the undo block is ended and one
  // undo removes the whole polyline.
  session.Run({"POLYLINE", "0,0", "2,0", "2,2", "*Cancel*"});
  OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
  ASSERT_TRUE(polyline);
  expectPoints({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, shapeOf(polyline).points);
  EXPECT_FALSE(polyline->isClosed());
  EXPECT_FALSE(db->isUndoBlockStarted());
  polyline.release();
  db->undo();
  EXPECT_TRUE(entitiesIn<OdDbEntity>(session.Document()).empty());
}

TEST(VyCommandPolylineTest, EnterAtTheStartContinuesFromTheLastEndOrLastPoint)
{
  {
    VyTestSession session;
    session.Run({"POLYLINE", "0,0", "4,3", ""});
    // The relative point is measured from the start that Enter took over: (4,3) plus (0,2) gives
    // (4,5).
    session.Run({"POLYLINE", "", "@0,2", ""});
    const auto polylines = entitiesIn<OdDbPolyline>(session.Document());
    ASSERT_EQ(2u, polylines.size());
    expectPoints({{4, 3, 0}, {4, 5, 0}}, shapeOf(polylines[1]).points);
  }
  {
    // A fresh document remembers no end: Enter takes LASTPOINT.
    VyTestSession session;
    session.Document()->GetDatabase()->setLASTPOINT({7, 8, 0});
    session.Run({"POLYLINE", "", "9,8", ""});
    OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
    ASSERT_TRUE(polyline);
    expectPoints({{7, 8, 0}, {9, 8, 0}}, shapeOf(polyline).points);
  }
}

TEST(VyCommandPolylineTest, StartSnappedTangentToACircle)
{
  VyTestSession session;
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setRadius(3);
  addEntity(session.Document(), circle);
  // The tangent snap leaves the start open until the next point is known; the pick near the top of
  // the circle only says which tangent is meant.
  session.CommandLine().Type({"POLYLINE", "tan"});
  session.CommandLine().Pick({0.1, 3, 0});
  // From inside the circle no tangent exists: the prompt comes back with the start pending.
  const QString transcript = session.Run({"1,0", "10,3", "10,8", ""});
  EXPECT_TRUE(transcript.contains("No tangent possible")) << qPrintable(transcript);
  OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
  ASSERT_TRUE(polyline);
  const PlineShape shape = shapeOf(polyline);
  ASSERT_EQ(3u, shape.points.size());
  // The circle lies around the origin, so the start point is also the radius vector. A tangent
  // stands at right angles to it, which makes the dot product zero: from (10,3) the line y = 3
  // touches the circle at (0,3), and (0,3) times (10,0) is 0.
  const OdGeVector3d radius = shape.points[0] - OdGePoint3d::kOrigin;
  EXPECT_NEAR(3.0, radius.length(), 1e-9);
  EXPECT_NEAR(0.0, radius.dotProduct(shape.points[1] - shape.points[0]), 1e-7) << "tangent at the start";
  EXPECT_TRUE(samePoint({10, 3, 0}, shape.points[1]));
  EXPECT_TRUE(samePoint({10, 8, 0}, shape.points[2])) << "the second segment starts plainly";
  EXPECT_TRUE(samePoint({10, 8, 0}, session.Document()->GetDatabase()->getLASTPOINT()));
}

TEST(VyCommandPolylineTest, UndoOfTheFirstSegmentTakesBackTheSolvedStart)
{
  VyTestSession session;
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setRadius(3);
  addEntity(session.Document(), circle);
  session.CommandLine().Type({"POLYLINE", "tan"});
  session.CommandLine().Pick({0.1, 3, 0});
  // The first segment to (10,3) solves the start to (0,3). U has to drop that result along with
  // the segment, so the polyline to (12,5) begins at the picked (0.1,3). The two starts are 0.1
  // apart, far more than the 1e-6 allowed below.
  session.Run({"10,3", "U", "12,5", ""});
  OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
  ASSERT_TRUE(polyline);
  const PlineShape shape = shapeOf(polyline);
  ASSERT_EQ(2u, shape.points.size());
  EXPECT_TRUE(samePoint({0.1, 3, 0}, shape.points[0], 1e-6)) << "the picked start, not the solved one";
}

TEST(VyCommandPolylineTest, OldPolylinesWhenTheHostAsksForThem)
{
  VyTestSession session;
  OdDbHostAppServices* services = session.Document()->GetDatabase()->appServices();
  // PLINETYPE is set on the host services and not on the drawing, so it is put back after the run;
  // otherwise later tests would get old polylines too.
  const OdInt16 saved = services->getPLINETYPE();
  services->setPLINETYPE(0);
  // The widths 1 and 2 taper the first segment. The next one goes on with the ending width at both
  // ends, hence 2 and 2 for the second vertex.
  session.Run({"POLYLINE", "0,0", "W", "1", "2", "5,0", "5,5", "C"});
  services->setPLINETYPE(saved);
  EXPECT_TRUE(entitiesIn<OdDbPolyline>(session.Document()).empty());
  const auto found = entitiesIn<OdDb2dPolyline>(session.Document());
  ASSERT_EQ(1u, found.size());
  EXPECT_TRUE(found[0]->isClosed());
  std::vector<OdGePoint3d> points;
  std::vector<std::pair<double, double>> widths;
  for (OdDbObjectIteratorPtr it = found[0]->vertexIterator(); !it->done(); it->step())
  {
    OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::cast(it->entity());
    points.push_back(found[0]->vertexPosition(*vertex));
    widths.emplace_back(vertex->startWidth(), vertex->endWidth());
  }
  expectPoints({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, points);
  EXPECT_EQ(std::make_pair(1.0, 2.0), widths[0]);
  EXPECT_EQ(std::make_pair(2.0, 2.0), widths[1]);
}

TEST(VyCommandPolylineTest, VerticesLieInTheRotatedWorkingPlane)
{
  VyTestSession session;
  CVyDatabase* db = session.Document()->GetDatabase();
  // The UCS has its origin at (0,0,2), x along world x and y along world z, so its normal is x
  // cross y = (0,-1,0). The point (3,4) becomes (3,0,6). Length 5 continues in the direction
  // (0.6,0.8), adding (3,4) again, which gives (6,8) in the UCS and (6,0,10) in the world.
  db->SetUcs({0, 0, 2}, {1, 0, 0}, {0, 0, 1});
  session.Run({"POLYLINE", "0,0", "3,4", "L", "5", ""});
  OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
  ASSERT_TRUE(polyline);
  EXPECT_TRUE(polyline->normal().isEqualTo({0, -1, 0}));
  // The UCS origin lies 2 along world z; the plane y of the UCS is world z.
  expectPoints({{0, 0, 2}, {3, 0, 6}, {6, 0, 10}}, shapeOf(polyline).points);
}

TEST(VyCommandPolylineTest, PreviewIsAWideSegmentToTheCursor)
{
  VyTestSession session;
  // A width of 0.5 puts the outline 0.25 to either side of the axis y = 1, so at the cursor its
  // corners are at y = 1.25 and y = 0.75.
  session.Document()->GetDatabase()->setPLINEWID(0.5);
  session.CommandLine().Type({"POLYLINE", "1,1"});
  session.CommandLine().MoveCursor({6, 1, 0});
  // No further lines are given: the queued input alone is played, and the preview is read while no
  // second point has been entered.
  session.Run({});
  const OdGiRecordingDraw& preview = session.Document()->getUserIO()->Preview();
  bool found = false;
  for (const OdGiRecordedPrimitive& prim : preview.primitives())
    for (const OdGePoint3d& p : prim.points)
      found = found || samePoint({6, 1.25, 0}, p) || samePoint({6, 0.75, 0}, p);
  EXPECT_TRUE(found) << "an outline half a width off the cursor";
}
} // namespace

namespace
{
TEST(VyCommandPolylineTest, LengthPreviewFollowsTheCursor)
{
  VyTestSession session;
  session.CommandLine().Type({"POLYLINE", "0,0", "10,0", "L"});
  // The cursor sets only the length. From the end (10,0) to (13,4) is 5, and the segment keeps the
  // direction of the last one, so the preview ends at (15,0) and not under the cursor.
  session.CommandLine().MoveCursor({13, 4, 0});
  session.Run({});
  bool found = false;
  for (const OdGiRecordedPrimitive& prim : session.Document()->getUserIO()->Preview().primitives())
    for (const OdGePoint3d& p : prim.points)
      found = found || samePoint({15, 0, 0}, p);
  EXPECT_TRUE(found) << "a segment of length 5 along the end";
}
} // namespace
