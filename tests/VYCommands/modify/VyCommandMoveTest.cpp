/*
 * Checks MOVE by typing or picking its answers and comparing the line, the transcript, the result
 * code, the preview and the recorded action. MoveSession gives each test one known line, so a move
 * shows as the same offset on both its ends. The later tests add what a plain line cannot show: a
 * second document, a shifted coordinate system, and entities of unknown classes that the command
 * has to leave in place.
 */
#include "CVyCustomActionData.h"
#include "CVyUserIO.h"
#include "OdDbProxyEntity.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VyModifyTest;

namespace
{
// A session with one line from (0,0) to (10,0), selected with ALL.
struct MoveSession
{
  VyTestSession session;
  OdDbObjectId line;
  MoveSession()
  {
    // With no decimals, the default in the prompt reads <10,5>, which the tests search for as
    // text.
    session.Document()->GetDatabase()->setLUPREC(0);
    line = addLine(session.Document(), {0, 0, 0}, {10, 0, 0});
  }
  QString Move(const QStringList& answers)
  {
    QStringList lines{"MOVE", "ALL", ""};
    lines << answers;
    return session.Run(lines);
  }
};

TEST(VyCommandMoveTest, AnswersMoveByTheirVectorAndOneUndoGivesTheLineBack)
{
  struct Case
  {
    const char* name;
    QStringList answers;
    OdGeVector3d moved;
    int result;
  };
  // Enter at the from point leads to the displacement prompt. Enter at the destination takes the
  // from point itself as the displacement, so 10,5 moves by (10,5). A cancel at any of the prompts
  // moves nothing.
  const Case cases[] = {
    {"from and destination", {"1,1", "4,5"}, {3, 4, 0}, kVyNormal},
    {"Displacement option", {"D", "10,5,2"}, {10, 5, 2}, kVyNormal},
    {"Enter at the from point", {"", "10,5"}, {10, 5, 0}, kVyNormal},
    {"Enter at the destination", {"10,5", ""}, {10, 5, 0}, kVyNormal},
    {"cancel at the from point", {"*Cancel*"}, {0, 0, 0}, kVyCancel},
    {"cancel at the destination", {"1,1", "*Cancel*"}, {0, 0, 0}, kVyCancel},
    {"cancel at the displacement", {"D", "*Cancel*"}, {0, 0, 0}, kVyCancel},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    MoveSession s;
    const QString transcript = s.Move(c.answers);
    EXPECT_EQ(c.result, lastResult(L"_MOVE")) << qPrintable(transcript);
    EXPECT_TRUE(lineIs(s.line, OdGePoint3d(0, 0, 0) + c.moved, OdGePoint3d(10, 0, 0) + c.moved));
    EXPECT_TRUE(s.session.Document()->GetActionRecorder()->RecordSwitch());
    // A cancelled run has no move to take back, so an undo here would reach past the command.
    if (c.moved.length() > 0)
      s.session.Document()->GetDatabase()->undo();
    EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));
  }
}

TEST(VyCommandMoveTest, DisplacementIsRememberedPerDocumentWithItsZ)
{
  MoveSession s;
  s.Move({"D", "10,5,2"});
  // A move by two points leaves the remembered displacement alone.
  s.Move({"1,1", "2,2"});
  // Enter twice takes the remembered displacement. The prompt shows x and y only, but z is used
  // too: (10,5,2), then (1,1,0), then (10,5,2) again add up to (21,11,4).
  const QString again = s.Move({"", ""});
  EXPECT_TRUE(again.contains("Specify displacement <10,5>")) << qPrintable(again);
  EXPECT_TRUE(lineIs(s.line, {21, 11, 4}, {31, 11, 4}));

  CVyDocument* other = s.session.Host().NewDocument();
  other->GetDatabase()->setLUPREC(0);
  const OdDbObjectId line = addLine(other, {0, 0, 0}, {10, 0, 0});
  const QString fresh = s.Move({"", ""});
  // The other document starts with a displacement of zero, so accepting the default leaves its
  // line where it is.
  EXPECT_TRUE(fresh.contains("Specify displacement <0,0>")) << qPrintable(fresh);
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {10, 0, 0}));
}

TEST(VyCommandMoveTest, EmptySelectionEndsWithoutAPointPrompt)
{
  MoveSession s;
  const QString transcript = s.session.Run({"MOVE", ""});
  EXPECT_EQ(kVyNormal, lastResult(L"_MOVE"));
  EXPECT_FALSE(transcript.contains("Specify from point")) << qPrintable(transcript);
}

TEST(VyCommandMoveTest, DisplacementUnderAnOffsetCoordinateSystemIsWhatThePreviewShows)
{
  MoveSession s;
  s.session.Document()->GetDatabase()->SetUcs({5, 5, 0}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  // The asterisk gives the pick in world coordinates. Without it, 5,0 would mean (10,5) in the
  // world and miss the line.
  s.session.CommandLine().Type({"MOVE", "*5,0", "", "D"});
  // The cursor where "10,0" of the user system lies.
  s.session.CommandLine().MoveCursor({15, 5, 0});
  s.session.CommandLine().Type("10,0");
  s.session.Run({});
  // A displacement is a vector, so the origin at (5,5) is not added: 10,0 moves the line by
  // exactly 10 in x.
  EXPECT_TRUE(lineIs(s.line, {10, 0, 0}, {20, 0, 0}));
  EXPECT_TRUE(previewShows(s.session.Document()->getUserIO()->Preview(), {OdDbEntity::cast(s.line.openObject().get())}));
}

TEST(VyCommandMoveTest, PreviewAtTheDestinationIsTheMovedSelection)
{
  MoveSession s;
  s.session.CommandLine().Type({"MOVE", "5,0", "", "1,1"});
  // The cursor stops at the destination before the pick, so the last preview can be compared with
  // the moved line: (4,5) less (1,1) is (3,4).
  s.session.CommandLine().MoveCursor({4, 5, 0});
  s.session.CommandLine().Pick({4, 5, 0});
  s.session.Run({});
  EXPECT_TRUE(lineIs(s.line, {3, 4, 0}, {13, 4, 0}));
  EXPECT_TRUE(previewShows(s.session.Document()->getUserIO()->Preview(), {OdDbEntity::cast(s.line.openObject().get())}));
}

TEST(VyCommandMoveTest, EntitiesOfUnknownClassesStayAndTheCommandSaysSoOnce)
{
  MoveSession s;
  OdDbObjectId proxies[2];
  for (OdDbObjectId& id : proxies)
    id = addEntity(s.session.Document(), OdDbProxyEntity::createObject());
  const QString transcript = s.Move({"0,0", "5,0"});
  EXPECT_EQ(kVyNormal, lastResult(L"_MOVE")) << qPrintable(transcript);
  EXPECT_TRUE(lineIs(s.line, {5, 0, 0}, {15, 0, 0}));
  // Both proxies are counted in one message, so a notice for each entity would fail here.
  EXPECT_EQ(1, transcript.count("classes this program does not know were left as they are: 2")) << qPrintable(transcript);
  for (OdDbObjectId id : proxies)
    EXPECT_FALSE(id.isErased());
}

TEST(VyCommandMoveTest, AnEntityOfAnUnknownClassIsFoundByTheBoxOfItsPoints)
{
  MoveSession s;
  // Group codes and values alternate. XBEAM is a class the program does not know; its two points,
  // (20,20) and (30,25), are all that tells where it lies.
  const char* const tags[] = {"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1027", "0", "ENDSEC",
                              "0", "SECTION", "2", "ENTITIES", "0", "XBEAM", "5", "100", "100", "AcDbEntity",
                              "8", "0", "100", "AcDbXyzBeam", "10", "20.0", "20", "20.0", "30", "0.0",
                              "10", "30.0", "20", "25.0", "30", "0.0", "0", "ENDSEC", "0", "EOF"};
  QTemporaryDir dir;
  QFile file(dir.filePath("beam.dxf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  for (const char* t : tags)
    file.write(QByteArray(t) + "\n");
  // The file is closed first so that its content is on disk when the database reads it.
  file.close();
  OdDbDatabasePtr source = new OdDbDatabase();
  source->readFile(OdString(file.fileName()));
  s.session.Document()->GetDatabase()->insert(OdGeMatrix3d::kIdentity, source.get(), true);

  // A window around its points finds it, and not the line.
  const QString transcript = s.session.Run({"MOVE", "19,19", "31,26", "", "0,0", "5,0"});
  EXPECT_TRUE(transcript.contains("1 found")) << qPrintable(transcript);
  EXPECT_EQ(1, transcript.count("classes this program does not know were left as they are: 1")) << qPrintable(transcript);
  EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));
}

TEST(VyCommandMoveTest, RecordingGivesOneActionWithHandlesClassesAndDisplacement)
{
  MoveSession s;
  CVyActionRecorder* recorder = s.session.Document()->GetActionRecorder();
  recorder->StartRecording();
  s.Move({"1,1", "4,5"});
  // The cancelled run must add no action of its own.
  s.Move({"1,1", "*Cancel*"});
  const auto actions = recorder->StopRecording();
  ASSERT_EQ(1u, actions.size());
  EXPECT_EQ(3, actions[0].kind);
  ASSERT_EQ(3u, actions[0].values.size());
  // The values are the handles of the moved entities, their classes, and the displacement stored
  // as a vector, here (4,5) less (1,1).
  ASSERT_EQ(1u, actions[0].values[0].GetHandles().size());
  EXPECT_EQ(std::uint64_t(s.line.getHandle().value()), actions[0].values[0].GetHandles()[0]);
  ASSERT_EQ(1u, actions[0].values[1].GetClasses().size());
  EXPECT_EQ(CVyString(OdDbLine::desc()->name()), actions[0].values[1].GetClasses()[0]);
  EXPECT_EQ(CVyCustomActionData::kVector, actions[0].values[2].GetKind());
  EXPECT_TRUE(samePoint({3, 4, 0}, actions[0].values[2].GetPoint()));
  EXPECT_TRUE(recorder->RecordSwitch());
}
} // namespace
