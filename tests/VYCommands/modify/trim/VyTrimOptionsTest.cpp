/*
 * Runs the TRIM command as a user would, by feeding typed lines to a test session, and checks the
 * drawing and the printed text afterwards. An empty string is Enter, which ends the current
 * selection or the command, so the number and place of the empty strings matter in each list. The
 * tests cover edge selection, fence, projection, edge mode, erase, undo and action recording. Most
 * of them start from one small drawing whose line is cut at x = 3 and x = 7. Projection is
 * remembered by the document, whereas EDGEMODE is an application variable and has to be set where
 * a test depends on it.
 */
#include "CVyApplicationServices.h"
#include "CVyCustomActionData.h"
#include "CVyDatabase.h"
#include "CVySystemServices.h"
#include "OdDbLayerTable.h"
#include "VyTestSession.h"
#include "VyTrimTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VyTrimTest;

namespace
{
const QString kUndone = "Command has been completely undone.";

// A line from (0,0) to (10,0) crossed by edges at x = 3 and x = 7.
struct Drawing
{
  // Declared first because the constructor body draws into the document of this session.
  VyTestSession session;
  OdDbObjectId line, left, right;
  Drawing()
  {
    // A run can change this variable and the value outlives it, so it is set here to keep the
    // tests independent of their order.
    GetVySystemServices()->GetApplicationServices()->SetInt(L"EDGEMODE", 0);
    left = addLine(doc(), {3, -1, 0}, {3, 1, 0});
    right = addLine(doc(), {7, -1, 0}, {7, 1, 0});
    line = addLine(doc(), {0, 0, 0}, {10, 0, 0});
  }
  CVyDocument* doc() { return session.Document(); }
  QString Run(const QStringList& lines) { return session.Run(lines); }
};
} // namespace

// The pick at 5 removes the stretch from 3 to 7 and leaves a new piece from 7 to 10. The pick at 2
// then finds the edges at 1.5 and 3 on what is left, and the line ends at 1.5.
TEST(VyTrimOptionsTest, EnterAtTheEdgePromptGathersEdgesForEachGesture)
{
  Drawing d;
  addLine(d.doc(), {1.5, -1, 0}, {1.5, 1, 0});
  const QString t = d.Run({"TRIM", "", "5,0", "2,0", ""});
  // The second gesture cuts what the first left, at an edge gathered for it.
  EXPECT_TRUE(lineIs(d.line, {0, 0, 0}, {1.5, 0, 0})) << qPrintable(t);
  const std::vector<OdDbEntityPtr> all = entitiesIn(d.doc());
  // Three edges, the shortened line and the new piece, which was added last.
  ASSERT_EQ(5u, all.size());
  EXPECT_TRUE(lineIs(all.back()->objectId(), {7, 0, 0}, {10, 0, 0}));
}

// With the edge at 7 not chosen, nothing stops the cut on the right: all beyond x = 3 goes, and no
// second piece is made.
TEST(VyTrimOptionsTest, ChosenEdgesAloneCut)
{
  Drawing d;
  const QString t = d.Run({"TRIM", "3,0.5", "", "5,0", ""});
  EXPECT_TRUE(lineIs(d.line, {0, 0, 0}, {3, 0, 0})) << qPrintable(t);
  EXPECT_EQ(3u, entitiesIn(d.doc()).size());
}

TEST(VyTrimOptionsTest, FenceCutsEveryCurveItCrosses)
{
  Drawing d;
  const OdDbObjectId second = addLine(d.doc(), {0, 0.5, 0}, {10, 0.5, 0});
  // The first Enter after the two fence points ends the fence, the second ends the command.
  const QString t = d.Run({"TRIM", "", "F", "5,-1", "5,1", "", ""});
  EXPECT_TRUE(lineIs(d.line, {0, 0, 0}, {3, 0, 0})) << qPrintable(t);
  EXPECT_TRUE(lineIs(second, {0, 0.5, 0}, {3, 0.5, 0}));
  // Two edges, two shortened lines and two new pieces from 7 to 10.
  EXPECT_EQ(6u, entitiesIn(d.doc()).size());
}

// With the View projection the edge is judged as it appears on screen, and one that collapses to a
// stroke is reported and does not cut.
TEST(VyTrimOptionsTest, ProjectViewTellsAnEdgeSeenEdgeOn)
{
  VyTestSession session;
  CVyDocument* doc = session.Document();
  const OdDbObjectId line = addLine(doc, {0, 0, 0}, {10, 0, 0});
  // A circle standing upright over the line: seen from above it is a stroke across it.
  addCircle(doc, {5, 0, 0}, 2, {1, 0, 0});
  const QString t = session.Run({"TRIM", "5,2", "", "P", "V", "8,0", ""});
  EXPECT_EQ(1, count(t, "Edge is perpendicular to view plane.")) << qPrintable(t);
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {10, 0, 0}));
  // The next run in the document starts with View.
  const QString again = session.Run({"TRIM", "*Cancel*"});
  EXPECT_TRUE(again.contains("Projection=View")) << qPrintable(again);
  EXPECT_TRUE(session.Run({"TRIM", "P", "*Cancel*"}).contains("Projection=View"));
}

// The choice outlives a cancelled run, and the keyword UCS is accepted although the prompt offers
// CCS. A new document starts with CCS, even though the one before it was left at View.
TEST(VyTrimOptionsTest, ProjectionIsKeptPerDocumentAndUcsMeansCcs)
{
  VyTestSession session;
  session.Run({"TRIM", "", "P", "None", "*Cancel*"});
  EXPECT_TRUE(session.Run({"TRIM", "*Cancel*"}).contains("Projection=None"));
  const QString ucs = session.Run({"TRIM", "", "P", "UCS", "*Cancel*"});
  EXPECT_TRUE(ucs.contains("Specify projection option [CCS/None/View] <None>")) << qPrintable(ucs);
  EXPECT_TRUE(session.Run({"TRIM", "*Cancel*"}).contains("Projection=CCS"));
  session.Run({"TRIM", "", "P", "V", "*Cancel*"});
  session.Host().NewDocument();
  EXPECT_TRUE(session.Run({"TRIM", "*Cancel*"}).contains("Projection=CCS"));
}

// The edge ends at y = 1, one unit above the line. It cuts at x = 5 only when it is prolonged
// downwards.
TEST(VyTrimOptionsTest, EdgeModeExtendsShortEdgesAndCarriesIntoTheNextRun)
{
  VyTestSession session;
  CVyDocument* doc = session.Document();
  GetVySystemServices()->GetApplicationServices()->SetInt(L"EDGEMODE", 0);
  const OdDbObjectId line = addLine(doc, {0, 0, 0}, {10, 0, 0});
  addLine(doc, {5, 1, 0}, {5, 3, 0});
  // EDGEMODE is 0 here, so the pick reports that no edge is met and leaves the line whole for the
  // second run.
  const QString none = session.Run({"TRIM", "5,2", "", "8,0", ""});
  EXPECT_EQ(1, count(none, "Entity does not intersect an edge.")) << qPrintable(none);
  const QString extended = session.Run({"TRIM", "5,2", "", "E", "E", "8,0", ""});
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {5, 0, 0})) << qPrintable(extended);
  // The option typed inside the command is written back to the application variable, from where
  // the next run takes it.
  EXPECT_EQ(1, GetVySystemServices()->GetApplicationServices()->GetInt(L"EDGEMODE"));
  const QString next = session.Run({"TRIM", "*Cancel*"});
  EXPECT_TRUE(next.contains("Active settings: Projection=CCS, Edge=Extend")) << qPrintable(next);
  session.Run({"TRIM", "", "E", "N", "*Cancel*"});
  EXPECT_TRUE(session.Run({"TRIM", "*Cancel*"}).contains("Edge=None"));
}

// Only the left edge is chosen. After the undo the cut has to happen at 3 with nothing left beyond
// it, which fails if the entity returns without its role as an edge.
TEST(VyTrimOptionsTest, EraseThenUndoBringsEntityAndEdgeBack)
{
  Drawing d;
  const QString t = d.Run({"TRIM", "3,0.5", "", "R", "3,0.5", "", "U", "5,0", ""});
  EXPECT_FALSE(d.left.isErased()) << qPrintable(t);
  // The edge is an edge again: the line is cut there.
  EXPECT_TRUE(lineIs(d.line, {0, 0, 0}, {3, 0, 0})) << qPrintable(t);
}

TEST(VyTrimOptionsTest, EraseLeavesEntitiesOnLockedLayersAndEnterEndsTheCommand)
{
  Drawing d;
  {
    // The inner scope releases the layer, its table and the line before the command needs to open
    // them. The layer is locked last, after the line has been put on it.
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"Locked");
    OdDbLayerTablePtr table = d.doc()->GetDatabase()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = table->add(layer.get());
    OdDbEntityPtr left = d.left.safeOpenObject(OdDb::kForWrite);
    left->setLayer(id);
    layer->setIsLocked(true);
  }
  const QString t = d.Run({"TRIM", "", "R", "3,0.5", "", "5,0"});
  EXPECT_FALSE(d.left.isErased()) << qPrintable(t);
  EXPECT_TRUE(t.contains("1 was on a locked layer.")) << qPrintable(t);
  // Enter at "Specify entities" ended the command: 5,0 was typed at the Command prompt.
  EXPECT_TRUE(lineIs(d.line, {0, 0, 0}, {10, 0, 0}));
}

// Undo inside the command works on the steps of the current run and reports when there are none
// left.
TEST(VyTrimOptionsTest, UndoStepsBackOneTrimAtATimeAndNeverBeforeTheRun)
{
  Drawing d;
  addLine(d.doc(), {1.5, -1, 0}, {1.5, 1, 0});
  const OdDbObjectId before = addLine(d.doc(), {0, 5, 0}, {1, 5, 0});
  // A pick that cuts nothing opens no step: the first Undo already finds nothing to undo, and
  // what came before the run stays.
  const QString nothing = d.Run({"TRIM", "", "0.5,5", "U", ""});
  EXPECT_EQ(1, count(nothing, kUndone)) << qPrintable(nothing);
  EXPECT_TRUE(lineIs(before, {0, 5, 0}, {1, 5, 0}));

  // Two steps, one taken back; the next run cannot take back the first.
  const QString t = d.Run({"TRIM", "", "5,0", "2,0", "U", "*Cancel*"});
  EXPECT_TRUE(lineIs(d.line, {0, 0, 0}, {3, 0, 0})) << qPrintable(t);
  // Three edges, the line, the separate line at y = 5 and the piece from 7.
  ASSERT_EQ(6u, entitiesIn(d.doc()).size());
  const QString later = d.Run({"TRIM", "", "U", "U", ""});
  // Both attempts find nothing, because the trim in the drawing belongs to an earlier run.
  EXPECT_EQ(2, count(later, kUndone)) << qPrintable(later);
  EXPECT_TRUE(lineIs(d.line, {0, 0, 0}, {3, 0, 0}));
  EXPECT_EQ(6u, entitiesIn(d.doc()).size());
}

// Two steps stand against three undos: the line returns to 3, then to 10, and the third finds
// nothing, so the message appears once.
TEST(VyTrimOptionsTest, EachUndoTakesBackTheNewestStepUntilNoneIsLeft)
{
  Drawing d;
  addLine(d.doc(), {1.5, -1, 0}, {1.5, 1, 0});
  const QString steps = d.Run({"TRIM", "", "5,0", "2,0", "U", "U", "U", ""});
  EXPECT_EQ(1, count(steps, kUndone)) << qPrintable(steps);
  EXPECT_TRUE(lineIs(d.line, {0, 0, 0}, {10, 0, 0}));
  EXPECT_EQ(4u, entitiesIn(d.doc()).size());
}

// A single undo of the database takes back the whole run, including the piece from 7 that it
// added.
TEST(VyTrimOptionsTest, UndoAfterTheCommandGivesTheDrawingBack)
{
  Drawing d;
  d.Run({"TRIM", "", "5,0", "1,0", ""});
  ASSERT_EQ(4u, entitiesIn(d.doc()).size());
  d.doc()->GetDatabase()->undo();
  EXPECT_TRUE(lineIs(d.line, {0, 0, 0}, {10, 0, 0}));
  EXPECT_EQ(3u, entitiesIn(d.doc()).size());
}

// B is cut at y = 0, where the new end of A touches it at (5,0). The edge has to be read in its
// trimmed state, and an end that merely touches is enough.
TEST(VyTrimOptionsTest, ATrimmedEdgeStaysAnEdge)
{
  VyTestSession session;
  CVyDocument* doc = session.Document();
  const OdDbObjectId a = addLine(doc, {0, 0, 0}, {10, 0, 0});
  const OdDbObjectId b = addLine(doc, {5, -5, 0}, {5, 5, 0});
  // Both are edges: A is cut at B, then B at what is left of A.
  const QString t = session.Run({"TRIM", "ALL", "", "8,0", "5,3", ""});
  EXPECT_TRUE(lineIs(a, {0, 0, 0}, {5, 0, 0})) << qPrintable(t);
  EXPECT_TRUE(lineIs(b, {5, -5, 0}, {5, 0, 0})) << qPrintable(t);
}

// A run ended with Enter leaves one action of kind 6 that holds the edges, the picked entities,
// the pick points and the results.
TEST(VyTrimOptionsTest, ARecordedRunLeavesItsEdgesPicksAndResults)
{
  Drawing d;
  CVyActionRecorder* recorder = d.doc()->GetActionRecorder();
  recorder->StartRecording();
  // The second pick, on the piece the first made, cuts nothing but is recorded.
  d.Run({"TRIM", "3,0.5", "7,0.5", "", "5,0", "8,0", ""});
  const std::vector<CVyActionRecorder::Action> actions = recorder->StopRecording();
  ASSERT_FALSE(actions.empty());
  // The action is the last one recorded, since it is written when the run ends.
  const CVyActionRecorder::Action& action = actions.back();
  EXPECT_EQ(6, action.kind);
  ASSERT_EQ(9u, action.values.size());
  const std::uint64_t left = d.left.openObject()->getDbHandle(), right = d.right.openObject()->getDbHandle();
  const std::uint64_t line = d.line.openObject()->getDbHandle();
  EXPECT_EQ((std::vector<std::uint64_t>{left, right}), action.values[0].GetHandles());
  // The second pick hit the piece that the first made: it is recorded as the line.
  EXPECT_EQ((std::vector<std::uint64_t>{line, line}), action.values[2].GetHandles());
  EXPECT_EQ(2u, action.values[4].GetPoints3d().size());
  // What trimming made: the line up to 3 and the piece from 7.
  ASSERT_EQ(2u, action.values[5].GetHandles().size());
  EXPECT_EQ(line, action.values[5].GetHandles()[0]);
  // Two resulting lines with two ends of three coordinates make 12 numbers. The checked indices 3,
  // 6 and 9 are the x values of the second, third and fourth point: the line's end at 3, then the
  // piece from 7 to 10.
  const std::vector<double> numbers = action.values[8].GetReals();
  ASSERT_EQ(12u, numbers.size());
  EXPECT_DOUBLE_EQ(3.0, numbers[3]);
  EXPECT_DOUBLE_EQ(7.0, numbers[6]);
  EXPECT_DOUBLE_EQ(10.0, numbers[9]);
}

// The trim at 5,0 is carried out, but the cancelled run must not leave an action of kind 6.
TEST(VyTrimOptionsTest, ARecordedRunEndedOtherwiseLeavesNothing)
{
  Drawing d;
  CVyActionRecorder* recorder = d.doc()->GetActionRecorder();
  recorder->StartRecording();
  d.Run({"TRIM", "", "5,0", "*Cancel*"});
  for (const CVyActionRecorder::Action& action : recorder->StopRecording())
    EXPECT_NE(6, action.kind);
}
