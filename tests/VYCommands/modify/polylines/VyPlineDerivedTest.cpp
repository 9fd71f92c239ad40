/*
 * Tests the polyline input as other commands use it, for boundaries and wall paths, through a test
 * command registered for the length of a test. Its flags decide what Execute passes to CreatePLINE
 * and how the wall hooks answer, so they must be set before session.Run starts the command.
 * Running it leads through Execute into CreatePLINE, which calls back into getPolySolidData,
 * makeWall and finishWall. The tests then read the result and the call counts from the same
 * command object, along with the prompts and the drawing.
 */
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "OdDbCircle.h"
#include "OdError.h"
#include "VyPlineTestUtils.h"
#include "VyPreviousPointHandler.h"

namespace
{
// The keywords of the line mode follow the keywords type, the wall and the vertex count.
TEST(VyPlineDerivedTest, KeywordListsOfEachKind)
{
  struct Case
  {
    const char* name;
    CVyPlineCommands::KeywordsType type;
    bool wall;
    // The brackets are part of the text searched for, so a keyword too many fails as surely as a
    // missing one. Close is offered from two vertices for a polyline or boundary, but from three
    // for a wall path.
    const char* lists[3]; // after 1, 2 and 3 vertices
  };
  const Case cases[] = {
      {"polyline", CVyPlineCommands::kPolylineKeywords, false,
       {"[Arc/Halfwidth/Length/Undo/Width]", "[Arc/Close/Halfwidth/Length/Undo/Width]", "[Arc/Close/Halfwidth/Length/Undo/Width]"}},
      {"boundary", CVyPlineCommands::kBoundaryKeywords, false,
       {"[Arc/Length/Undo]", "[Arc/Close/Length/Undo]", "[Arc/Close/Length/Undo]"}},
      {"wall path", CVyPlineCommands::kPolylineKeywords, true, {"[Arc/Undo]", "[Arc/Undo]", "[Arc/Close/Undo]"}},
  };
  for (const Case& c : cases)
  {
    VyTestSession session;
    ScopedTestCommand command(L"TESTPLINE", c.type);
    command->wall = c.wall;
    // With a start point handed over, CreatePLINE doesn't ask for the first vertex; the default
    // start is the origin.
    command->startPoint = c.wall;
    command->interactiveStart = c.wall;
    // A wall path starts at the point its command asked itself.
    const QStringList start = c.wall ? QStringList() : QStringList{"0,0"};
    // Two points and a cancel answer three prompts, one after each vertex count from 1 to 3.
    session.Run(QStringList{"TESTPLINE"} + start + QStringList{"1,0", "1,1", "*Cancel*"});
    const QStringList prompts = session.CommandLine().Prompts().filter("Specify next vertex");
    ASSERT_EQ(3, prompts.size()) << c.name;
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(prompts[i].contains(c.lists[i])) << c.name << ": " << qPrintable(prompts[i]);
  }
}

// In arc mode CLose appears after the first arc, with two vertices, whereas the line mode of a
// wall path waits for three. The width keywords are absent, as they are in line mode.
TEST(VyPlineDerivedTest, ArcKeywordsOfAWallPath)
{
  VyTestSession session;
  ScopedTestCommand command(L"TESTWALL", CVyPlineCommands::kPolylineKeywords);
  command->wall = true;
  command->startPoint = true;
  session.Run({"TESTWALL", "A", "0,2", "*Cancel*"});
  const QStringList prompts = session.CommandLine().Prompts().filter("Specify arc end point");
  ASSERT_EQ(2, prompts.size());
  EXPECT_TRUE(prompts[0].contains("[Direction/Line/Through point/Undo]")) << qPrintable(prompts[0]);
  EXPECT_TRUE(prompts[1].contains("[CLose/Direction/Line/Through point/Undo]")) << qPrintable(prompts[1]);
  EXPECT_EQ(1, command->walls) << "one wall for the one arc";
}

TEST(VyPlineDerivedTest, BoundaryInputThatRequiresAPolyline)
{
  VyTestSession session;
  // With a previous point on record, the absence of "Enter to continue" below says something about
  // the boundary prompts and not merely about an empty record.
  CVyPreviousPointHandler::SetPreviousData(session.Document(), {5, 5, 0}, {1, 0, 0}, false);
  ScopedTestCommand command(L"TESTBOUNDARY", CVyPlineCommands::kBoundaryKeywords);
  command->boundaryPrompts = true;
  command->requirePolyline = true;
  const QString transcript = session.Run({"TESTBOUNDARY", "0,0", "W", "4,0", ""});
  EXPECT_TRUE(transcript.contains("Specify first boundary point: ")) << qPrintable(transcript);
  EXPECT_FALSE(transcript.contains("Enter to continue")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Specify next boundary point [Arc/Length/Undo]")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("2D point or option keyword required.")) << "Width is no keyword here";
  EXPECT_EQ(kVyNormal, command->result);
  ASSERT_TRUE(onlyPolyline(session));

  // Enter on the start vertex alone abandons the input and leaves nothing.
  session.Run({"TESTBOUNDARY", "0,0", ""});
  // The single polyline counted next is the one from the first run; the abandoned input adds none.
  EXPECT_EQ(kVyCancel, command->result);
  EXPECT_EQ(1u, entitiesIn<OdDbPolyline>(session.Document()).size());
}

// From (0,0) the path takes (5,0), ignores its repetition and refuses (5,-5), then takes (5,5).
// The refused Close drops (5,5) again, leaving two vertices. After (2,8) the two Undos therefore
// lead back to the start, and (0,9) is the one segment left. Had (5,5) stayed, (5,0) would still
// be in the result.
TEST(VyPlineDerivedTest, WallPathRefusesCrossingsAndRepeatedPoints)
{
  VyTestSession session;
  ScopedTestCommand command(L"TESTWALL", CVyPlineCommands::kPolylineKeywords);
  command->wall = true;
  command->startPoint = true;
  command->interactiveStart = true;
  // makeWall compares the last vertex with this point, so the segment to (5,-5) fails as
  // self-intersecting without any real crossing.
  command->crossing = {5, -5, 0};
  command->refuseClose = true;
  const QString transcript =
      session.Run({"TESTWALL", "5,0", "5,0", "5,-5", "5,5", "C", "2,8", "U", "U", "0,9", ""});
  EXPECT_EQ(2, transcript.count("No self intersection allowed.")) << qPrintable(transcript);
  OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
  ASSERT_TRUE(polyline);
  // The crossing segment, and at the refused Close the segment before it, are taken back.
  const PlineShape shape = shapeOf(polyline);
  expectPoints({{0, 0, 0}, {0, 9, 0}}, shape.points);
  EXPECT_FALSE(shape.closed);
  EXPECT_EQ(1, command->finished);
  // The start and (0,9) are left, so refused and undone segments must have taken their width
  // records with them.
  EXPECT_EQ(2, CVyPlineCommands::WidthStackDepth()) << "one width record per vertex";
}

// A self-intersection takes the segment back and asks again; another status ends the command with
// an error at once, so no Enter is typed here.
TEST(VyPlineDerivedTest, OtherWallFailuresEndTheInput)
{
  VyTestSession session;
  ScopedTestCommand command(L"TESTWALL", CVyPlineCommands::kPolylineKeywords);
  command->wall = true;
  command->startPoint = true;
  command->crossing = {3, 0, 0};
  command->failStatus = 2;
  session.Run({"TESTWALL", "3,0"});
  EXPECT_EQ(kVyError, command->result);
  OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
  ASSERT_TRUE(polyline);
  EXPECT_EQ(2u, polyline->numVerts()) << "the segment stays";
  // An undo block left open would swallow the steps of later commands, so the failing exit must
  // close it as well.
  EXPECT_FALSE(session.Document()->GetDatabase()->isUndoBlockStarted());
}

TEST(VyPlineDerivedTest, DirectStartForgetsTheSnapOfTheInputBefore)
{
  VyTestSession session;
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setRadius(3);
  addEntity(session.Document(), circle);
  // The same command object serves both runs, so a snap kept from the first would show in the
  // second.
  ScopedTestCommand command(L"TESTPLINE", CVyPlineCommands::kPolylineKeywords);
  // A tangent start that never got its segment.
  session.CommandLine().Type({"TESTPLINE", "tan"});
  // A tangent start has no final position until the second point is known, and the cancel comes
  // before that.
  session.CommandLine().Pick({0.1, 3, 0});
  session.Run({"*Cancel*"});
  EXPECT_TRUE(entitiesIn<OdDbPolyline>(session.Document()).empty());

  // Set only now, because the first run has to ask for its start in order to receive the tangent
  // pick. A leftover tangent would move the first vertex away from (20,20).
  command->startPoint = true;
  command->start = {20, 20, 0};
  session.Run({"TESTPLINE", "30,20", ""});
  OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
  ASSERT_TRUE(polyline);
  expectPoints({{20, 20, 0}, {30, 20, 0}}, shapeOf(polyline).points);
}

// A wall builder that fails with an exception.
class ThrowingWall : public TestPlineCommand
{
public:
  // The wall flag makes getPolySolidData return true, which brings makeWall into play.
  ThrowingWall() : TestPlineCommand(L"TESTTHROW", kPolylineKeywords)
  {
    wall = true;
    startPoint = true;
  }
  bool makeWall(CVyCommandContext*, OdDbObjectId&, const POLYSOLID_DATA&, bool) override
  {
    throw OdError(eInvalidInput);
  }
};

// The exception comes out of makeWall on the first segment. Even so, the undo block must be closed
// and finishWall called exactly once.
TEST(VyPlineDerivedTest, AnExceptionStillEndsTheInput)
{
  VyTestSession session;
  // ScopedTestCommand can hold only a TestPlineCommand, so this one is registered by hand and must
  // be removed before it goes out of scope.
  OdStaticRxObject<ThrowingWall> command;
  odedRegCmds()->addCommand(&command);
  session.Run({"TESTTHROW", "4,0"});
  odedRegCmds()->removeCmd(command.groupName(), command.globalName());
  CVyDatabase* db = session.Document()->GetDatabase();
  EXPECT_FALSE(db->isUndoBlockStarted());
  EXPECT_EQ(1, command.finished);
  // Whether the command left an undo step or rolled itself back is left open; in both cases the
  // drawing must end up empty.
  if (db->hasUndo())
    db->undo();
  EXPECT_TRUE(entitiesIn<OdDbEntity>(session.Document()).empty());
}
} // namespace
