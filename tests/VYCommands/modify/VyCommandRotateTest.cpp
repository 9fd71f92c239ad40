/*
 * Runs ROTATE with scripted answers on a line from (0,0) to (10,0) and checks where the line and
 * its copies end up, along with the result code, the prompts, the preview and the recorded action.
 * RotateSession gives each test or table case a fresh drawing and supplies the answers up to the
 * pivot prompt. Angles are typed in degrees, while the drawing settings and the recorder hold
 * radians. The angle offered as a default and the layer setting outlive a single run, so some
 * tests run the command again to see them or put them back.
 */
#include "CVyAssignToActiveLayer.h"
#include "CVyCustomActionData.h"
#include "CVyUserIO.h"
#include "OdDbLayerTable.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VyModifyTest;

namespace
{
const double kPi = 3.14159265358979323846;

// Gives the point at this distance from the origin, counter-clockwise from the X axis: at(10, 60)
// is about (5, 8.66).
OdGePoint3d at(double length, double degrees)
{
  return {length * std::cos(degrees * kPi / 180), length * std::sin(degrees * kPi / 180), 0};
}

// A session with one line from (0,0) to (10,0), selected with ALL.
struct RotateSession
{
  VyTestSession session;
  OdDbObjectId line;
  RotateSession() { line = addLine(session.Document(), {0, 0, 0}, {10, 0, 0}); }
  CVyDatabase* db() { return session.Document()->GetDatabase(); }
  // The empty answer after ALL ends the selection, so the caller's answers begin with the pivot.
  QString Rotate(const QStringList& answers)
  {
    QStringList lines{"ROTATE", "ALL", ""};
    lines << answers;
    return session.Run(lines);
  }
  // The lines of the drawing other than the selected one.
  std::vector<OdSmartPtr<OdDbLine>> copies()
  {
    std::vector<OdSmartPtr<OdDbLine>> found;
    // Copies keep the order in which entitiesIn lists them; the tests rely on the first copy made
    // coming first.
    for (const OdDbEntityPtr& e : entitiesIn(session.Document()))
      if (e->objectId() != line)
        found.push_back(OdDbLine::cast(e.get()));
    return found;
  }
};

TEST(VyCommandRotateTest, ReportNamesTheDirectionAndTheBaseAsTheDrawingFormatsAngles)
{
  struct Case
  {
    int angdir;
    int auprec;
    double angbase;
    const char* expected;
  };
  // ANGBASE is stored in radians but reported in degrees with AUPREC decimals, so pi/2 at
  // precision 2 reads 90.00.
  const Case cases[] = {
    {0, 0, 0.0, "Active positive angle in CCS: DIRECTION=counterclockwise BASE=0"},
    {1, 2, kPi / 2, "Active positive angle in CCS: DIRECTION=clockwise BASE=90.00"},
  };
  for (const Case& c : cases)
  {
    RotateSession s;
    s.db()->setANGDIR(c.angdir);
    s.db()->setAUPREC(c.auprec);
    s.db()->setANGBASE(c.angbase);
    const QString transcript = s.session.Run({"ROTATE", ""});
    EXPECT_TRUE(transcript.contains(c.expected)) << qPrintable(transcript);
    EXPECT_FALSE(transcript.contains("Specify pivot point")) << "an empty selection asks nothing more";
  }
}

TEST(VyCommandRotateTest, AnglesTurnTheSelectionAsTypedOrShown)
{
  struct Case
  {
    const char* name;
    QStringList answers;
    OdGePoint3d end;
    double remembered;
  };
  // A reference turns by the difference: from 30 to 90 is 60 degrees, which is also what is
  // remembered. Two points give the direction from the first to the second, so (0,0) to (0,1) is
  // 90. A second point equal to the first has no direction and is asked for again, until (1,2)
  // gives 90.
  const Case cases[] = {
    {"in place", {"0,0", "90"}, {0, 10, 0}, 90},
    {"reference 30 to 90", {"0,0", "R", "30", "90"}, at(10, 60), 60},
    {"reference by two points", {"0,0", "R", "0", "P", "0,0", "0,1"}, {0, 10, 0}, 90},
    {"coincident points ask again", {"0,0", "R", "0", "P", "1,1", "1,1", "1,2"}, {0, 10, 0}, 90},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    RotateSession s;
    const QString transcript = s.Rotate(c.answers);
    EXPECT_EQ(kVyNormal, lastResult(L"_ROTATE")) << qPrintable(transcript);
    EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, c.end));
    s.db()->undo();
    EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));
    // The undo puts the line back but not the remembered angle, which this cancelled run shows as
    // the default in its prompt.
    const QString next = s.Rotate({"0,0", "*Cancel*"});
    EXPECT_TRUE(next.contains(QString("Specify rotation angle [Reference/Copy] <%1>").arg(c.remembered)))
      << qPrintable(next);
  }
}

// With ANGDIR 1 and ANGBASE pi/2, angles run clockwise from north. A typed angle is a plain turn
// in that direction, while a picked point is measured from the base.
TEST(VyCommandRotateTest, ClockwiseAnglesAndATurnedBaseTurnAsThePreviewShows)
{
  RotateSession s;
  s.db()->setANGDIR(1);
  s.db()->setANGBASE(kPi / 2);
  // A typed 90 is a quarter turn clockwise.
  s.Rotate({"0,0", "90"});
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {0, -10, 0}));
  // A point west of the pivot is a quarter turn counter-clockwise from the base (north).
  s.session.CommandLine().Type({"ROTATE", "ALL", "", "0,0"});
  // The cursor rests on the point that is then picked, so the last preview can be compared with
  // the final line.
  s.session.CommandLine().MoveCursor({-10, 0, 0});
  s.session.CommandLine().Pick({-10, 0, 0});
  s.session.Run({});
  // The first turn left the end at (0,-10); a quarter turn counter-clockwise brings it back to
  // (10,0).
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));
  EXPECT_TRUE(previewShows(s.session.Document()->getUserIO()->Preview(), {OdDbEntity::cast(s.line.openObject().get())}));
}

// Both angles count from the original line: the copies stand at 30 and 60 degrees, not at 30 and
// 90. The cancel that ends the multiple mode sets the result to kVyCancel but keeps the copies
// already made.
TEST(VyCommandRotateTest, CopiesLeaveTheSelectionAndTurnFromItsPlace)
{
  RotateSession s;
  const QString transcript = s.Rotate({"0,0", "C", "M", "30", "60", "*Cancel*"});
  EXPECT_EQ(kVyCancel, lastResult(L"_ROTATE"));
  EXPECT_TRUE(transcript.contains("Specify rotation angle [Reference/Multiple]")) << qPrintable(transcript);
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));
  const auto copies = s.copies();
  ASSERT_EQ(2u, copies.size());
  EXPECT_TRUE(samePoint(at(10, 30), copies[0]->endPoint()));
  EXPECT_TRUE(samePoint(at(10, 60), copies[1]->endPoint()));
}

TEST(VyCommandRotateTest, CopyGoesOntoTheActiveLayerWhenTheSettingSaysSo)
{
  RotateSession s;
  OdDbLayerTablePtr layers = s.db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"Turned");
  const OdDbObjectId layerId = layers->add(layer.get());
  // Releases the layer table, opened for write, before the command runs.
  layers = nullptr;
  s.db()->setCLAYER(layerId);
  // The setting lives on the registered command object and not in the drawing, so it would reach
  // later tests if it were not switched off again below.
  OdEdCommandPtr command = odedRegCmds()->lookupGlobalCmd(L"_ROTATE");
  CVyAssignToActiveLayer* setting = dynamic_cast<CVyAssignToActiveLayer*>(command.get());
  ASSERT_TRUE(setting);
  for (bool assign : {false, true})
  {
    setting->SetAssignToActiveLayer(assign);
    // Picks the line at its middle instead of using ALL, which would also select the copy made in
    // the first pass.
    s.session.Run({"ROTATE", "5,0", "", "0,0", "C", "90"});
  }
  setting->SetAssignToActiveLayer(false);
  const auto copies = s.copies();
  ASSERT_EQ(2u, copies.size());
  EXPECT_TRUE(lineIs(copies[0]->objectId(), {0, 0, 0}, {0, 10, 0}));
  EXPECT_EQ(s.db()->getLayerZeroId(), copies[0]->layerId());
  EXPECT_EQ(layerId, copies[1]->layerId());
}

// The star makes (10,5) a world point, which lies on the second line and not on the session's own.
// The axes are world Y and minus world X, so Z still points up and 90 degrees takes the end from
// (15,5) to (5,15).
TEST(VyCommandRotateTest, OffsetPivotInATurnedCoordinateSystemTurnsAboutItsZAxis)
{
  RotateSession s;
  // Origin (5,5), X along world Y: the pivot typed as 0,0 is (5,5) of the world.
  s.db()->SetUcs({5, 5, 0}, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  const OdDbObjectId line = addLine(s.session.Document(), {5, 5, 0}, {15, 5, 0});
  s.session.Run({"ROTATE", "*10,5", "", "0,0", "90"});
  EXPECT_TRUE(lineIs(line, {5, 5, 0}, {5, 15, 0}));
}

TEST(VyCommandRotateTest, RecordingGivesOneActionWithPivotAndAngle)
{
  RotateSession s;
  CVyActionRecorder* recorder = s.session.Document()->GetActionRecorder();
  recorder->StartRecording();
  s.Rotate({"1,2", "90"});
  s.Rotate({"1,2", "*Cancel*"});
  const auto actions = recorder->StopRecording();
  // The cancelled run adds no action, and the switch checked at the end must be on again after it.
  ASSERT_EQ(1u, actions.size());
  EXPECT_EQ(4, actions[0].kind);
  ASSERT_EQ(4u, actions[0].values.size());
  EXPECT_EQ(1u, actions[0].values[0].GetHandles().size());
  EXPECT_TRUE(samePoint({1, 2, 0}, actions[0].values[2].GetPoint()));
  // The angle is recorded in radians, although 90 was typed.
  EXPECT_NEAR(kPi / 2, actions[0].values[3].GetReal(), 1e-12);
  EXPECT_TRUE(recorder->RecordSwitch());
}
} // namespace
