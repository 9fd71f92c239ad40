// -EDITRICHLINE and EDITRICHLINE as typed and picked, on multilines drawn with RICHLINE.
#include "CVyApplicationServices.h"
#include "CVyCommand.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "OdEdCommandStack.h"
#include "VyCommandMLedit.h"
#include "VyDlgMLEdit.h"
#include "VyMlineFixture.h"
#include "VyOutsideReader.h"
#include "VyTestSession.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

using namespace VyMlineFixture;

namespace
{
typedef std::vector<double> Values;

int lastResult(const wchar_t* globalName)
{
  OdEdCommandPtr command = odedRegCmds()->lookupGlobalCmd(OdString(globalName));
  const CVyCommand* vy = dynamic_cast<const CVyCommand*>(command.get());
  return vy ? vy->LastResult() : 0;
}

std::vector<OdDbMlinePtr> mlines(OdDbDatabase* db)
{
  std::vector<OdDbMlinePtr> out;
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  // The order of the ids is kept, so front() is the multiline drawn first and back() the last;
  // entities of other classes, such as a LINE, are passed over.
  for (OdDbObjectId id : space->entityIds())
    if (OdDbMlinePtr m = OdDbMline::cast(id.openObject().get()))
      out.push_back(m);
  return out;
}

std::vector<OdGePoint3d> vertices(const OdDbMlinePtr& m)
{
  std::vector<OdGePoint3d> out;
  for (int i = 0; i < m->numVertices(); ++i)
    out.push_back(m->vertexAt(i));
  return out;
}

// Changes one bit and keeps the other flags. The flag belongs to the application, not to a
// session, so a test that switches it on has to switch it off again for those that follow.
void setDebug(bool on)
{
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  const unsigned flags = app->GetFlags1();
  app->SetFlags1(on ? flags | 0x20000000u : flags & ~0x20000000u);
}

// Runs `act` on the dialog once it is open.
void whenDialogOpens(std::function<void(CVyDlgMLEdit*)> act)
{
  // Run does not return while a modal dialog is open, so the action is queued before the command
  // starts. The timer fires inside the dialog's event loop and re-arms itself every 10 ms until
  // the active modal widget is the expected dialog.
  QTimer::singleShot(10, [act] {
    if (auto* dialog = qobject_cast<CVyDlgMLEdit*>(QApplication::activeModalWidget()))
      act(dialog);
    else
      whenDialogOpens(act);
  });
}

// A session with one multiline of the standard style (elements at 0.5 and -0.5 of its zero
// line) through the points.
struct Edit
{
  VyTestSession s;
  // Initialised from s, so it has to stay declared after it.
  OdDbDatabase* db = s.Document()->GetDatabase();
  explicit Edit(const QStringList& points, const QStringList& scale = {"S", "1"})
  {
    db->setCMLSCALE(1.0);
    // Zero justification puts the typed points on the vertices themselves, which lets the tests
    // compare vertices with the typed coordinates. The closing empty line ends the command.
    s.Run(QStringList{"RICHLINE", "J", "Z"} + scale + points + QStringList{""});
  }
  // Looks the multiline up again on each call, so a check after a command or an undo reads the
  // present state. At least one multiline must exist.
  OdDbMlinePtr first() const { return mlines(db).front(); }
};
} // namespace

TEST(VyCommandMLeditTest, CutsAndWeldsAsTyped)
{
  // Break values alternate between the start and the end of a drawn piece, and the last piece runs
  // to the end of the segment: {0, 10, 20} is drawn from 0 to 10 and from 20 on, {0} is unbroken.
  // Picks at y 0.5 hit element 0, those at -0.5 element 1.
  const struct
  {
    const char* name;
    QStringList lines;
    Values top, bottom;
  } cases[] = {
    {"cut single", {"CU", "10,0.5", "20,0.5", ""}, {0, 10, 20}, {0}},
    {"cut single by its hidden keyword", {"CS", "20,0.5", "10,0.5", ""}, {0, 10, 20}, {0}},
    {"cut all from points on two elements", {"CUT", "10,0.5", "20,-0.5", ""}, {0, 10, 20}, {0, 10, 20}},
    {"cut all, then weld all", {"CA", "10,0.5", "20,-0.5", "", "-EDITRICHLINE", "W", "5,0.5", "25,-0.5", ""}, {0}, {0}},
    {"two cuts in one run", {"CU", "5,0.5", "8,0.5", "12,-0.5", "15,-0.5", ""}, {0, 5, 8}, {0, 12, 15}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Edit e({"0,0", "40,0"});
    const QString transcript = e.s.Run(QStringList{"-EDITRICHLINE"} + c.lines);
    EXPECT_EQ(kVyNormal, lastResult(L"_-EDITRICHLINE")) << qPrintable(transcript);
    EXPECT_EQ(c.top, breaks(e.first(), 0, 0)) << qPrintable(transcript);
    EXPECT_EQ(c.bottom, breaks(e.first(), 0, 1));
    EXPECT_FALSE(transcript.contains("CS/")) << "the compatibility keywords are not shown";
  }
  // The cut is drawn with its gap, and undone as one step after the command.
  Edit e({"0,0", "40,0"});
  e.s.Run({"-EDITRICHLINE", "CUT", "10,0.5", "20,0.5", "30,0.5", "35,0.5", ""});
  OdRxObjectPtrArray pieces;
  e.first()->explode(pieces);
  // Two cuts, 10 to 20 and 30 to 35, leave three pieces on each of the two elements, so explode
  // gives 6 lines.
  EXPECT_EQ(6u, pieces.size());
  QTemporaryDir dir;
  const QString path = dir.filePath("cut.dxf");
  e.db->writeFile(OdString(path));
  EXPECT_EQ(QString(), VyOutsideReaderVerdict(path));
  // Reading into an empty database shows that the breaks come from the file and not from the
  // objects still in memory.
  OdDbDatabasePtr back = OdDbDatabase::createObject();
  back->readFile(OdString(path));
  EXPECT_EQ(Values({0, 10, 20, 30, 35}), breaks(mlines(back.get()).front(), 0, 1));
  // One U takes back both passes, because the whole run of the command is a single step.
  e.s.Run({"U"});
  EXPECT_EQ(Values({0}), breaks(e.first(), 0, 0));
  EXPECT_EQ(Values({0}), breaks(e.first(), 0, 1));
}

TEST(VyCommandMLeditTest, AddAndDeleteVertices)
{
  Edit e({"0,0", "40,0"});
  // The picks lie on the elements at 0.5 and -0.5, yet the new vertices are expected at y 0, on
  // the line through the existing vertices.
  QString transcript = e.s.Run({"-EDITRICHLINE", "A", "20,0.5", "30,-0.5", ""});
  EXPECT_EQ(std::vector<OdGePoint3d>({OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0), OdGePoint3d(30, 0, 0),
                                      OdGePoint3d(40, 0, 0)}),
            vertices(e.first()))
    << qPrintable(transcript);
  // Each pick takes the nearest vertex: 19 removes the one at 20 and 31 the one at 30. The pick at
  // 39 is refused, since only the two ends are left.
  transcript = e.s.Run({"-EDITRICHLINE", "D", "19,0.5", "31,0.5", "39,0.5", ""});
  EXPECT_EQ(std::vector<OdGePoint3d>({OdGePoint3d(0, 0, 0), OdGePoint3d(40, 0, 0)}), vertices(e.first()))
    << "an open multiline keeps two vertices: " << qPrintable(transcript);
  e.s.Run({"U"});
  EXPECT_EQ(4, e.first()->numVertices()) << "one step for the whole run";

  // A closed multiline keeps three vertices.
  Edit closed({"0,0", "20,0", "20,20", "C"});
  ASSERT_TRUE(closed.first()->closedMline());
  closed.s.Run({"-EDITRICHLINE", "DV", "19,0.5", ""});
  EXPECT_EQ(3, closed.first()->numVertices());

  // A pick located on a vertex adds nothing: with scale 0 the elements run through the vertices.
  Edit flat({"0,0", "40,0"}, {"S", "0"});
  // The pick at 0,0 falls on an existing vertex and is ignored, the one at 10,0 adds one: 2 + 1 =
  // 3.
  flat.s.Run({"-EDITRICHLINE", "AV", "0,0", "10,0", ""});
  EXPECT_EQ(3, flat.first()->numVertices());
}

TEST(VyCommandMLeditTest, UndoInsideTheLoop)
{
  Edit e({"0,0", "40,0"});
  QString transcript = e.s.Run({"-EDITRICHLINE", "A", "10,0.5", "30,0.5", "U", "U", "U", ""});
  EXPECT_EQ(2, e.first()->numVertices()) << qPrintable(transcript);
  // The prompt offers Undo only while there is a pass to take back: after the first add, after the
  // second and after the first U. The second U empties the list, and the third then changes
  // nothing.
  EXPECT_EQ(3, transcript.count("Specify RichLine [Undo]:")) << qPrintable(transcript);
  EXPECT_EQ(kVyNormal, lastResult(L"_-EDITRICHLINE"));
  EXPECT_FALSE(transcript.contains("290"));

  // A refused pass leaves nothing to take back: Undo then reverts the delete before it.
  Edit d({"0,0", "20,0", "40,0"});
  // The first pick deletes the middle vertex, and the second is refused because two remain. The
  // first U therefore restores the middle vertex, and the second finds nothing to revert.
  transcript = d.s.Run({"-EDITRICHLINE", "D", "19,0.5", "5,0.5", "U", "U", ""});
  EXPECT_EQ(3, d.first()->numVertices()) << qPrintable(transcript);
  EXPECT_EQ(kVyNormal, lastResult(L"_-EDITRICHLINE"));
  EXPECT_EQ(2, transcript.count("Specify RichLine [Undo]:")) << qPrintable(transcript);
}

TEST(VyCommandMLeditTest, PicksAndRefusals)
{
  Edit e({"0,0", "40,0"});
  e.s.Run({"LINE", "0,10", "40,10", ""});
  e.s.Run({"RICHLINE", "0,20", "40,20", ""});
  // The picks hit, in turn, the LINE, which is refused; the first multiline, which gives the start
  // of the cut; the second multiline, refused as a different one; and the first again, which ends
  // the cut. A refused pick is asked again without losing the start point.
  QString transcript = e.s.Run({"-EDITRICHLINE", "CU", "20,10", "10,0.5", "20,20.5", "20,0.5", ""});
  EXPECT_TRUE(transcript.contains("Specify RichLines only.")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Please specify the same RichLine.")) << qPrintable(transcript);
  EXPECT_EQ(Values({0, 10, 20}), breaks(e.first(), 0, 0));
  EXPECT_EQ(Values({0}), breaks(mlines(e.db).back(), 0, 0));

  // Cancel ends the command; the passes already done stay.
  transcript = e.s.Run({"-EDITRICHLINE", "CU", "25,0.5", "30,0.5", "*Cancel*"});
  EXPECT_EQ(kVyCancel, lastResult(L"_-EDITRICHLINE"));
  EXPECT_EQ(Values({0, 10, 20, 25, 30}), breaks(e.first(), 0, 0));
}

TEST(VyCommandMLeditTest, TheDebugOptions)
{
  Edit e({"0,0", "40,0"});
  setDebug(false);
  QString transcript = e.s.Run({"-EDITRICHLINE", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("[open Tee/closed TEe/merged TEE/open Cross/closed CRoss/merged CROss/Add vertex/"
                                  "Delete vertex/COrner joint/CUt single/CUT all/Weld all]:"))
    << qPrintable(transcript);
  // Without the debug bit the option list ends at Weld all.
  EXPECT_FALSE(transcript.contains("Simplify"));

  setDebug(true);
  transcript = e.s.Run({"-EDITRICHLINE", "I", "20,0.5", ""});
  EXPECT_TRUE(transcript.contains("Weld all/Simplify/Inspect/Move vertex]")) << qPrintable(transcript);
  // The element is uncut, so its one interval covers the whole segment length of 40.
  EXPECT_TRUE(transcript.contains("vertex: 0, element: 1\n-0.5, 0.0, \n[0.0 .. 40.0]")) << qPrintable(transcript);
  transcript = e.s.Run({"-EDITRICHLINE", "CU", "10,0.5", "20,-0.5", ""});
  EXPECT_TRUE(transcript.contains("First point (10; 0.5) found: vert = 0, elem = 0")) << qPrintable(transcript);
  // The second pick was at y -0.5, on the other element. Cut single carries it over to the element
  // of the first pick, hence 20; 0.5 and elem 0.
  EXPECT_TRUE(transcript.contains("Second point (20; 0.5) calculated: vert = 0, elem = 0")) << qPrintable(transcript);
  transcript = e.s.Run({"-EDITRICHLINE", "S", "30,0.5", ""});
  EXPECT_TRUE(transcript.contains("After simplification:")) << qPrintable(transcript);
  // Simplify has joined the pieces that the cut from 10 to 20 had just left.
  EXPECT_EQ(Values({0}), breaks(e.first(), 0, 0));
  // The pick at 39 selects the vertex at 40, and the next point is its new position.
  e.s.Run({"-EDITRICHLINE", "_MV", "39,0.5", "40,10", ""});
  EXPECT_TRUE(e.first()->vertexAt(1).isEqualTo(OdGePoint3d(40, 10, 0)));
  setDebug(false);
}

TEST(VyCommandMLeditTest, TheDialogChoosesTheTool)
{
  Edit e({"0,0", "40,0"});
  // Opens on Add Vertex with its picture; OK runs the add-vertex loop.
  whenDialogOpens([](CVyDlgMLEdit* dialog) {
    QListWidget* list = dialog->findChild<QListWidget*>("listWidget");
    // Rows 4, 6 and 10 correspond to the places of closed CRoss, Add vertex and CUT all in the
    // command line's option list, counted from 0. A change to the order of the list has to be
    // followed here.
    EXPECT_EQ(6, list->currentRow());
    EXPECT_EQ(12, list->count());
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
  });
  QString transcript = e.s.Run({"EDITRICHLINE", "20,0.5", ""});
  EXPECT_EQ(3, e.first()->numVertices()) << qPrintable(transcript);
  // Cut All picked in the list runs the cut of every element.
  whenDialogOpens([](CVyDlgMLEdit* dialog) {
    QListWidget* list = dialog->findChild<QListWidget*>("listWidget");
    list->setCurrentRow(10);
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
  });
  transcript = e.s.Run({"EDITRICHLINE", "5,0.5", "8,0.5", ""});
  // Both picks are on element 0, while element 1 is checked, which only the cut of all elements
  // would have changed.
  EXPECT_EQ(Values({0, 5, 8}), breaks(e.first(), 0, 1)) << qPrintable(transcript);
  // Close changes nothing.
  whenDialogOpens([](CVyDlgMLEdit* dialog) {
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Close)->click();
  });
  e.s.Run({"EDITRICHLINE"});
  // Closing the dialog counts as a normal end, unlike *Cancel* at the prompt.
  EXPECT_EQ(kVyNormal, lastResult(L"_EDITRICHLINE"));
  EXPECT_EQ(3, e.first()->numVertices());
  EXPECT_EQ(CVyCommandMLedit::eClosedCross, CVyDlgMLEdit::OptionOfRow(4));
  // Row -1, a list without a current row, maps to 0 rather than to a tool.
  EXPECT_EQ(0, CVyDlgMLEdit::OptionOfRow(-1));
}

TEST(VyCommandMLeditTest, InAScriptEditRichLineRunsTheCommandLine)
{
  Edit e({"0,0", "40,0"});
  CVyHostSession::Interaction interaction = e.s.Host().GetInteraction();
  // Only the script flag is altered; the other interaction settings are read first and handed back
  // as they were.
  interaction.script = true;
  e.s.Host().SetInteraction(interaction);
  // No dialog action is queued: the option A is typed as the first answer, so the test depends on
  // the command asking at the prompt.
  const QString transcript = e.s.Run({"EDITRICHLINE", "A", "20,0.5", ""});
  EXPECT_TRUE(transcript.contains("Specify editing option")) << qPrintable(transcript);
  EXPECT_EQ(3, e.first()->numVertices());
}

TEST(VyCommandMLeditTest, VertexActionsAreRecorded)
{
  Edit e({"0,0", "40,0"});
  CVyActionRecorder* recorder = e.s.Document()->GetActionRecorder();
  ASSERT_TRUE(recorder);
  recorder->StartRecording();
  e.s.Run({"-EDITRICHLINE", "A", "20,0.5", ""});
  // The registry owns the command object, so the pointer stays usable after the temporary smart
  // pointer is gone and is read again after the next run.
  const CVyCommandMLedit* command =
    dynamic_cast<const CVyCommandMLedit*>(odedRegCmds()->lookupGlobalCmd(OdString(L"_-EDITRICHLINE")).get());
  ASSERT_TRUE(command);
  // The positions matter to what follows: the handle of the multiline comes first, a class list
  // second, and the point last. That point is the new vertex at y 0, not the pick at 0.5.
  ASSERT_EQ(4u, command->CustomActions().size());
  EXPECT_EQ(OdUInt64(e.first()->getDbHandle()), command->CustomActions()[0].GetHandle());
  EXPECT_EQ(CVyCustomActionData::kClassList, command->CustomActions()[1].GetKind());
  EXPECT_TRUE(command->CustomActions()[3].GetPoint().isEqualTo(OdGePoint3d(20, 0, 0)));
  e.s.Run({"-EDITRICHLINE", "D", "19,0.5", ""});
  // Three entries, not seven: each run starts its list afresh. The last one is the index of the
  // removed vertex, 1 for the one at 20.
  ASSERT_EQ(3u, command->CustomActions().size());
  EXPECT_EQ(1, command->CustomActions()[2].GetInteger());
  int recorded = 0;
  for (const CVyActionRecorder::Action& action : recorder->StopRecording())
    recorded += action.kind == 42;
  // The comparison adds 1 for each action of kind 42, and the add and the delete run together must
  // give two.
  EXPECT_EQ(2, recorded);
}
