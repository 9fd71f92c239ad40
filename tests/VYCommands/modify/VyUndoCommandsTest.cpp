/*
 * Drives the undo commands through a scripted session and judges them by the number of entities
 * left in model space, the transcript and the control flags of the database. Each test first
 * builds a history of POINT commands, then steps through it, groups it, marks it or switches undo
 * off. Scenarios and table rows mostly start from a new session, because history, flags and marks
 * carry over from one Run to the next within the same document.
 */
#include "CVyDatabase.h"
#include "CVyUndoController.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VyModifyTest;

// UNDON, U, REDO and REDON typed at the prompt. Each POINT is one step of the history.
namespace
{
// Counts whatever is in model space, so points() equals the number of POINT commands in effect
// only while a test draws nothing else.
struct UndoSession
{
  VyTestSession session;
  CVyDatabase* db() const { return session.Document()->GetDatabase(); }
  size_t points() const { return entitiesIn(session.Document()).size(); }
  QString Run(const QStringList& lines) { return session.Run(lines); }
  void Points(int n)
  {
    // One Run per point keeps the commands apart in the history. X restarts at 0 on each call, so
    // points of two calls may coincide; the tests look only at how many there are.
    for (int i = 0; i < n; ++i)
      session.Run({"POINT", QStringLiteral("%1,0").arg(i)});
  }
};

// The line breaks belong to the match: the message has to stand on a line of its own.
const char* const kDisabled = "\nUndo/Redo is disabled, use UNDON command to enable.\n";
const char* const kGroupStart = "Start of UNDO group encountered.\nUNDO group must be ended for further UNDO.";
} // namespace

TEST(VyUndoCommandsTest, UAndRedoStepThroughTheHistoryWithTheirMessages)
{
  UndoSession s;
  s.Points(2);
  QString t = s.Run({"U"});
  EXPECT_EQ(s.points(), 1u);
  EXPECT_FALSE(t.contains("All commands undone.")) << qPrintable(t);
  // The message belongs to the step that empties the history: the first U goes from 2 points to 1
  // without it, this one reaches 0 and reports it.
  t = s.Run({"U"});
  EXPECT_EQ(s.points(), 0u);
  EXPECT_TRUE(t.contains("All commands undone.")) << qPrintable(t);
  t = s.Run({"U"});
  EXPECT_TRUE(t.contains("Nothing to undo")) << qPrintable(t);
  t = s.Run({"REDO"});
  EXPECT_EQ(s.points(), 1u);
  EXPECT_FALSE(t.contains("All commands redone."));
  t = s.Run({"REDO"});
  EXPECT_EQ(s.points(), 2u);
  EXPECT_TRUE(t.contains("All commands redone.")) << qPrintable(t);
  t = s.Run({"REDO"});
  EXPECT_TRUE(t.contains("Nothing to redo")) << qPrintable(t);
}

TEST(VyUndoCommandsTest, RedonByCountAllAndLast)
{
  // Each row starts with three undone points. A count of 5 redoes the three and reports the end
  // once, not once for each of the two missing steps; an empty answer redoes one.
  const struct
  {
    QStringList answer;
    size_t points;
    int nothingToRedo;
  } cases[] = {
    {{"2"}, 2, 0}, {{"5"}, 3, 1}, {{""}, 1, 0}, {{"L"}, 1, 0}, {{"A"}, 3, 0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(qPrintable(c.answer.join(',')));
    UndoSession s;
    s.Points(3);
    s.Run({"U", "U", "U"});
    ASSERT_EQ(s.points(), 0u);
    const QString t = s.Run(QStringList{"REDON"} + c.answer);
    EXPECT_EQ(s.points(), c.points);
    EXPECT_EQ(t.count("Nothing to redo"), c.nothingToRedo) << qPrintable(t);
    EXPECT_TRUE(t.contains("Specify number of actions to redo")) << qPrintable(t);
    EXPECT_FALSE(t.contains("All commands redone."));
  }
  UndoSession s;
  const QString t = s.Run({"REDON", "A"});
  EXPECT_EQ(t.count("Nothing to redo"), 1) << qPrintable(t);
}

TEST(VyUndoCommandsTest, UndonUndoesACountAndStopsWhenTheHistoryEnds)
{
  UndoSession s;
  s.Points(3);
  QString t = s.Run({"UNDON", "2"});
  EXPECT_TRUE(t.contains("Active settings: Auto = On Control = All Combine = Yes")) << qPrintable(t);
  EXPECT_EQ(s.points(), 1u);
  // One step is left, so 9 undoes it and then stops with a single message instead of eight.
  t = s.Run({"UNDON", "9"});
  EXPECT_EQ(s.points(), 0u);
  EXPECT_EQ(t.count("Nothing to undo"), 1) << qPrintable(t);
}

TEST(VyUndoCommandsTest, ControlNoneDisablesUAndRedoButNotRedon)
{
  UndoSession s;
  s.Points(2);
  s.Run({"U"});
  s.Run({"UNDON", "C", "N"});
  // The mask 7 keeps the three low bits, which None clears together; higher bits such as 16 for
  // Combine are outside it.
  EXPECT_EQ(s.db()->GetUndoControlFlags() & 7, 0);
  QString t = s.Run({"U"});
  EXPECT_TRUE(t.contains(kDisabled)) << qPrintable(t);
  t = s.Run({"REDO"});
  EXPECT_TRUE(t.contains(kDisabled));
  EXPECT_EQ(s.points(), 1u);
  t = s.Run({"REDON", "1"});
  EXPECT_FALSE(t.contains(kDisabled));
  EXPECT_EQ(s.points(), 2u) << "REDON does not look at the flags";
  // Disabled: the settings line, the history cleared and Control asked at once.
  t = s.Run({"UNDON", "A"});
  EXPECT_TRUE(t.contains("Control = None")) << qPrintable(t);
  // The A is taken by the Control question and means All. With undo enabled the same letter
  // selects the Auto option, as in the rows {"A", "OF"} and {"A", "ON"} of the next test.
  EXPECT_FALSE(t.contains("Specify number of operations to undo"));
  EXPECT_FALSE(s.db()->hasUndo());
  EXPECT_EQ(s.db()->GetUndoControlFlags() & 7, 5) << "All: enabled and Auto on";
}

TEST(VyUndoCommandsTest, ControlAndAutoChangeOnlyTheirBits)
{
  // The rows show the bits: 1 enabled, 2 Control One, 4 Auto, 16 Combine. Choosing One from 21 |
  // 32 clears 4 and sets 2 while 16 and 32 stay, giving 3 | 16 | 32.
  const struct
  {
    QStringList answers;
    int before;
    int after;
    const char* line; // the settings line shown by the next UNDON
  } cases[] = {
    {{"C", "O"}, 21 | 32, 3 | 16 | 32, "Auto = Off Control = One Combine = Yes"},
    {{"C", "A"}, 3 | 32, 5 | 32, "Auto = On Control = All Combine = No"},
    {{"C", "N"}, 7 | 16, 16, "Auto = Off Control = None Combine = Yes"},
    {{"C", "C", "N"}, 21, 5, "Combine = No"},
    {{"C", "C", ""}, 5, 21, "Combine = Yes"},
    {{"C", "L", "Y"}, 21, 21 | 32, "Combine = Yes"},
    {{"A", "OF"}, 21, 17, "Auto = Off"},
    {{"A", "ON"}, 17, 21, "Auto = On"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(qPrintable(c.answers.join(',')));
    UndoSession s;
    s.db()->SetUndoControlFlags(OdInt16(c.before));
    s.Run(QStringList{"UNDON"} + c.answers);
    EXPECT_EQ(s.db()->GetUndoControlFlags(), c.after);
    // The settings line is printed before the first question, so a cancelled UNDON is enough to
    // read it.
    const QString t = s.Run({"UNDON", "*Cancel*"});
    EXPECT_TRUE(t.contains(c.line)) << qPrintable(t);
  }
}

TEST(VyUndoCommandsTest, GroupsMakeTheirCommandsOneStep)
{
  for (const char* begin : {"BE", "G", "GROUP-B"})
  {
    SCOPED_TRACE(begin);
    UndoSession s;
    s.Points(1);
    s.Run({"UNDON", begin});
    EXPECT_TRUE(s.db()->isUndoBlockStarted());
    s.Points(2);
    // Inside the open group U steps back one command, then meets the group's start.
    s.Run({"U"});
    EXPECT_EQ(s.points(), 2u);
    // The first U removes the other point of the group, the second meets its start and must leave
    // the point drawn before the group.
    QString t = s.Run({"U", "U"});
    EXPECT_EQ(s.points(), 1u);
    EXPECT_TRUE(t.contains(kGroupStart)) << qPrintable(t);
    // Both points come back before the group is closed, so the U after it has to take the count
    // from 3 to 1 in one step.
    s.Run({"REDO", "REDO"});
    s.Run({"UNDON", QString(begin) == "GROUP-B" ? "GROUP-E" : "E"});
    EXPECT_FALSE(s.db()->isUndoBlockStarted());
    EXPECT_EQ(s.points(), 3u);
    s.Run({"U"});
    EXPECT_EQ(s.points(), 1u) << "the group is one step";
  }
  // A second BEgin closes the first group and opens another.
  UndoSession s;
  s.Run({"UNDON", "BE"});
  s.Points(1);
  s.Run({"UNDON", "BE"});
  s.Points(1);
  s.Run({"UNDON", "E"});
  EXPECT_FALSE(s.db()->isUndoBlockStarted());
  s.Run({"U"});
  EXPECT_EQ(s.points(), 1u);
  s.Run({"UNDON", "E"}); // without a group: nothing
  // This U still removes the point of the first group, so the E typed without an open group has
  // not become a step in front of it.
  s.Run({"U"});
  EXPECT_EQ(s.points(), 0u);
}

TEST(VyUndoCommandsTest, MarkAndBack)
{
  UndoSession s;
  s.Points(1);
  s.Run({"UNDON", "M"});
  s.Points(2);
  EXPECT_EQ(s.db()->getUNDOMARKS(), 1);
  QString t = s.Run({"UNDON", "B"});
  EXPECT_FALSE(t.contains("Undo all actions?"));
  EXPECT_EQ(s.points(), 1u);
  // Without marks Back asks first.
  t = s.Run({"UNDON", "B", "N"});
  // The question appears because the first Back used up the only mark.
  EXPECT_TRUE(t.contains("Undo all actions?")) << qPrintable(t);
  EXPECT_EQ(s.points(), 1u);
  // An answer that is neither yes nor no is asked again, so Y is still read after "maybe".
  s.Run({"UNDON", "B", "maybe", "Y"});
  EXPECT_EQ(s.points(), 0u);
  EXPECT_FALSE(s.db()->hasUndo());
}

TEST(VyUndoCommandsTest, PermanentUndoSwitchAndFilesThatAreNotKept)
{
  UndoSession s;
  CVyUndoController* controller = CVyUndoController::GetVyUndoController(s.db());
  ASSERT_NE(controller, nullptr);
  s.Run({"UNDON", "P", "Y"});
  EXPECT_TRUE(controller->IsPermanentUndoEnabled());
  s.Run({"UNDON", "P", "maybe", "*Cancel*"});
  EXPECT_TRUE(controller->IsPermanentUndoEnabled()) << "another answer changes nothing";
  s.Run({"UNDON", "P", "N"});
  EXPECT_FALSE(controller->IsPermanentUndoEnabled());
  // Load and Save take the folder of the chosen file and never end as if they had done their
  // work: this version keeps no undo data in files.
  QTemporaryDir dir;
  const QString chosen = dir.filePath("history.dat");
  // The temporary QFile closes at the end of the statement and leaves an empty file that the
  // prompt can be given.
  QFile(chosen).open(QIODevice::WriteOnly);
  const struct
  {
    const char* option;
    const char* message;
  } cases[] = {{"S", "nothing was saved"}, {"L", "nothing was loaded"}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.option);
    const QString t = s.Run({"UNDON", c.option, chosen});
    EXPECT_TRUE(t.contains("Select Folder")) << qPrintable(t);
    EXPECT_TRUE(t.contains(c.message)) << qPrintable(t);
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"history.dat"})) << "nothing written";
}
