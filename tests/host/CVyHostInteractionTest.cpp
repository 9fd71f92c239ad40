// What a command learns of who answers it: the dialog query, the command state of its drawing
// and whether program code started it.
#include "CVyApplicationServices.h"
#include "CVyCommand.h"
#include "CVyCommandContext.h"
#include "CVyCommandState.h"
#include "CVyDatabase.h"
#include "CVyDialog.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "OdEdCommandStack.h"
#include "VyTestSession.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
// Notes from inside Execute what the host tells a running command, so that a test can compare it
// after the command has ended. dialogsWanted and cmdActive start at -1, which no test expects, so
// a probe that never ran shows up as a failure.
class ProbeCommand : public CVyCommand
{
public:
  OdString globalName() const override { return L"_TESTPROBE"; }
  OdString localName() const override { return L"TESTPROBE"; }
  int Execute(CVyCommandContext* context) override
  {
    dialogsWanted = context->DialogsWanted();
    nonInteractive = context->IsNonInteractive();
    fileDia = GetEffectiveFileDia(context);
    cmdActive = GetActiveVyDatabase(context)->getCMDACTIVE();
    return kVyNormal;
  }
  int dialogsWanted = -1;
  bool nonInteractive = true;
  bool fileDia = false;
  int cmdActive = -1;
};

struct Registered
{
  // Declare this after the command it registers: it is then destroyed first, and the command still
  // exists when the destructor asks it for its names.
  explicit Registered(OdEdCommand* command) : m_command(command) { odedRegCmds()->addCommand(command); }
  ~Registered() { odedRegCmds()->removeCmd(m_command->groupName(), m_command->globalName()); }
  OdEdCommand* m_command;
};
} // namespace

TEST(HostInteraction, DialogQueryAndCommandStateFollowWhoAnswers)
{
  using I = CVyHostSession::Interaction;
  struct Case
  {
    const char* name;
    I interaction;
    int dialogsWanted;
    int cmdActive;
  };
  // Only the script row has its first flag set, and only there does the state hold 0x4: 0x25 is
  // 0x21 plus 0x4. The rows with the second flag set hold 0x20, whether dialogs are wanted or not.
  const Case cases[] = {
    {"window or test", I{false, false, true}, 1, 0x1},
    {"script", I{true, true, false}, 0, 0x25},
    {"terminal, dialogs unseen", I{false, true, false}, 0, 0x21},
    {"terminal on a display", I{false, true, true}, 1, 0x21},
  };
  for (const Case& c : cases)
  {
    VyTestSession session;
    OdStaticRxObject<ProbeCommand> probe;
    Registered registered(&probe);
    session.Host().SetInteraction(c.interaction);
    session.Run({"TESTPROBE"});
    EXPECT_EQ(probe.dialogsWanted, c.dialogsWanted) << c.name;
    EXPECT_EQ(probe.fileDia, c.dialogsWanted == 1) << c.name;
    EXPECT_EQ(probe.cmdActive, c.cmdActive) << c.name;
    // Typed input, a script's lines included, is never the program's own start.
    EXPECT_FALSE(probe.nonInteractive) << c.name;
    EXPECT_EQ(session.Document()->GetDatabase()->getCMDACTIVE(), 0) << c.name;
  }
}

TEST(HostInteraction, ProgramStartsAndFileDialogSettingAreToldApart)
{
  VyTestSession session;
  OdStaticRxObject<ProbeCommand> probe;
  Registered registered(&probe);
  ASSERT_TRUE(session.Host().RunCommand(L"TESTPROBE", true));
  EXPECT_TRUE(probe.nonInteractive);

  CVyApplicationServices* settings = GetVySystemServices()->GetApplicationServices();
  ASSERT_TRUE(settings->SetInt(L"FILEDIA", 0));
  session.Run({"TESTPROBE"});
  // Put back before the checks, so that a failed check cannot leave the setting off for later
  // tests.
  settings->ResetSetting(L"FILEDIA");
  EXPECT_EQ(probe.dialogsWanted, 1);
  EXPECT_FALSE(probe.fileDia);
}

TEST(HostInteraction, ADialogNobodyCanAnswerEndsAsCancelWithALine)
{
  VyTestSession session;
  CVyDialog dialog;
  dialog.setWindowTitle("Probe");
  // Answerable: the drawing says a modal dialog is open while it runs.
  int whileOpen = 0;
  // Queued before exec, because exec returns only once the dialog is closed: the timer fires in
  // the dialog's own event loop, reads the state and accepts the dialog.
  QTimer::singleShot(0, [&] {
    whileOpen = session.Document()->GetDatabase()->getCMDACTIVE();
    if (QWidget* modal = QApplication::activeModalWidget())
      static_cast<QDialog*>(modal)->accept();
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_TRUE(whileOpen & CVyCommandState::kModalDialog);
  EXPECT_EQ(session.Document()->GetDatabase()->getCMDACTIVE(), 0);

  session.Host().SetInteraction(CVyHostSession::Interaction{true, true, false});
  // No timer closes the dialog this time, so exec has to come back by itself.
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  EXPECT_TRUE(session.CommandLine().Messages().join('\n').contains("\"Probe\" needs a person to answer it"))
    << session.CommandLine().Transcript().toStdString();
}
