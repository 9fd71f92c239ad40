// Grip editing typed at the Command prompt: SNAPGRIPSCRIPT makes the grip at its first point
// hot; SNAPGRIP is driven as the host drives it, with a grip made hot before it starts.
#include "CVyApplicationServices.h"
#include "CVyCustomActionData.h"
#include "CVyDocument.h"
#include "CVyGripPointSetEx.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdAbstractViewPE.h"
#include "OdDbCircle.h"
#include "OdDbDictionary.h"
#include "OdDbGroup.h"
#include "OdDbOtherTables.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

using namespace VyModifyTest;

namespace
{
// Each test starts from one line, (0,0,0) to (10,0,0), so its end grips sit at both points and a
// drawing with nothing added holds one entity. The members initialise in declaration order:
// session has to stay above document, and document above line.
struct GripSession
{
  VyTestSession session;
  CVyDocument* document = session.Document();
  OdDbObjectId line = addLine(document, {0, 0, 0}, {10, 0, 0});

  GripSession() { document->GetDatabase()->setLUPREC(4); }
  void Select(const std::vector<OdDbObjectId>& ids) { document->GetCurrentSelection()->AddIds(ids); }
  QString Run(const QStringList& lines) { return session.Run(lines); }
  // The hot grip at the point, as a click of the host makes it.
  void MakeHot(const OdGePoint3d& at)
  {
    // Select comes first, since the grips are rebuilt from the current selection before the
    // lookup. A failed ASSERT leaves only this function, which is why it returns void; the calling
    // test runs on.
    CVyGripPointSetEx* set = CVyGripPointSetEx::GetInstance(document);
    set->UpdateGrips();
    CVyGripPointExPtr grip = set->GetGripByPoint(at, false);
    ASSERT_TRUE(grip);
    OdGePoint3d point = at;
    set->DoClickBegin({grip}, point);
  }
  int Entities() { return static_cast<int>(entitiesIn(document).size()); }
  // U is typed as a command of its own, so it takes back the whole of the command before it,
  // unlike the U answered inside copy mode.
  void Undo() { session.Run({"U"}); }
};

// Gives null when the id holds something other than a circle. The callers use the result at once,
// so they pass ids that came from addCircle.
OdSmartPtr<OdDbCircle> circleOf(OdDbObjectId id)
{
  return OdDbCircle::cast(id.openObject().get());
}

OdDbObjectId addCircle(CVyDocument* document, const OdGePoint3d& centre, double radius, const OdGeVector3d& normal)
{
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setCenter(centre);
  circle->setRadius(radius);
  circle->setNormal(normal);
  return addEntity(document, circle.get());
}
} // namespace

TEST(VyCommandGripEditTest, StretchOfALineEndEndsTheCommandAndOneUndoGivesItBack)
{
  GripSession s;
  s.Select({s.line});
  // The first answer picks the grip and the second is its new place. The other end of the line
  // stays at the origin.
  const QString transcript = s.Run({"SNAPGRIPSCRIPT", "10,0", "15,5"});
  EXPECT_EQ(kVyNormal, lastResult(L"_SNAPGRIPSCRIPT")) << qPrintable(transcript);
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {15, 5, 0}));
  // The search is case-sensitive, so the mode name in capitals is not confused with the prompt
  // "Stretch point". The name has to be printed before the prompt.
  const int name = transcript.indexOf("STRETCH");
  EXPECT_GE(name, 0);
  EXPECT_LT(name, transcript.indexOf("Stretch point"));
  // The grip it made hot is let go.
  EXPECT_TRUE(CVyGripPointSetEx::GetInstance(s.document)->GetActiveGrips().empty());
  s.Undo();
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));
}

TEST(VyCommandGripEditTest, SnapGripStretchesTheHotGripTheHostMade)
{
  GripSession s;
  s.Select({s.line});
  s.MakeHot({0, 0, 0});
  // The host types the grip's position first.
  s.Run({"SNAPGRIP", "0,0", "-5,0"});
  // The result is looked up under the name of the command that ran, and SNAPGRIP is kept apart
  // from SNAPGRIPSCRIPT here.
  EXPECT_EQ(kVyNormal, lastResult(L"_SNAPGRIP"));
  EXPECT_TRUE(lineIs(s.line, {-5, 0, 0}, {10, 0, 0}));
}

TEST(VyCommandGripEditTest, CopiesUntilEndedAndUndoTakesTheLatestBack)
{
  // Three ways to leave copy mode. A cancel changes the reported result but keeps the copies
  // already made, so the entity counts below are the same for each case.
  struct Case
  {
    const char* name;
    QString ending;
    int result;
  };
  const Case cases[] = {
    {"eXit", "X", kVyNormal},
    {"Enter", "", kVyNormal},
    {"cancel", "*Cancel*", kVyCancel},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    GripSession s;
    s.Select({s.line});
    // C turns on copying, after which each point leaves a stretched copy and the source line stays
    // as it was. Three points give three copies, four entities with the source.
    const QString transcript = s.Run({"SNAPGRIPSCRIPT", "10,0", "C", "10,1", "10,2", "10,3", c.ending});
    EXPECT_EQ(c.result, lastResult(L"_SNAPGRIPSCRIPT")) << qPrintable(transcript);
    EXPECT_TRUE(transcript.contains("STRETCH multiple"));
    EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));
    ASSERT_EQ(4, s.Entities());
    const std::vector<OdDbEntityPtr> all = entitiesIn(s.document);
    // The entities come in order of creation, so index 3 is the third copy, whose end went to
    // (10,3).
    EXPECT_TRUE(lineIs(all[3]->objectId(), {0, 0, 0}, {10, 3, 0}));
  }

  GripSession s;
  s.Select({s.line});
  // Four U answers meet three copies. The first three remove one copy each, the fourth finds none
  // left and prints the message, hence exactly one occurrence. The command keeps prompting
  // afterwards and needs X.
  const QString transcript = s.Run({"SNAPGRIPSCRIPT", "10,0", "C", "10,1", "10,2", "10,3", "U", "U", "U", "U", "X"});
  ASSERT_EQ(1, s.Entities()) << qPrintable(transcript);
  EXPECT_EQ(1, transcript.count("Command has been completely undone."));
  // With its copies already gone, undoing the command must not reach back to the line the session
  // drew before it.
  s.Undo();
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));
  EXPECT_EQ(1, s.Entities());
}

TEST(VyCommandGripEditTest, EnterStepsThroughTheModes)
{
  GripSession s;
  s.Select({s.line});
  // Five Enters walk through move, mirror, rotate and scale and come round to stretch again, which
  // makes six prompts. "Second point" is the mirror prompt.
  const QString transcript = s.Run({"SNAPGRIPSCRIPT", "10,0", "", "", "", "", "", "X"});
  const QStringList prompts = s.session.CommandLine().Prompts();
  QStringList order;
  // Prompts that start with none of these texts, such as the one for the first point, are left out
  // of the order.
  for (const QString& p : prompts)
    for (const char* text : {"Stretch point", "Move point", "Second point", "Rotation angle", "Scale factor"})
      if (p.startsWith(text))
        order << text;
  EXPECT_EQ((QStringList{"Stretch point", "Move point", "Second point", "Rotation angle", "Scale factor",
                         "Stretch point"}),
            order)
    << qPrintable(transcript);
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));

  // In copy mode Enter ends the command.
  GripSession c;
  c.Select({c.line});
  c.Run({"SNAPGRIPSCRIPT", "10,0", "C", ""});
  EXPECT_EQ(kVyNormal, lastResult(L"_SNAPGRIPSCRIPT"));
  // No point was given after C, so no copy may appear.
  EXPECT_EQ(1, c.Entities());
}

TEST(VyCommandGripEditTest, MoveMirrorRotateAndScaleActOnTheSelection)
{
  // The line always starts as (0,0)-(10,0) with the grip at (10,0) hot; start and end are where
  // its two ends must lie afterwards.
  struct Case
  {
    const char* name;
    QStringList answers;
    OdGePoint3d start;
    OdGePoint3d end;
  };
  // The grip is the base unless B moves it. Move to 13,4 shifts by (3,4). Mirroring over x = 10
  // sends (0,0) to (20,0). A turn of 90 degrees takes (0,0) to (10,-10), and the point 10,5 lies
  // at 90 degrees from the grip. With B, turn and scale still pivot on the grip: 10,-5 is at 270
  // degrees, giving (10,10), and 13,0 is 3 away, so (0,0) goes to (-20,0). Move measures from the
  // new base, so 1,1 is a shift of (1,1).
  const Case cases[] = {
    {"move", {"MO", "13,4"}, {3, 4, 0}, {13, 4, 0}},
    {"move by Enter", {"", "13,4"}, {3, 4, 0}, {13, 4, 0}},
    {"mirror about a vertical line", {"MI", "10,5"}, {20, 0, 0}, {10, 0, 0}},
    {"rotate 90", {"RO", "90", "X"}, {10, -10, 0}, {10, 0, 0}},
    {"rotate by a point", {"RO", "10,5", "X"}, {10, -10, 0}, {10, 0, 0}},
    {"scale 2", {"SC", "2", "X"}, {-10, 0, 0}, {10, 0, 0}},
    // After a base point the answer is a point: its angle, or its distance, from the grip.
    {"rotate after a base point", {"RO", "B", "0,0", "10,-5"}, {10, 10, 0}, {10, 0, 0}},
    {"scale after a base point", {"SC", "B", "0,0", "13,0"}, {-20, 0, 0}, {10, 0, 0}},
    {"move from a base point", {"MO", "B", "0,0", "1,1"}, {1, 1, 0}, {11, 1, 0}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    GripSession s;
    s.Select({s.line});
    const QString transcript = s.Run(QStringList{"SNAPGRIPSCRIPT", "10,0"} + c.answers);
    EXPECT_EQ(kVyNormal, lastResult(L"_SNAPGRIPSCRIPT")) << qPrintable(transcript);
    EXPECT_TRUE(lineIs(s.line, c.start, c.end)) << qPrintable(transcript);
    // Without C the line itself is changed and no second entity is left behind.
    EXPECT_EQ(1, s.Entities());
    s.Undo();
    EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));
  }
}

TEST(VyCommandGripEditTest, RotationZeroIsAKeywordAnswerAndRotateCopiesStayOnUndo)
{
  GripSession s;
  s.Select({s.line});
  // Three Enters lead from stretch to rotate, where 0 is answered. The line must not turn, and X
  // is then given at the scale prompt.
  const QString transcript = s.Run({"SNAPGRIPSCRIPT", "10,0", "", "", "", "0", "X"});
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));
  // The zero angle moved on to scale.
  EXPECT_GT(transcript.indexOf("Scale factor"), transcript.indexOf("Rotation angle")) << qPrintable(transcript);
  // An absent rotation prompt would give -1 and still let the comparison above pass.
  EXPECT_GE(transcript.indexOf("Rotation angle"), 0);

  GripSession c;
  c.Select({c.line});
  // Unlike stretch copies, a copy made by rotating is not removed by U: the message appears, yet
  // two entities remain.
  const QString copies = c.Run({"SNAPGRIPSCRIPT", "10,0", "C", "RO", "90", "U", "X"});
  EXPECT_TRUE(lineIs(c.line, {0, 0, 0}, {10, 0, 0}));
  ASSERT_EQ(2, c.Entities()) << qPrintable(copies);
  EXPECT_TRUE(lineIs(entitiesIn(c.document)[1]->objectId(), {10, -10, 0}, {10, 0, 0}));
  EXPECT_TRUE(copies.contains("ROTATE multiple"));
  EXPECT_TRUE(copies.contains("Command has been completely undone."));
}

TEST(VyCommandGripEditTest, PointsLieInTheHotEntitysPlaneAndTheViewIsGivenBack)
{
  // The hot grip is the circle's centre, so stretching it moves the whole circle and its new
  // centre shows where the typed point landed.
  struct Case
  {
    const char* name;
    OdGePoint3d centre;
    OdGeVector3d normal;
    OdGePoint3d grip;
    QString answer;
    OdGePoint3d reached; // where the typed point lies in the world
  };
  const Case cases[] = {
    // The circle stands upright facing -Y: its plane's x is the world's X, its y the world's Z.
    {"upright circle", {0, 0, 0}, {0, -1, 0}, {0, 0, 0}, "3,4", {3, 0, 4}},
    {"circle at Z = 10", {0, 0, 10}, {0, 0, 1}, {0, 0, 10}, "3,4", {3, 4, 10}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    GripSession s;
    CVyDatabase* db = s.document->GetDatabase();
    const OdDbObjectId circle = addCircle(s.document, c.centre, 2, c.normal);
    s.Select({circle});
    s.MakeHot(c.grip);
    // Read before the command and compared for exact equality afterwards, since the value has to
    // be put back, not computed again.
    const double elevation = db->getELEVATION();
    // The asterisk marks the coordinates as world ones, and Z is typed too, so the grip at
    // (0,0,10) is named without regard to the current plane.
    s.Run({"SNAPGRIP", "*" + QString("%1,%2,%3").arg(c.grip.x).arg(c.grip.y).arg(c.grip.z), c.answer});
    EXPECT_TRUE(samePoint(c.reached, circleOf(circle)->center(), 1e-9));
    OdGePoint3d origin;
    OdGeVector3d x, y;
    // The plane used for typing must not outlast the command: origin and axes have to be the
    // world's again.
    db->GetUcs(origin, x, y);
    EXPECT_TRUE(samePoint(OdGePoint3d::kOrigin, origin));
    EXPECT_TRUE(x.isEqualTo(OdGeVector3d::kXAxis) && y.isEqualTo(OdGeVector3d::kYAxis));
    EXPECT_EQ(elevation, db->getELEVATION());
  }
}

TEST(VyCommandGripEditTest, RotationTurnsAboutTheDrawingsZEvenInAnEntitysPlane)
{
  GripSession s;
  const OdDbObjectId circle = addCircle(s.document, {5, 0, 0}, 1, {0, -1, 0});
  s.Select({circle});
  s.MakeHot({5, 0, 0});
  s.Run({"SNAPGRIP", "*5,0,0", "RO", "90", "X"});
  EXPECT_TRUE(samePoint({5, 0, 0}, circleOf(circle)->center()));
  // A quarter turn about the world's Z takes the normal (0,-1,0) to (1,0,0). A turn about the
  // circle's own normal would have left it unchanged. The centre is the pivot and stays.
  EXPECT_TRUE(circleOf(circle)->normal().isEqualTo(OdGeVector3d(1, 0, 0)));
}

TEST(VyCommandGripEditTest, AGroupGripStretchesEachEntityOfTheGroupOnceAndCopiesJoinTheGroup)
{
  GripSession s;
  const OdDbObjectId second = addLine(s.document, {0, 4, 0}, {10, 4, 0});
  // The argument true creates the group dictionary if the drawing has none yet.
  OdDbDictionaryPtr groups =
    OdDbDictionary::cast(s.document->GetDatabase()->getGroupDictionaryId(true).openObject(OdDb::kForWrite).get());
  OdSmartPtr<OdDbGroup> group = OdDbGroup::createObject();
  const OdDbObjectId groupId = groups->setAt(L"PAIR", group.get());
  group->append(s.line);
  group->append(second);
  // Group and dictionary are let go before the command runs, so that it does not meet them still
  // open for write.
  group.release();
  groups.release();
  s.Select({s.line, second});
  // The group's grip is the middle of its extents, (0,0) to (10,4), so (5,2). Going to (1,0)
  // shifts by (-4,-2). An entity moved twice would end up at (-8,-4).
  s.Run({"SNAPGRIPSCRIPT", "5,2", "1,0"});
  EXPECT_TRUE(lineIs(s.line, {-4, -2, 0}, {6, -2, 0}));
  EXPECT_TRUE(lineIs(second, {-4, 2, 0}, {6, 2, 0}));

  // The grip has followed the group to (1,0). One copy point duplicates both lines, and the group
  // must count the two new ones as members.
  s.Run({"SNAPGRIPSCRIPT", "1,0", "C", "1,10", "X"});
  ASSERT_EQ(4, s.Entities());
  OdSmartPtr<OdDbGroup> after = OdDbGroup::cast(groupId.openObject().get());
  EXPECT_EQ(4, after->numEntities());
}

TEST(VyCommandGripEditTest, GripsThatHideTheModeKeywordsOfferNeitherCopyNorModes)
{
  GripSession s;
  s.Select({s.line});
  CVyGripPointSetEx* set = CVyGripPointSetEx::GetInstance(s.document);
  set->UpdateGrips();
  CVyGripPointExPtr grip = set->GetGripByPoint({10, 0, 0}, false);
  ASSERT_TRUE(grip);
  // The flag has to be set between finding the grip and clicking it, so the steps of MakeHot are
  // repeated here with this one in the middle.
  grip->GetGripData()->disableModeKeywords(true);
  OdGePoint3d at(10, 0, 0);
  set->DoClickBegin({grip}, at);
  const QString transcript = s.Run({"SNAPGRIP", "10,0", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Base point/Undo/eXit")) << qPrintable(transcript);
  EXPECT_FALSE(transcript.contains("Copy"));
}

TEST(VyCommandGripEditTest, RecordsStretchAndMoveButNotRotate)
{
  GripSession s;
  s.Select({s.line});
  CVyActionRecorder* recorder = s.document->GetActionRecorder();
  recorder->StartRecording();
  // The edits chain: the end goes to 20, then @5,0 is taken from the grip and moves it to 25,
  // where the third edit finds it. The rotation runs while recording but adds no action.
  s.Run({"SNAPGRIPSCRIPT", "10,0", "20,0"});
  s.Run({"SNAPGRIPSCRIPT", "20,0", "MO", "@5,0"});
  s.Run({"SNAPGRIPSCRIPT", "25,0", "RO", "90", "X"});
  const auto actions = recorder->StopRecording();
  // An ASSERT, because the checks below index into the list.
  ASSERT_EQ(2u, actions.size());
  EXPECT_EQ(1, actions[0].kind);
  // The values are, in order, the edited entity's handle, its class, two corners around the grip
  // and the displacement.
  ASSERT_EQ(5u, actions[0].values.size());
  EXPECT_EQ(1u, actions[0].values[0].GetHandles().size());
  EXPECT_EQ(CVyString(OdDbLine::desc()->name()), actions[0].values[1].GetClasses().at(0));
  // The corners form a square of half side PICKBOX around the grip, in drawing units: a value of 3
  // would give (7,-3) and (13,3). The setting is read so that the test holds for any value.
  const double r = GetVySystemServices()->GetApplicationServices()->GetInt(L"PICKBOX");
  EXPECT_TRUE(samePoint({10 - r, -r, 0}, actions[0].values[2].GetPoint()));
  EXPECT_TRUE(samePoint({10 + r, r, 0}, actions[0].values[3].GetPoint()));
  // A displacement, not a position: 20 minus 10 along X. The kind checked next tells the two
  // apart.
  EXPECT_TRUE(samePoint({10, 0, 0}, actions[0].values[4].GetPoint()));
  EXPECT_EQ(CVyCustomActionData::kVector, actions[0].values[4].GetKind());
  EXPECT_EQ(3, actions[1].kind);
  // No selection points: the extents stay empty.
  EXPECT_TRUE(samePoint({1e20, 1e20, 1e20}, actions[1].values[2].GetPoint()));
  EXPECT_TRUE(recorder->RecordSwitch());
}

TEST(VyCommandGripEditTest, WithoutAGripOrAGripSetNothingChanges)
{
  GripSession s;
  // No grip at the point and nothing selected: a stretch changes nothing.
  s.Run({"SNAPGRIPSCRIPT", "50,50", "60,60"});
  EXPECT_EQ(kVyNormal, lastResult(L"_SNAPGRIPSCRIPT"));
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));
  // A cancel at the first point ends the command at once.
  s.Run({"SNAPGRIPSCRIPT", "*Cancel*"});
  EXPECT_EQ(kVyCancel, lastResult(L"_SNAPGRIPSCRIPT"));

  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  const int grips = app->GetInt(L"GRIPS");
  // With grips switched off the command fails right after the first point, so no second answer is
  // given.
  app->SetInt(L"GRIPS", 0);
  s.Run({"SNAPGRIPSCRIPT", "10,0"});
  EXPECT_EQ(kVyError, lastResult(L"_SNAPGRIPSCRIPT"));
  // The setting belongs to the application, not the session, so later tests would inherit the 0.
  // The check before it is an EXPECT so that this line is reached even on failure.
  app->SetInt(L"GRIPS", grips);
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));
}

TEST(VyCommandGripEditTest, AClickOnAGripAtTheCommandPromptStartsTheEditingThere)
{
  GripSession s;
  s.Select({s.line});
  // Near the end grip, within the grip's square: the grip's own position is the first point.
  s.session.CommandLine().Pick({10.001, 0, 0});
  // Only the destination is typed, as the click has already started the command and supplied the
  // first point. Had the click itself been the base, the end would land at 14.999 instead of 15.
  const QString transcript = s.Run({"15,5"});
  EXPECT_EQ(kVyNormal, lastResult(L"_SNAPGRIP")) << qPrintable(transcript);
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {15, 5, 0}));
  EXPECT_TRUE(CVyGripPointSetEx::GetInstance(s.document)->GetActiveGrips().empty());
  // A click on no grip still selects.
  s.session.CommandLine().Pick({50, 50, 0});
  // No line is typed; the run is there to let the queued pick be handled.
  s.Run({});
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {15, 5, 0}));
}
