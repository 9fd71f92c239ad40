/*
 * Runs STRETCH with scripted answers and checks that just the points caught by the crossing window
 * or polygon move by the displacement. The usual subject is a line from (0,0) to (10,0); other
 * tests add a rectangle, a hatch or extended data. One test drives the stretch tracker directly,
 * without the command, to check the preview geometry on its own. Others cover the preselection,
 * the undo and the recorded action, and the last one checks the help topics of four modify
 * commands.
 */
#include "CVyCustomActionData.h"
#include "CVyUserIO.h"
#include "OdDbCircle.h"
#include "OdDbHatch.h"
#include "OdDbPolyline.h"
#include "OdResBuf.h"
#include "VyModifyTestUtils.h"
#include "VyStretchTracker.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

using namespace VyModifyTest;

namespace
{
// A session with a line from (0,0) to (10,0).
struct StretchSession
{
  VyTestSession session;
  OdDbObjectId line;
  StretchSession() { line = addLine(session.Document(), {0, 0, 0}, {10, 0, 0}); }
  CVyDatabase* db() { return session.Document()->GetDatabase(); }
};

// The rectangle spans (20,0) to (30,5), clear of the session's line, so a window on one does not
// catch the other. Closing it adds the fourth side without repeating the first vertex.
OdDbObjectId addRectangle(CVyDocument* document)
{
  OdSmartPtr<OdDbPolyline> rectangle = OdDbPolyline::createObject();
  const OdGePoint2d corners[] = {{20, 0}, {30, 0}, {30, 5}, {20, 5}};
  for (unsigned i = 0; i < 4; ++i)
    rectangle->addVertexAt(i, corners[i]);
  rectangle->setClosed(true);
  return addEntity(document, rectangle.get());
}

TEST(VyCommandStretchTest, CrossingWindowsMoveThePointsTheyCatch)
{
  struct Case
  {
    const char* name;
    QStringList answers;
    OdGePoint3d start, end;
  };
  // A window from x 8 to 12 catches only the end at (10,0), so 5,0 takes it to (15,0). After the
  // polygon's points one empty answer closes it and the next ends the selection. Enter at the from
  // point makes the next answer a displacement; Enter at the destination uses the from point
  // itself as one, so 2,3 takes the end to (12,3).
  const Case cases[] = {
    {"one end of a line", {"C", "8,-1", "12,1", "", "0,0", "5,0"}, {0, 0, 0}, {15, 0, 0}},
    {"the whole line", {"C", "-1,-1", "12,1", "", "0,0", "5,0"}, {5, 0, 0}, {15, 0, 0}},
    {"crossing polygon over the start", {"CP", "-1,-1", "2,-1", "2,1", "-1,1", "", "", "0,0", "0,3"}, {0, 3, 0}, {10, 0, 0}},
    {"Enter at the from point, then a displacement", {"C", "8,-1", "12,1", "", "", "5,0,0"}, {0, 0, 0}, {15, 0, 0}},
    {"from point, then Enter", {"C", "8,-1", "12,1", "", "2,3", ""}, {0, 0, 0}, {12, 3, 0}},
    {"cancel at the destination", {"C", "8,-1", "12,1", "", "0,0", "*Cancel*"}, {0, 0, 0}, {10, 0, 0}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    StretchSession s;
    QStringList lines{"STRETCH"};
    lines << c.answers;
    const QString transcript = s.session.Run(lines);
    EXPECT_TRUE(transcript.contains("Specify entities to stretch by CWindow or CPolygon...")) << qPrintable(transcript);
    EXPECT_TRUE(lineIs(s.line, c.start, c.end)) << qPrintable(transcript);
    EXPECT_TRUE(s.session.Document()->GetActionRecorder()->RecordSwitch());
    // Undo is called only if there is something to undo; with or without it the line must be back
    // in its first place.
    if (s.db()->hasUndo())
      s.db()->undo();
    EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));
  }
}

TEST(VyCommandStretchTest, TwoVerticesOfARectangleMoveAndTheOthersStay)
{
  StretchSession s;
  const OdDbObjectId rectangle = addRectangle(s.session.Document());
  // The window covers x from 28 to 32 and so holds the vertices (30,0) and (30,5), which go to x =
  // 35.
  s.session.Run({"STRETCH", "C", "28,-1", "32,6", "", "0,0", "5,0"});
  OdSmartPtr<OdDbPolyline> shape = OdDbPolyline::cast(rectangle.openObject().get());
  const OdGePoint3d expected[] = {{20, 0, 0}, {35, 0, 0}, {35, 5, 0}, {20, 5, 0}};
  for (unsigned i = 0; i < 4; ++i)
  {
    OdGePoint3d p;
    shape->getPointAt(i, p);
    EXPECT_TRUE(samePoint(expected[i], p)) << i;
  }
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));
}

// A preselection replaces the selection prompt, and all three entities are counted as found. The
// second run, with an empty selection, ends normally without asking for a from point.
TEST(VyCommandStretchTest, PreselectionIsStretchedWithoutASelectionPrompt)
{
  StretchSession s;
  const OdDbObjectId other = addLine(s.session.Document(), {0, 5, 0}, {10, 5, 0});
  const OdDbObjectId third = addRectangle(s.session.Document());
  s.session.Document()->getUserIO()->SetPreselection({s.line, other, third});
  const QString transcript = s.session.Run({"STRETCH", "0,0", "5,0"});
  EXPECT_TRUE(transcript.contains("Stretching selected entities by last window...3 found")) << qPrintable(transcript);
  EXPECT_FALSE(transcript.contains("Specify entities"));
  // Picked entities have no window: nothing stretches.
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));

  const QString empty = s.session.Run({"STRETCH", ""});
  EXPECT_EQ(kVyNormal, lastResult(L"_STRETCH"));
  EXPECT_FALSE(empty.contains("Specify from point")) << qPrintable(empty);
}

TEST(VyCommandStretchTest, PreviewAtTheDestinationIsTheStretchAndLeavesHatchesAlone)
{
  StretchSession s;
  OdSmartPtr<OdDbHatch> hatch = OdDbHatch::createObject();
  hatch->setPattern(OdDbHatch::kPreDefined, L"SOLID");
  // The hatch lies just below the line, inside the first window below, and is made without seed
  // points.
  hatch->appendLoop(OdDbHatch::kPolyline, {{8, -2}, {9, -2}, {9, -1}, {8, -1}}, {0, 0, 0, 0});
  const OdDbObjectId hatchId = addEntity(s.session.Document(), hatch.get());
  hatch = nullptr;
  // The first run is cancelled at the destination prompt, so it must leave the hatch untouched.
  s.session.CommandLine().Type({"STRETCH", "C", "7,-3", "12,1", "", "0,0", "*Cancel*"});
  s.session.CommandLine().MoveCursor({5, 0, 0});
  s.session.Run({});
  EXPECT_EQ(0, OdDbHatch::cast(hatchId.openObject().get())->numSeedPoints()) << "a cancel leaves the drawing as it was";

  s.session.CommandLine().Type({"STRETCH", "C", "8,-1", "12,1", "", "0,0"});
  // The cursor stops where the pick follows, so the last preview has to match the stretched line.
  s.session.CommandLine().MoveCursor({5, 0, 0});
  s.session.CommandLine().Pick({5, 0, 0});
  s.session.Run({});
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {15, 0, 0}));
  EXPECT_TRUE(previewShows(s.session.Document()->getUserIO()->Preview(), {OdDbEntity::cast(s.line.openObject().get())}));
}

TEST(VyCommandStretchTest, TrackerNeverAccumulatesAndLeavesEntitiesWithoutIndicesInPlace)
{
  StretchSession s;
  const OdDbObjectId other = addLine(s.session.Document(), {0, 5, 0}, {10, 5, 0});
  // One list of point indices per entity, in the order of the ids: index 1 is the end point of the
  // first line, and the empty list leaves the second line where it is.
  const std::vector<std::vector<int>> indices{{1}, {}};
  CVyStretchTracker tracker({s.line, other}, indices, {0, 0, 0});
  // Each value is applied to the original geometry. The last cursor (2,1) therefore gives (12,1);
  // adding up all three moves would give (11,1).
  for (const OdGePoint3d& cursor : {OdGePoint3d(3, 0, 0), OdGePoint3d(-4, 0, 0), OdGePoint3d(2, 1, 0)})
    tracker.setValue(cursor);
  const std::vector<OdDbEntityPtr> shown = tracker.ShownEntities();
  ASSERT_EQ(2u, shown.size());
  EXPECT_TRUE(samePoint({12, 1, 0}, OdDbLine::cast(shown[0].get())->endPoint()));
  EXPECT_TRUE(samePoint({10, 5, 0}, OdDbLine::cast(shown[1].get())->endPoint()));
  // The tracker moves its own shown entities, so the line in the drawing has not changed.
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));
}

TEST(VyCommandStretchTest, RecordingGivesTheWindowCornersAfterTheStretch)
{
  StretchSession s;
  CVyActionRecorder* recorder = s.session.Document()->GetActionRecorder();
  recorder->StartRecording();
  s.session.Run({"STRETCH", "C", "0,0", "10,5", "", "0,0", "0,2"});
  s.session.Run({"STRETCH", "C", "0,0", "10,5", "", "0,0", "*Cancel*"});
  const auto actions = recorder->StopRecording();
  // Two runs but one action, because the cancelled one is not recorded.
  ASSERT_EQ(1u, actions.size());
  EXPECT_EQ(1, actions[0].kind);
  ASSERT_EQ(5u, actions[0].values.size());
  EXPECT_EQ(1u, actions[0].values[0].GetHandles().size());
  // The window was typed as (0,0) and (10,5), but its upper left and lower right corners are
  // recorded, and neither is shifted by the stretch.
  EXPECT_TRUE(samePoint({0, 5, 0}, actions[0].values[2].GetPoint()));
  EXPECT_TRUE(samePoint({10, 0, 0}, actions[0].values[3].GetPoint()));
  EXPECT_TRUE(samePoint({0, 2, 0}, actions[0].values[4].GetPoint()));
  EXPECT_TRUE(recorder->RecordSwitch());
}
} // namespace

namespace
{
// Positions held in extended data are treated like the entity's own points: one inside the window
// moves with the stretch, one outside stays.
TEST(VyCommandStretchTest, ExtendedDataPositionsInTheWindowFollowTheStretch)
{
  StretchSession s;
  // Extended data belongs to a registered application, so the name is registered before the data
  // is attached.
  s.db()->registerApp(L"VYTEST");
  {
    // The inner block closes the line, open for write, before the command needs it.
    OdDbObjectPtr line = s.line.openObject(OdDb::kForWrite);
    OdResBufPtr xdata = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString(L"VYTEST"));
    for (const OdGePoint3d& p : {OdGePoint3d(10, 0, 0), OdGePoint3d(0, 0, 0)})
    {
      OdResBufPtr item = OdResBuf::newRb(OdResBuf::kDxfXdWorldXCoord);
      item->setPoint(p.x, p.y, p.z);
      xdata->insert(item.get());
    }
    line->setXData(xdata.get());
  }
  s.session.Run({"STRETCH", "C", "8,-1", "12,1", "", "0,0", "5,0"});
  OdResBufPtr xdata = s.line.openObject()->xData(L"VYTEST");
  // The chain must hold the application name and both positions before the links are followed
  // below.
  ASSERT_TRUE(xdata && xdata->next() && xdata->next()->next());
  double x, y, z;
  // The position at (10,0) lies in the window and moves by 5 to (15,0).
  xdata->next()->getPoint(x, y, z);
  EXPECT_TRUE(samePoint({15, 0, 0}, {x, y, z})) << "inside the window";
  xdata->next()->next()->getPoint(x, y, z);
  EXPECT_TRUE(samePoint({0, 0, 0}, {x, y, z})) << "outside the window";
}

TEST(VyCommandStretchTest, ModifyCommandsAnswerTheirHelpTopics)
{
  VyTestSession session;
  const std::pair<const wchar_t*, int> cases[] = {
    {L"_MOVE", 1203}, {L"_ROTATE", 1204}, {L"_STRETCH", 1209}, {L"_SCALE", 1211}};
  for (const auto& c : cases)
  {
    OdEdCommandPtr command = odedRegCmds()->lookupGlobalCmd(OdString(c.first));
    // The cast gives null both for a name that is not registered and for a command of another
    // class, so the assertion covers the two cases.
    const CVyCommand* vy = dynamic_cast<const CVyCommand*>(command.get());
    ASSERT_TRUE(vy) << OdString(c.first).toUtf8();
    EXPECT_EQ(c.second, vy->GetHelpId());
  }
}
} // namespace
