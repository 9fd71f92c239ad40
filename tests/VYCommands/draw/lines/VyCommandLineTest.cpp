/*
 * Drives the LINE command through scripted sessions and compares the lines it leaves in the
 * drawing. The tests cover chained and separate segments, undo, continuing from an earlier line or
 * arc, and starts or ends on a tangent or perpendicular snap that are solved when the other end is
 * known. Besides the geometry they check what a run hands on to the next one: the last angle, the
 * last point and the previous point and direction kept by CVyPreviousPointHandler. Input queued by
 * Type and Pick is consumed by the following Run, in the order it was queued.
 */
#include "CVyUserIO.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "OdGiRecordingDraw.h"
#include "VyDrawTestUtils.h"
#include "VyPreviousPointHandler.h"
#include "VyTestSession.h"

#include <cmath>

namespace
{
typedef std::vector<OdSmartPtr<OdDbLine>> Lines;

// Returns the lines of the whole drawing, including those a test added before the run. In such
// tests the command's own line therefore has index 1.
Lines linesIn(VyTestSession& session)
{
  return entitiesIn<OdDbLine>(session.Document());
}

void expectLine(const OdDbLine* line, const OdGePoint3d& start, const OdGePoint3d& end, double tol = 1e-9)
{
  ASSERT_TRUE(line);
  EXPECT_TRUE(samePoint(start, line->startPoint(), tol));
  EXPECT_TRUE(samePoint(end, line->endPoint(), tol));
}

void addCircle(VyTestSession& session, const OdGePoint3d& center, double radius)
{
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setCenter(center);
  circle->setRadius(radius);
  addEntity(session.Document(), circle);
}

void addLine(VyTestSession& session, const OdGePoint3d& start, const OdGePoint3d& end)
{
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setStartPoint(start);
  line->setEndPoint(end);
  addEntity(session.Document(), line);
}

// The straight pieces of a preview, as start and end.
std::vector<std::pair<OdGePoint3d, OdGePoint3d>> segmentsOf(const OdGiRecordingDraw& preview)
{
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> segments;
  // A recorded polyline of two points is one straight piece. Longer ones, such as the outlines of
  // drawn curves, are left out.
  for (const OdGiRecordedPrimitive& prim : preview.primitives())
    if (prim.kind == OdGiRecordedPrimitive::kPolyline && prim.points.size() == 2)
      segments.emplace_back(prim.points[0], prim.points[1]);
  return segments;
}

TEST(VyCommandLineTest, ChainsSegmentsAndClosesBackToTheStart)
{
  VyTestSession session;
  const QString transcript = session.Run({"LINE", "0,0", "10,0", "10,10", "C"});
  const Lines lines = linesIn(session);
  ASSERT_EQ(3u, lines.size());
  expectLine(lines[0], {0, 0, 0}, {10, 0, 0});
  expectLine(lines[1], {10, 0, 0}, {10, 10, 0});
  expectLine(lines[2], {10, 10, 0}, {0, 0, 0});
  EXPECT_TRUE(transcript.contains("Specify start point [Segments]")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Close")) << qPrintable(transcript);
  // The last angle is that of the closing segment, from (10,10) to (0,0): 180 + 45 = 225 degrees.
  EXPECT_NEAR(5 * M_PI / 4, session.Document()->GetDatabase()->getLASTANGLE(), 1e-12);
  EXPECT_EQ(1.0, lines[0]->normal().z);
}

TEST(VyCommandLineTest, EnterAtTheStartWithNothingToContinueAsksAgain)
{
  VyTestSession session;
  // A new session has no earlier line or arc, so the first Enter is answered with a message and
  // the start prompt comes back. After a single segment Close is not among the options.
  const QString transcript = session.Run({"LINE", "", "1,1", "2,2", ""});
  EXPECT_TRUE(transcript.contains("No line or arc to continue.")) << qPrintable(transcript);
  ASSERT_EQ(1u, linesIn(session).size());
  EXPECT_FALSE(transcript.contains("Close"));
}

TEST(VyCommandLineTest, UndoErasesTheLastSegmentAndGoesOnFromItsStart)
{
  VyTestSession session;
  session.Run({"LINE", "0,0", "10,0", "10,10", "U", "10,-5", ""});
  const Lines lines = linesIn(session);
  ASSERT_EQ(2u, lines.size());
  expectLine(lines[0], {0, 0, 0}, {10, 0, 0});
  // The erased segment ended at (10,10). The new one starts at (10,0), where the erased one began.
  expectLine(lines[1], {10, 0, 0}, {10, -5, 0});
}

TEST(VyCommandLineTest, UndoGivesBackWhatTheLineNowLastLeft)
{
  VyTestSession session;
  CVyDocument* document = session.Document();
  // The undo removes the upright line, and the final Enter ends the command. The last angle, last
  // point and previous data must then describe the line from (0,0) to (10,0).
  session.Run({"LINE", "0,0", "10,0", "10,10", "U", ""});
  CVyDatabase* db = document->GetDatabase();
  EXPECT_NEAR(0.0, db->getLASTANGLE(), 1e-12) << "not the angle of the erased upright line";
  EXPECT_TRUE(samePoint({10, 0, 0}, db->getLASTPOINT()));
  EXPECT_TRUE(samePoint({10, 0, 0}, CVyPreviousPointHandler::GetPreviousPoint(document)));
  // The direction is kept at its full length, end minus start, and not as a unit vector.
  EXPECT_TRUE(CVyPreviousPointHandler::GetPreviousDirection(document).isEqualTo({10, 0, 0}));

  // Enter continues from the line that is left, not from the erased one.
  session.Run({"LINE", "", "@0,-3", ""});
  const Lines lines = linesIn(session);
  ASSERT_EQ(2u, lines.size());
  expectLine(lines[1], {10, 0, 0}, {10, -3, 0});
}

TEST(VyCommandLineTest, UndoingEveryLineGivesBackTheValuesOfTheStart)
{
  VyTestSession session;
  CVyDocument* document = session.Document();
  CVyDatabase* db = document->GetDatabase();
  // Values that differ from anything the run would write, so that a restored value can be told
  // from a leftover one.
  db->setLASTANGLE(0.25);
  db->setLASTPOINT({5, 5, 0});
  // With its one line undone the run has drawn nothing, so it must leave no mark: not the angle of
  // (3,4), nor (0,0) as the last point.
  session.Run({"LINE", "0,0", "3,4", "U", ""});
  EXPECT_TRUE(linesIn(session).empty());
  EXPECT_NEAR(0.25, db->getLASTANGLE(), 1e-12);
  EXPECT_TRUE(samePoint({5, 5, 0}, db->getLASTPOINT()));
  EXPECT_FALSE(CVyPreviousPointHandler::IsValidPreviousData(document)) << "nothing was remembered before";
  // Enter at the start finds nothing to continue, which shows from the outside that no previous
  // data is left.
  EXPECT_TRUE(session.Run({"LINE", "", "*Cancel*"}).contains("No line or arc to continue."));

  // A memory that was there before the run comes back as it was.
  CVyPreviousPointHandler::SetPreviousData(document, {1, 2, 0}, {0, 3, 0}, true);
  session.Run({"LINE", "7,7", "8,8", "U", ""});
  EXPECT_TRUE(samePoint({1, 2, 0}, CVyPreviousPointHandler::GetPreviousPoint(document)));
  EXPECT_TRUE(CVyPreviousPointHandler::GetPreviousDirection(document).isEqualTo({0, 3, 0}));
  EXPECT_TRUE(CVyPreviousPointHandler::IsPreviousObjArc(document));
}

TEST(VyCommandLineTest, UndoAtTheFirstNextPointReturnsToTheStartPrompt)
{
  VyTestSession session;
  // With no segment drawn yet, U takes back the start point itself, so the start is asked for a
  // second time and (0,0) leaves no trace.
  const QString transcript = session.Run({"LINE", "0,0", "U", "1,1", "2,1", ""});
  const Lines lines = linesIn(session);
  ASSERT_EQ(1u, lines.size());
  expectLine(lines[0], {1, 1, 0}, {2, 1, 0});
  EXPECT_EQ(2, transcript.count("Specify start point")) << qPrintable(transcript);
}

TEST(VyCommandLineTest, SegmentsModeAsksEveryStartAndUndoAppearsFromTheSecondLine)
{
  VyTestSession session;
  // Each line takes its own start and end here. U at the start prompt after the second line erases
  // that line, and the cancel then ends the run with the first one still there.
  const QString transcript = session.Run({"LINE", "S", "0,0", "1,0", "5,5", "6,5", "U", "*Cancel*"});
  const Lines lines = linesIn(session);
  ASSERT_EQ(1u, lines.size());
  expectLine(lines[0], {0, 0, 0}, {1, 0, 0});
  const QStringList prompts = session.CommandLine().Prompts().filter("Specify start point");
  // The prompts are indexed below, so their number is asserted first. Index 0 is the opening
  // prompt, 1 follows the switch to Segments, and 2 and 3 follow the first and second line.
  ASSERT_GE(prompts.size(), 4);
  EXPECT_TRUE(prompts[1].contains("Continuous")) << qPrintable(transcript);
  EXPECT_FALSE(prompts[2].contains("Undo")) << "one line of the run: " << qPrintable(prompts[2]);
  EXPECT_TRUE(prompts[3].contains("Undo")) << "two lines of the run: " << qPrintable(prompts[3]);
}

TEST(VyCommandLineTest, SegmentsAfterALineAsksForANewStart)
{
  VyTestSession session;
  // S at a next point breaks the chain after the first line: 5,5 is taken as a new start and not
  // as the end of a line from (1,0).
  session.Run({"LINE", "0,0", "1,0", "S", "5,5", "6,5", "*Cancel*"});
  const Lines lines = linesIn(session);
  ASSERT_EQ(2u, lines.size());
  expectLine(lines[1], {5, 5, 0}, {6, 5, 0});
}

TEST(VyCommandLineTest, ContinuousAtTheStartGoesOnFromTheLastLine)
{
  VyTestSession session;
  // At this start prompt C means Continuous, not Close: it takes the end of the last line, (1,0),
  // as the next start and draws nothing itself.
  session.Run({"LINE", "S", "0,0", "1,0", "C", "1,1", ""});
  const Lines lines = linesIn(session);
  ASSERT_EQ(2u, lines.size());
  expectLine(lines[1], {1, 0, 0}, {1, 1, 0});
}

TEST(VyCommandLineTest, CloseAfterUndoingToOneLineGoesBackToTheChainStart)
{
  VyTestSession session;
  // Close goes back to the start of the chain, (0,0), even though the undo has left one line. The
  // new line runs back over that one.
  session.Run({"LINE", "0,0", "4,0", "4,3", "U", "C"});
  const Lines lines = linesIn(session);
  ASSERT_EQ(2u, lines.size());
  expectLine(lines[1], {4, 0, 0}, {0, 0, 0});
}

TEST(VyCommandLineTest, EnterContinuesFromTheLastLine)
{
  VyTestSession session;
  session.Run({"LINE", "0,0", "3,4", ""});
  // The relative input is counted from the end of the earlier line: (3,4) + (0,5) = (3,9). No
  // length is asked for, because what came before was a line and its direction does not bind the
  // new one.
  const QString transcript = session.Run({"LINE", "", "@0,5", ""});
  EXPECT_FALSE(transcript.contains("Specify length"));
  const Lines lines = linesIn(session);
  ASSERT_EQ(2u, lines.size());
  expectLine(lines[1], {3, 4, 0}, {3, 9, 0});
}

TEST(VyCommandLineTest, EnterAfterAnArcContinuesAlongItForTheLengthGiven)
{
  for (const double length : {0.5, 1.0, 7.0})
  {
    VyTestSession session;
    // Plants the end of an arc directly in the memory, with a direction of length 2. The typed
    // length must not be scaled by it: 0.5 has to end at (10,0.5), not at (10,1).
    CVyPreviousPointHandler::SetPreviousData(session.Document(), {10, 0, 0}, {0, 2, 0}, true);
    const QString transcript = session.Run({"LINE", "", QString::number(length), "@1,0", ""});
    EXPECT_TRUE(transcript.contains("Specify length")) << qPrintable(transcript);
    const Lines lines = linesIn(session);
    ASSERT_EQ(2u, lines.size());
    expectLine(lines[0], {10, 0, 0}, {10, length, 0});
    // The chain goes on from the end of the arc's extension, so the relative point lands at (10 +
    // 1, length).
    expectLine(lines[1], {10, length, 0}, {11, length, 0});
  }
}

TEST(VyCommandLineTest, EnterAfterTheArcCommandLeavesTheArcAlongItsEnd)
{
  VyTestSession session;
  // The arc runs over the top from (10,0) to (-10,0) and arrives heading straight down, so a
  // length of 4 ends at (-10,-4).
  session.Run({"ARC", "10,0", "0,10", "-10,0"});
  const QString transcript = session.Run({"LINE", "", "4", ""});
  EXPECT_TRUE(transcript.contains("Specify length")) << qPrintable(transcript);
  const Lines lines = linesIn(session);
  ASSERT_EQ(1u, lines.size());
  expectLine(lines[0], {-10, 0, 0}, {-10, -4, 0}, 1e-9);
}

TEST(VyCommandLineTest, LineLeavingThePlaneSetsLastAngleToZero)
{
  struct Case
  {
    const char* end;
    double angle;
  };
  // An end off the plane sets the angle to 0 even though its projection, (3,3), would give 45
  // degrees. Ends in the plane keep their true angle.
  const Case cases[] = {{"3,3,5", 0.0}, {"3,3,-5", 0.0}, {"0,3,0", M_PI / 2}, {"-3,0,0", M_PI}};
  for (const Case& c : cases)
  {
    VyTestSession session;
    session.Run({"LINE", "0,0,0", c.end, ""});
    EXPECT_NEAR(c.angle, session.Document()->GetDatabase()->getLASTANGLE(), 1e-12) << c.end;
  }
}

TEST(VyCommandLineTest, CancelKeepsTheSegmentsDrawn)
{
  VyTestSession session;
  // The same point given twice makes a segment of no length, which is kept like the others. The
  // cancel ends the command without taking back what was drawn.
  session.Run({"LINE", "0,0", "1,1", "2,0", "2,0", "*Cancel*"});
  const Lines lines = linesIn(session);
  ASSERT_EQ(3u, lines.size()) << "a segment of no length is drawn too";
  expectLine(lines[2], {2, 0, 0}, {2, 0, 0});
}

TEST(VyCommandLineTest, TangentToTwoCirclesThroughDeferredSnaps)
{
  VyTestSession session;
  addCircle(session, {0, 0, 0}, 1);
  addCircle(session, {10, 0, 0}, 2);
  session.CommandLine().Type({"LINE", "tan"});
  // The first pick names the circle and the side but fixes no point yet, because a tangent point
  // depends on the other end. The line can be solved after the second pick.
  session.CommandLine().Pick({0.05, 1.0, 0});
  session.CommandLine().Type("tan");
  session.CommandLine().Pick({10.1, 2.0, 0});
  session.Run({""});
  const Lines lines = linesIn(session);
  ASSERT_EQ(1u, lines.size());
  // The outer tangent above both circles.
  const double s = std::asin(1.0 / 10.0);
  expectLine(lines[0], {-std::sin(s), std::cos(s), 0}, {10 - 2 * std::sin(s), 2 * std::cos(s), 0}, 1e-7);
}

TEST(VyCommandLineTest, TangentToACircleAndPerpendicularToALine)
{
  VyTestSession session;
  addCircle(session, {0, 0, 0}, 1);
  addLine(session, {-10, -5, 0}, {10, -5, 0});
  session.CommandLine().Type({"LINE", "tan"});
  session.CommandLine().Pick({1.0, 0.05, 0});
  session.CommandLine().Type("per");
  // The pick at x = 1.2 chooses the line, not the foot. A perpendicular to a level line is
  // upright, and the upright tangent near the first pick is x = 1, so the result runs from (1,0)
  // to (1,-5).
  session.CommandLine().Pick({1.2, -5, 0});
  session.Run({""});
  const Lines lines = linesIn(session);
  ASSERT_EQ(2u, lines.size());
  expectLine(lines[1], {1, 0, 0}, {1, -5, 0}, 1e-7);
}

TEST(VyCommandLineTest, TangentStartTouchesTheSideThatWasPicked)
{
  // From (0,5) the touch point on the unit circle has y = 1/5 = 0.2, and so x = sqrt(1 - 0.04) on
  // either side. Both are true tangents, and the side that was picked decides between them.
  const double x = std::sqrt(1 - 0.04);
  for (const double side : {1.0, -1.0})
  {
    VyTestSession session;
    addCircle(session, {0, 0, 0}, 1);
    session.CommandLine().Type({"LINE", "tan"});
    session.CommandLine().Pick({side, 0.05, 0});
    session.Run({"0,5", ""});
    const Lines lines = linesIn(session);
    ASSERT_EQ(1u, lines.size());
    expectLine(lines[0], {side * x, 0.2, 0}, {0, 5, 0}, 1e-9);
  }
}

TEST(VyCommandLineTest, TypedRelativeEndMovesATangentStartAlongIt)
{
  VyTestSession session;
  addCircle(session, {0, 0, 0}, 1);
  session.CommandLine().Type({"LINE", "tan"});
  session.CommandLine().Pick({0.05, 1.0, 0});
  // A relative end gives the direction (5,0) but no fixed point to solve from. The start becomes
  // the place where the circle runs in that direction nearest the pick, (0,1), and the offset is
  // added there instead of at the picked point.
  session.Run({"@5,0", ""});
  const Lines lines = linesIn(session);
  ASSERT_EQ(1u, lines.size());
  expectLine(lines[0], {0, 1, 0}, {5, 1, 0}, 1e-9);
}

TEST(VyCommandLineTest, LinesLieInTheWorkingPlane)
{
  VyTestSession session;
  session.Document()->GetDatabase()->SetUcs({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
  session.Run({"LINE", "0,0", "3,4", ""});
  const Lines lines = linesIn(session);
  ASSERT_EQ(1u, lines.size());
  expectLine(lines[0], {0, 0, 0}, {3, 0, 4});
  EXPECT_TRUE(lines[0]->normal().isEqualTo({0, -1, 0}));
  // The angle is measured within the working plane. The end (3,4) typed there is world (3,0,4),
  // whose angle in the world xy plane would be 0.
  EXPECT_NEAR(std::atan2(4.0, 3.0), session.Document()->GetDatabase()->getLASTANGLE(), 1e-12);
}

TEST(VyCommandLineTest, PerpendicularStartIsSolvedFromTheEnd)
{
  VyTestSession session;
  addLine(session, {-10, 0, 0}, {10, 0, 0});
  session.CommandLine().Type({"LINE", "per"});
  session.CommandLine().Pick({4, 0, 0});
  session.Run({"2,5", ""});
  const Lines lines = linesIn(session);
  ASSERT_EQ(2u, lines.size());
  // The start is the foot of the perpendicular from (2,5), so it moves from the picked (4,0) to
  // (2,0).
  expectLine(lines[1], {2, 0, 0}, {2, 5, 0});
  EXPECT_TRUE(samePoint({2, 5, 0}, session.Document()->GetDatabase()->getLASTPOINT()));
}

TEST(VyCommandLineTest, NoTangentFromInsideTheCircleAsksAgain)
{
  VyTestSession session;
  addCircle(session, {0, 0, 0}, 3);
  session.CommandLine().Type({"LINE", "tan"});
  session.CommandLine().Pick({0, 3, 0});
  // From inside the circle there is no tangent: the prompt repeats.
  const QString transcript = session.Run({"1,0", "10,3", ""});
  EXPECT_TRUE(transcript.contains("No tangent possible")) << qPrintable(transcript);
  const Lines lines = linesIn(session);
  ASSERT_EQ(1u, lines.size());
  // The start must lie on the circle and its radius must stand at right angles to the line. This
  // tests tangency itself, without naming the touch point.
  EXPECT_NEAR(0.0, lines[0]->startPoint().distanceTo({0, 0, 0}) - 3.0, 1e-9);
  EXPECT_NEAR(0.0, (lines[0]->startPoint() - OdGePoint3d(0, 0, 0)).dotProduct(lines[0]->endPoint() - lines[0]->startPoint()),
              1e-7);
}

TEST(VyCommandLineTest, PreviewStartsAtTheTangentPointForTheCursor)
{
  VyTestSession session;
  addCircle(session, {0, 0, 0}, 1);
  session.CommandLine().Type({"LINE", "tan"});
  session.CommandLine().Pick({0.05, 1.0, 0});
  session.CommandLine().MoveCursor({0, 5, 0});
  // Runs the queued input without adding an answer, so the command is left at its prompt with the
  // preview for the last cursor position still in place.
  session.Run({});
  bool found = false;
  for (const auto& segment : segmentsOf(session.Document()->getUserIO()->Preview()))
  {
    // The preview may hold other straight pieces, so just those that end at the cursor are
    // checked. The flag below makes sure that at least one was found.
    if (!samePoint({0, 5, 0}, segment.second, 1e-9))
      continue;
    found = true;
    const OdGeVector3d radius = segment.first - OdGePoint3d::kOrigin;
    EXPECT_NEAR(1.0, radius.length(), 1e-9);
    EXPECT_NEAR(0.0, radius.dotProduct(segment.second - segment.first), 1e-9) << "tangent at its start";
  }
  EXPECT_TRUE(found) << "a rubber band to the cursor";
}

TEST(VyCommandLineTest, PreviewFollowsTheCursorFromAPlainStart)
{
  VyTestSession session;
  session.CommandLine().Type({"LINE", "1,1"});
  session.CommandLine().MoveCursor({4, 5, 0});
  session.Run({});
  bool found = false;
  // Here the start is a fixed point, so the rubber band can be compared at both ends without
  // solving for a tangent.
  for (const auto& segment : segmentsOf(session.Document()->getUserIO()->Preview()))
    found = found || (samePoint({1, 1, 0}, segment.first) && samePoint({4, 5, 0}, segment.second));
  EXPECT_TRUE(found);
}
} // namespace
