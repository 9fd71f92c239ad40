// The commands that open the Options dialog, typed at the Command prompt with the dialog's
// run captured: the place each opens, the results, and what a script gets.
#include "CVyApplicationServices.h"
#include "CVyCommand.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdEdCommandStack.h"
#include "VyOptionsTestPage.h"
#include "VyQtCommandParametric.h"
#include "VyTestSession.h"

#include <QAbstractButton>
#include <QDialogButtonBox>

#include <gtest/gtest.h>

namespace
{
// Gives the result kept by the command object after a run. An unknown name and a command of
// another class both give 0, because dynamic_cast returns null for a null pointer as well as for a
// type that does not match.
int lastResult(const wchar_t* globalName)
{
  OdEdCommandPtr command = odedRegCmds()->lookupGlobalCmd(globalName);
  auto* vyCommand = dynamic_cast<CVyCommand*>(command.get());
  return vyCommand ? vyCommand->LastResult() : 0;
}

// Replaces the dialog's modal run with a function that notes the start id, the tab and the help
// topic and returns a prepared answer. A test types a command into the session and then compares
// what was noted; the three vectors grow together, one entry for each dialog run.
class VyOptionsCommandsTest : public ::testing::Test
{
protected:
  VyOptionsCommandsTest()
  {
    // The last tab is static and would carry over from an earlier test, changing where a dialog
    // without a place of its own opens.
    CVyDlgNOptions::ms_lastTab = 0;
    // The runner is static too and captures this fixture, so each test installs its own.
    CVyDlgNOptions::SetModalRunner([this](CVyDlgNOptions* d) {
      starts.push_back(d->startId());
      tabs.push_back(d->currentTab());
      helpIds.push_back(d->GetHelpId());
      return answer;
    });
  }
  // Empties the notes between cases so that index 0 is the current run. The prepared answer stays
  // as it is.
  void clear()
  {
    starts.clear();
    tabs.clear();
    helpIds.clear();
  }

  VyTestSession session;
  VyOptionsTestPages pages;
  std::vector<int> starts, tabs, helpIds;
  int answer = 0;
};

TEST_F(VyOptionsCommandsTest, PlusCommandsTurnTheTabIndexIntoAPlace)
{
  struct Case
  {
    const char* command;
    const char* index;
    int startId;
    int tab; // an id no tree declares leaves the tab the previous dialog closed on
  };
  // The order of the rows matters, because ids that belong to no tree leave the tab of the row
  // before. DRAWINGSETTINGS turns 0 into 343 and 4 into 351, and falls back to 343 for 10 and -3.
  // DRAFTINGOPTIONS passes 7 and -1 through, and both stay on tab 2, where index 5 had led.
  const Case cases[] = {
    {"+DRAWINGSETTINGS", "0", 343, 3},  {"+DRAWINGSETTINGS", "4", 351, 3}, {"+DRAWINGSETTINGS", "10", 343, 3},
    {"+DRAWINGSETTINGS", "-3", 343, 3}, {"+DRAFTINGOPTIONS", "5", 333, 2}, {"+DRAFTINGOPTIONS", "7", 7, 2},
    {"+DRAFTINGOPTIONS", "-1", -1, 2},  {"+OPTIONS", "2", 2, 2},            {"+OPTIONS", "305", 305, 2},
  };
  for (const Case& c : cases)
  {
    clear();
    const QString transcript = session.Run({c.command, c.index});
    EXPECT_TRUE(transcript.contains("Tab Index")) << c.command;
    // An ASSERT, because the next lines read the first entry.
    ASSERT_EQ(1u, starts.size()) << c.command << " " << c.index;
    EXPECT_EQ(c.startId, starts[0]) << c.command << " " << c.index;
    EXPECT_EQ(c.tab, tabs[0]) << c.command << " " << c.index;
  }
}

TEST_F(VyOptionsCommandsTest, ConstraintSettingsByTabIndex)
{
  CVyUserIO io(&session.CommandLine());
  CVyCommandContext context(&io, session.Document());
  const struct
  {
    const char* index;
    int startId;
  } cases[] = {{"0", 322}, {"1", 323}, {"2", 322}};
  for (const auto& c : cases)
  {
    clear();
    // The answer is typed ahead, so it is waiting when the command asks for the index. Index 2 has
    // no place of its own and falls back to 322, like index 0.
    session.CommandLine().Type(QString(c.index));
    CVyQtCommandPlusParametric command;
    EXPECT_EQ(kVyNormal, command.Execute(&context));
    ASSERT_EQ(1u, starts.size());
    EXPECT_EQ(c.startId, starts[0]) << c.index;
    EXPECT_EQ(2, tabs[0]);
  }
  CVyCommandContext withoutInput(nullptr, session.Document());
  CVyQtCommandPlusParametric command;
  EXPECT_EQ(kVyError, command.Execute(&withoutInput)) << "no user input to ask the index with";
}

// The help topic goes with the tab and not with the command: USERPREFERENCES starts at 44 and
// ENTITYSNAP at 305, but both open tab 2 and so share topic 1963.
TEST_F(VyOptionsCommandsTest, EachCommandOpensItsPlace)
{
  const struct
  {
    const char* command;
    int startId;
    int tab;
    int helpId;
  } cases[] = {
    {"FILELOCATIONS", 1, 0, 1974},   {"SYSTEMOPTIONS", 36, 1, 1962},    {"USERPREFERENCES", 44, 2, 1963},
    {"DRAWINGSETTINGS", 81, 3, 1964}, {"DRAFTINGSTYLES", 95, 4, 1965},  {"PROFILES", 127, 6, 1967},
    {"DRAFTINGOPTIONS", 304, 2, 1963}, {"ENTITYSNAP", 305, 2, 1963},    {"ENTITYGRIPS", 319, 2, 1963},
    {"AUTOCOMPLETEOPTIONS", 279, 1, 1962},
  };
  for (const auto& c : cases)
  {
    clear();
    session.Run({c.command});
    ASSERT_EQ(1u, starts.size()) << c.command;
    EXPECT_EQ(c.startId, starts[0]) << c.command;
    EXPECT_EQ(c.tab, tabs[0]) << c.command;
    EXPECT_EQ(c.helpId, helpIds[0]) << c.command;
  }
}

TEST_F(VyOptionsCommandsTest, OptionsResultFollowsOkAndCancel)
{
  // The runner returns this as the dialog's result: 1 makes the command end normally, 0 makes it
  // end as cancelled.
  answer = 1;
  session.Run({"OPTIONS"});
  EXPECT_EQ(kVyNormal, lastResult(L"_OPTIONS"));
  answer = 0;
  session.Run({"OPTIONS"});
  EXPECT_EQ(kVyCancel, lastResult(L"_OPTIONS"));
  EXPECT_EQ(2u, starts.size());
  // Plain OPTIONS asks for no particular place and passes -1.
  EXPECT_EQ(-1, starts[1]);
}

TEST_F(VyOptionsCommandsTest, CancelledOptionsLeavesNothingForUndoOrRedo)
{
  CVyDatabase* db = session.Document()->GetDatabase();
  session.Run({"LINE", "0,0", "5,0", ""});
  db->setLTSCALE(1.0);
  CVyDlgNOptions::SetModalRunner([](CVyDlgNOptions* d) {
    VyOptionsTestPage* page = VyOptionsTestPages::add(d, 1, 268);
    page->change([](CVyDatabase* database) { database->setLTSCALE(4.0); });
    // The save writes 4.0 into the drawing before Cancel is pressed, so Cancel has a real change
    // to take back.
    page->sltSaveSettings();
    d->dialogButton(QDialogButtonBox::Cancel)->click();
    return d->result();
  });
  session.Run({"OPTIONS"});
  EXPECT_EQ(1.0, db->getLTSCALE());
  // A transaction left open here would also take in the commands that follow.
  EXPECT_EQ(0, db->numActiveTransactions());
  // Neither U nor REDO may bring the cancelled 4.0 back.
  session.Run({"U"});
  EXPECT_EQ(1.0, db->getLTSCALE());
  session.Run({"REDO"});
  EXPECT_EQ(1.0, db->getLTSCALE());
}

TEST_F(VyOptionsCommandsTest, ScriptRunsTheSnapTwinAndOptionsReturns)
{
  // The current interaction is read first, so that only its script flag changes.
  CVyHostSession::Interaction interaction = session.Host().GetInteraction();
  interaction.script = true;
  session.Host().SetInteraction(interaction);
  // Removes the fixture's runner, so the commands have to deal with the script themselves.
  CVyDlgNOptions::SetModalRunner(nullptr);
  const QString snap = session.Run({"ENTITYSNAP", "END,MID"});
  EXPECT_TRUE(snap.contains("Specify active esnaps list")) << qPrintable(snap);
  // OSMODE is a sum of bits, with 1 for endpoint and 2 for midpoint, so END,MID gives 3.
  EXPECT_EQ(3, session.Document()->GetDatabase()->getOSMODE());
  const QString options = session.Run({"OPTIONS"});
  EXPECT_TRUE(options.contains("ends as Cancel")) << qPrintable(options);
  EXPECT_EQ(kVyCancel, lastResult(L"_OPTIONS"));
  EXPECT_EQ(0, session.Document()->GetDatabase()->numActiveTransactions());
  EXPECT_EQ(nullptr, CVyDlgNOptions::ms_inst);
}

TEST_F(VyOptionsCommandsTest, SnapTwinRefusesUnknownModesAndLists)
{
  // One unknown name is enough to refuse the input. The command then asks again, and the question
  // mark gets the list.
  const QString transcript = session.Run({"-ENTITYSNAP", "END,BOGUS", "?"});
  EXPECT_TRUE(transcript.contains("Invalid entity snap modes.")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Available ESnaps:"));
  session.Run({"-ENTITYSNAP", "NONE"});
  EXPECT_EQ(0, session.Document()->GetDatabase()->getOSMODE());
}
} // namespace
