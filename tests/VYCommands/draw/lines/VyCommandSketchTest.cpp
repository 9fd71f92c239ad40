/*
 * Drives the SKETCH command with queued typing, cursor moves and picks, then checks the entities
 * left in model space and the messages in the transcript. All but two tests start from the same
 * helper stroke, which leaves the command open with the pen up, so the input queued next decides
 * whether the stroke is recorded, discarded, erased or carried on. The SKPOLY variable, set before
 * sketching, chooses one polyline per stroke instead of separate lines.
 */
#include "CVyQueuedCommandLine.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "VyDrawTestUtils.h"
#include "VyTestSession.h"

namespace
{
// Increment 1, the pen put down at the origin, a stroke through (2, 0) and (2, 3) whose last
// vertex rides on from (2, 3.5) to (2, 3.7), a piece shorter than the increment, and the pen
// lifted there.
void sketchOneStroke(VyTestSession& session)
{
  // The command stays open after this helper. Callers queue more input on the same command line
  // and then call Run, whose transcript is expected to cover this stroke's pen messages too.
  CVyQueuedCommandLine& line = session.CommandLine();
  line.Type({"SKETCH", "1"});
  line.Pick({0, 0, 0});
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 3, 0),
                               OdGePoint3d(2, 3.5, 0), OdGePoint3d(2, 3.7, 0)})
    line.MoveCursor(p);
  line.Pick({2, 3.7, 0});
}

TEST(VyCommandSketchTest, EnterRecordsTheStrokesAsLines)
{
  VyTestSession session;
  sketchOneStroke(session);
  const QString transcript = session.Run({""});
  EXPECT_TRUE(transcript.contains("<Pen down>")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("<Pen up>")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("2 lines recorded.")) << qPrintable(transcript);
  const auto lines = entitiesIn<OdDbLine>(session.Document());
  // Two pieces reach the increment of 1: (0, 0) to (2, 0) is 2 long and (2, 0) to (2, 3) is 3
  // long. The tail up to (2, 3.7) is only 0.7 long, so the second line ends at (2, 3).
  ASSERT_EQ(2u, lines.size());
  EXPECT_TRUE(samePoint({0, 0, 0}, lines[0]->startPoint()));
  EXPECT_TRUE(samePoint({2, 0, 0}, lines[0]->endPoint()));
  EXPECT_TRUE(samePoint({2, 3, 0}, lines[1]->endPoint())) << "the short riding piece is dropped";
}

TEST(VyCommandSketchTest, WithSkpolyTheStrokesArePolylines)
{
  VyTestSession session;
  session.Document()->GetDatabase()->setSysVarInt(L"SKPOLY", 1);
  sketchOneStroke(session);
  // R records and keeps the command open, then Q quits it. The quit finds nothing left, which
  // shows that recording emptied the buffer and the stroke can't be written twice.
  const QString transcript = session.Run({"R", "Q"});
  EXPECT_TRUE(transcript.contains("1 polylines with 2 edges recorded.")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Nothing recorded.")) << "nothing was left to record";
  const auto polylines = entitiesIn<OdDbPolyline>(session.Document());
  ASSERT_EQ(1u, polylines.size());
  EXPECT_EQ(3u, polylines[0]->numVerts());
}

TEST(VyCommandSketchTest, QuitDiscardsTheStrokes)
{
  VyTestSession session;
  sketchOneStroke(session);
  const QString transcript = session.Run({"Q"});
  EXPECT_TRUE(transcript.contains("Nothing recorded.")) << qPrintable(transcript);
  EXPECT_TRUE(entitiesIn<OdDbLine>(session.Document()).empty());
}

TEST(VyCommandSketchTest, EraseCutsTheStrokeWhereTheCursorTouchesIt)
{
  VyTestSession session;
  sketchOneStroke(session);
  session.CommandLine().Type("E");
  // The eraser is 0.1 off the stroke and still cuts it, at the nearest point (1, 0). What was
  // drawn after the cut goes as well, so the first line shrinks to length 1 and the second
  // disappears.
  session.CommandLine().MoveCursor({1, 0.1, 0});
  session.CommandLine().Pick({1, 0.1, 0});
  session.Run({""});
  const auto lines = entitiesIn<OdDbLine>(session.Document());
  ASSERT_EQ(1u, lines.size());
  EXPECT_TRUE(samePoint({0, 0, 0}, lines[0]->startPoint()));
  EXPECT_TRUE(samePoint({1, 0, 0}, lines[0]->endPoint()));
}

TEST(VyCommandSketchTest, CancelAtEraseBringsTheStrokesBack)
{
  VyTestSession session;
  sketchOneStroke(session);
  session.CommandLine().Type("E");
  session.CommandLine().MoveCursor({1, 0.1, 0});
  // Cancel leaves the erase step but not the command. The cut from the move before it is taken
  // back, so Enter still records both lines at full length.
  session.CommandLine().Type("*Cancel*");
  session.CommandLine().MoveCursor({1, 0.1, 0}); // no eraser at the next prompt
  const QString transcript = session.Run({""});
  EXPECT_TRUE(transcript.contains("Specify position")) << qPrintable(transcript);
  const auto lines = entitiesIn<OdDbLine>(session.Document());
  ASSERT_EQ(2u, lines.size());
  EXPECT_TRUE(samePoint({2, 0, 0}, lines[0]->endPoint()));
}

TEST(VyCommandSketchTest, ConnectGoesOnWithTheLastStroke)
{
  VyTestSession session;
  session.Document()->GetDatabase()->setSysVarInt(L"SKPOLY", 1);
  sketchOneStroke(session);
  CVyQueuedCommandLine& line = session.CommandLine();
  line.Type("C");
  // (8, 8) is far from the pen-up point (2, 3.7), while (2.2, 3.7) is only 0.2 away, less than the
  // increment of 1, and joins the stroke. The points after it extend the same polyline up to the
  // pick at (2.2, 8).
  for (const OdGePoint3d& p : {OdGePoint3d(8, 8, 0), OdGePoint3d(2.2, 3.7, 0), OdGePoint3d(2.2, 6, 0)})
    line.MoveCursor(p);
  line.Pick({2.2, 8, 0});
  const QString transcript = session.Run({""});
  EXPECT_TRUE(transcript.contains("Move to endpoint of line.")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("1 polylines with")) << "one stroke, carried on: " << qPrintable(transcript);
  const auto polylines = entitiesIn<OdDbPolyline>(session.Document());
  ASSERT_EQ(1u, polylines.size());
  OdGePoint3d end;
  polylines[0]->getEndPoint(end);
  EXPECT_TRUE(samePoint({2.2, 8, 0}, end));
}

TEST(VyCommandSketchTest, ConnectWithNothingDrawnStartsAStrokeAtTheCursor)
{
  VyTestSession session;
  CVyQueuedCommandLine& line = session.CommandLine();
  // With no stroke to join, C puts the pen down at the next cursor position, here (5, 5).
  line.Type({"SKETCH", "1", "C"});
  line.MoveCursor({5, 5, 0});
  line.MoveCursor({8, 5, 0});
  line.Pick({8, 5, 0});
  session.Run({""});
  const auto lines = entitiesIn<OdDbLine>(session.Document());
  ASSERT_EQ(1u, lines.size());
  EXPECT_TRUE(samePoint({5, 5, 0}, lines[0]->startPoint()));
  EXPECT_TRUE(samePoint({8, 5, 0}, lines[0]->endPoint()));
}

TEST(VyCommandSketchTest, IncrementIsRememberedForTheDocument)
{
  VyTestSession session;
  CVyDatabase* db = session.Document()->GetDatabase();
  db->setSKETCHINC(0.25);
  QString transcript = session.Run({"SKETCH", "2", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Specify record increment <0.25")) << qPrintable(transcript);
  EXPECT_EQ(2.0, db->getSKETCHINC());
  // The variable is changed behind the command's back, yet the next prompt still offers 2, the
  // increment typed before. The remembered value therefore wins over the variable, and both runs
  // must share one session to show it.
  db->setSKETCHINC(5);
  transcript = session.Run({"SKETCH", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Specify record increment <2")) << qPrintable(transcript);
}
} // namespace
