/*
 * Runs small commands that show or change the state of the application: the code pages, the file
 * dialog setting, the file manager and the choice of the active document. Each test types the
 * command into a session and checks messages, settings or the active document afterwards. What is
 * set on the global services, the FILEDIA value and the folder opener, is put back by the test
 * itself, as there is no fixture to do it.
 */
#include "VyFileTestUtils.h"

#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVySystemServices.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace VyFileTestUtils;

TEST(CodePageCommands, EachPrintsOneReadOnlyLine)
{
  VyTestSession session;
  session.Run({"DWGCODEPAGE"});
  EXPECT_EQ(session.CommandLine().Messages(), QStringList({"LGCYDWGCODEPAGE = \"ANSI_1252\" (read only)"}));
  // One prompt took the command and the other follows it, so no question came between them.
  EXPECT_TRUE(session.CommandLine().Prompts() == QStringList({"Command: ", "Command: "})) << "nothing is asked";
  session.Run({"SYSCODEPAGE"});
  ASSERT_EQ(session.CommandLine().Messages().size(), 1);
  // The value depends on the machine, so only the text around it is checked.
  EXPECT_TRUE(session.CommandLine().Messages()[0].startsWith("LGCYSYSCODEPAGE = \""));
  EXPECT_TRUE(session.CommandLine().Messages()[0].endsWith("\" (read only)"));
}

TEST(DisplayDialogs, SetsFiledia)
{
  struct Case
  {
    int before;
    const char* typed;
    int after;
  };
  // Enter and a cancel both keep the old value, and 0 and 1 are taken as well as No and Yes.
  const Case cases[] = {{1, "", 1}, {0, "", 0}, {1, "0", 0}, {0, "1", 1}, {0, "Yes", 1}, {1, "No", 0}, {1, "*Cancel*", 1}};
  VyTestSession session;
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  for (const Case& c : cases)
  {
    app->SetInt(L"FILEDIA", c.before);
    const QString transcript = session.Run({"DISPLAYDIALOGS", c.typed});
    EXPECT_EQ(app->GetInt(L"FILEDIA"), c.after) << c.typed;
    // The default offered in the prompt follows the value set before the run.
    EXPECT_TRUE(transcript.contains(c.before ? "Display file dialogs? [Yes/No] <Yes>: " : "Display file dialogs? [Yes/No] <No>: "))
      << transcript.toStdString();
  }
  app->ResetSetting(L"FILEDIA");
}

TEST(FileManager, OpensTheHomeFolderThroughTheDesktopService)
{
  VyTestSession session;
  QStringList opened;
  GetVySystemServices()->SetFolderOpener([&](const QString& folder) {
    opened << folder;
    // Reports a failure on purpose; the command must still end with 5100.
    return false;
  });
  session.Run({"FILEMANAGER"});
  // Taken out before the test ends, because the function refers to the local list.
  GetVySystemServices()->SetFolderOpener(nullptr);
  EXPECT_EQ(opened, QStringList({QDir::homePath()}));
  EXPECT_EQ(LastResult(L"_FILEMANAGER"), 5100) << "a failure to show it is not reported";
}

TEST(SetActiveDocument, ByPathNameOrNumber)
{
  QTemporaryDir dir;
  VyTestSession session;
  CVyDocument* first = session.Document();
  session.Host().NewDocument();
  DrawLine(session);
  const QString path = dir.filePath("Plan.dxf");
  session.Run({"SAVEAS", path});
  CVyDocument* second = session.Document();
  CVyDocumentManager* manager = GetVySystemServices()->GetDocumentManager();
  struct Case
  {
    QStringList typed;
    CVyDocument* active;
    bool notOpened;
    int result;
  };
  // The whole path must match, but not its case. Adding 65536 to a valid number catches a cut to
  // 16 bits, which would turn it back into the first document's number.
  const Case cases[] = {
    {{"Name", path.toUpper()}, second, false, 5100},
    {{"Name", "Plan.dxf"}, first, true, 5100}, // a part of the path is no match
    {{"NUmber", QString::number(second->GetDocNumber())}, second, false, 5100},
    {{"NUmber", QString::number(first->GetDocNumber() + 65536)}, first, true, 5100},
    {{"NUmber", QString::number(first->GetDocNumber())}, first, false, 5100},
    {{"*Cancel*"}, first, false, -5001},
  };
  for (const Case& c : cases)
  {
    // Each row starts from the first document, so a failed or cancelled choice must leave that one
    // active.
    manager->ActivateDocument(first);
    const QString transcript = session.Run(QStringList({"SETACTIVEDOCUMENT"}) + c.typed);
    EXPECT_EQ(manager->GetActiveDocument(), c.active) << c.typed.join(' ').toStdString();
    EXPECT_EQ(transcript.contains("Specified document is not opened"), c.notOpened) << transcript.toStdString();
    EXPECT_EQ(LastResult(L"_SETACTIVEDOCUMENT"), c.result);
  }
}
