#include "VyFileTestUtils.h"

#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "OdDbBlockTable.h"
#include "CVyDocumentManager.h"
#include "CVyDwlFileManager.h"
#include "CVyFileData.h"
#include "CVyMainWindow.h"
#include "CVyMessageBox.h"
#include "CVyProfileStore.h"
#include "CVySystemServices.h"
#include "VyCommandDOCINIT.h"
#include "VyCustomEvent.h"
#include "VyOpenStatusReactor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace VyFileTestUtils;

namespace
{
CVyDocumentManager* documents()
{
  return GetVySystemServices()->GetDocumentManager();
}

CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

QString testDrawing(const char* name)
{
  return QStringLiteral(VY_SHARED_DIR) + "/testdata/dxf/" + name;
}

class OpenCommands : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Skipping here keeps the test body from running at all.
    if (!QFile::exists(testDrawing("MODEL.dxf")))
      GTEST_SKIP() << "the test drawings are missing";
    // Tests work on a copy, so saves and lock files land in the temporary folder and not beside
    // the shared drawings.
    QFile::copy(testDrawing("MODEL.dxf"), dir.filePath("model.dxf"));
  }
  void TearDown() override
  {
    CVyMessageBox::SetStandIn(nullptr);
    app()->ResetSetting(L"NEWTEMPLATE");
    GetVySystemServices()->GetProfileStore()->Remove("Files/Template file name for SmartNew");
  }
  QTemporaryDir dir;
  VyTestSession session;
};
} // namespace

TEST_F(OpenCommands, OpenChecksTheFileAndLeavesNoDocumentWhenNothingOpens)
{
  // The same DXF text under two other names. As Plan.DWG it opens, so the content decides how it
  // is read and the extension's case does not matter. As notes.txt it is refused by its extension,
  // although the content is good.
  QFile::copy(testDrawing("MODEL.dxf"), dir.filePath("Plan.DWG"));
  QFile::copy(testDrawing("MODEL.dxf"), dir.filePath("notes.txt"));
  struct Case
  {
    QString typed;
    bool opens;
    const char* message;
    int result;
  };
  const Case cases[] = {
    {dir.filePath("model.dxf"), true, "Opening \"2013\" drawing file", 5100},
    {dir.filePath("Plan.DWG"), true, "Opening \"2013\" drawing file", 5100},
    {dir.filePath("missing.dxf"), false, "Cannot open the specified drawing file.", -5001},
    {dir.filePath("notes.txt"), false, "Unsupported file type.", -5001},
    {testDrawing("sample_AC1021.dwg"), false, "is a DWG file; this build reads DXF drawings only", -5001},
    {"*Cancel*", false, nullptr, -5002},
  };
  for (const Case& c : cases)
  {
    const int before = documents()->GetDocumentCount();
    CVyDocument* active = session.Document();
    // After a refusal DUMMYIO must be read as a command. If OPEN asked for the file again, it
    // would swallow that line as a name.
    const QString transcript = session.Run({"OPEN", c.typed, "DUMMYIO"});
    EXPECT_EQ(documents()->GetDocumentCount(), before + (c.opens ? 1 : 0)) << c.typed.toStdString();
    if (c.message)
      EXPECT_TRUE(transcript.contains(c.message)) << transcript.toStdString();
    EXPECT_EQ(LastResult(L"_OPEN"), c.result) << c.typed.toStdString();
    EXPECT_TRUE(transcript.contains("Command: DUMMYIO")) << "the next line is the next command";
    if (c.opens)
      EXPECT_EQ(session.Document()->GetFileName().toQString(), QFileInfo(c.typed).absoluteFilePath());
    else
      EXPECT_EQ(session.Document(), active) << "the document active before is active again";
  }
  // Both files hold the same DXF text, so it is the name that decides about the lock: Plan.DWG
  // gets one, model.dxf does not.
  EXPECT_FALSE(QFile::exists(dir.filePath("model.dwl"))) << "a DXF file gets no lock file";
  EXPECT_TRUE(QFile::exists(dir.filePath("Plan.dwl")));
  // The refused DWG sample lies in another folder and was tried later, so a failed open does not
  // change the remembered folder.
  EXPECT_EQ(GetVySystemServices()->GetRememberedFolder(0).toQString(), dir.path());
}

TEST_F(OpenCommands, AnotherUsersLockAsksForAReadOnlyOpen)
{
  const QString path = dir.filePath("shared.dwg");
  QFile::copy(testDrawing("MODEL.dxf"), path);
  // A lock written by hand: the user on the first line, the time on the second. The question to
  // the user joins the two with "at".
  QFile lock(CVyDwlFileManager::DwlFileName(CVyString(path)).toQString());
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Text));
  lock.write("someone-else\n2026-12-27T10:00:00\n");
  lock.close();
  // Kept to prove that opening read-only neither rewrites nor removes a lock that belongs to
  // someone else.
  const QByteArray lockBefore = Contents(lock.fileName());

  const int before = documents()->GetDocumentCount();
  // The third line answers the question about the lock. "No" must leave the document count as it
  // was.
  const QString refused = session.Run({"OPEN", path, "No"});
  EXPECT_TRUE(refused.contains("is actively in use by: \nsomeone-else at 2026-12-27T10:00:00.")) << refused.toStdString();
  EXPECT_EQ(documents()->GetDocumentCount(), before);

  session.Run({"OPEN", path, "Yes"});
  ASSERT_EQ(documents()->GetDocumentCount(), before + 1);
  EXPECT_TRUE(session.Document()->GetDatabase()->GetFileData()->IsReadOnly());
  EXPECT_EQ(Contents(lock.fileName()), lockBefore) << "the other user's lock stays";
}

TEST_F(OpenCommands, DocinitRefusesTheLoadActionsAfterItsThreeInputs)
{
  for (const char* action : {"43", "44", "99"})
  {
    // The action and the two values after it must all be read before the refusal. With an earlier
    // refusal "-1" would be taken for a command; with a later one DUMMYIO would be taken as input.
    const QString transcript = session.Run({"_DOCINIT", action, "-1", "0", "DUMMYIO"});
    EXPECT_EQ(LastResult(L"_DOCINIT"), -5001) << action;
    EXPECT_TRUE(transcript.contains("Command: DUMMYIO")) << transcript.toStdString();
  }
}

TEST_F(OpenCommands, NewMakesADrawingWithOrWithoutATemplate)
{
  const QString templ = dir.filePath("metric.dwt");
  QFile::copy(testDrawing("MODEL.dxf"), templ);
  const int before = documents()->GetDocumentCount();
  // A single dot asks for no template and also clears the remembered one.
  session.Run({"NEW", "."});
  EXPECT_EQ(documents()->GetDocumentCount(), before + 1);
  EXPECT_TRUE(session.Document()->GetDatabase()->GetFileData()->GetAutoName());
  EXPECT_TRUE(app()->GetString(L"NEWTEMPLATE").isEmpty());

  session.Run({"NEW", templ});
  EXPECT_EQ(documents()->GetDocumentCount(), before + 2);
  EXPECT_TRUE(session.Document()->GetDatabase()->GetFileData()->GetAutoName()) << "a template gives an unnamed drawing";
  EXPECT_EQ(app()->GetString(L"NEWTEMPLATE").toQString(), templ);

  // Still makes a drawing, which is why the count reaches before + 3. SMARTNEW behaves differently
  // when its template is missing.
  const QString missing = session.Run({"NEW", "nosuch.dwt"});
  EXPECT_TRUE(missing.contains("Template \"nosuch.dwt\" cannot be loaded.")) << missing.toStdString();
  EXPECT_EQ(documents()->GetDocumentCount(), before + 3) << "a drawing is made anyway";
  EXPECT_EQ(app()->GetString(L"NEWTEMPLATE").toQString(), templ) << "a failed search keeps the remembered template";
}

TEST_F(OpenCommands, SmartNewUsesTheQuickNewTemplate)
{
  const int before = documents()->GetDocumentCount();
  // Points to a file that does not exist. SMARTNEW then reports it and makes no drawing, where NEW
  // would make one anyway.
  GetVySystemServices()->GetProfileStore()->SetValue("Files/Template file name for SmartNew", dir.filePath("gone.dwt"));
  const QString missing = session.Run({"SMARTNEW"});
  EXPECT_TRUE(missing.contains("cannot be loaded.")) << missing.toStdString();
  EXPECT_EQ(documents()->GetDocumentCount(), before);
  GetVySystemServices()->GetProfileStore()->SetValue("Files/Template file name for SmartNew", dir.filePath("model.dxf"));
  session.Run({"SMARTNEW"});
  EXPECT_EQ(documents()->GetDocumentCount(), before + 1);
}

TEST_F(OpenCommands, ReplaceNewAndReplaceOpenKeepTheDocument)
{
  CVyDocument* document = session.Document();
  // Set before the replacement, because REPLACENEW is expected to leave the drawing with this same
  // value.
  document->GetDatabase()->setMEASUREMENT(0);
  // The line makes DBMOD nonzero, and without a change there would be nothing to ask about saving.
  DrawLine(session);
  const int count = documents()->GetDocumentCount();
  int asked = 0;
  // Counts each box and cancels only the save question. The count of 1 below shows that the cancel
  // ended the command before another box came up.
  CVyMessageBox::SetStandIn([&](const QString& text, const QString&, int) {
    ++asked;
    return text.startsWith("Save changes") ? CVyMessageBox::kAnswerCancel : CVyMessageBox::kAnswerOk;
  });
  session.Run({"REPLACEOPEN"});
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(LastResult(L"_REPLACEOPEN"), -5002);
  EXPECT_NE(document->GetDatabase()->getDBMOD(), 0) << "cancelled: the drawing is untouched";

  // "No" gives up the changes, so the replacement can go ahead.
  CVyMessageBox::SetStandIn([](const QString&, const QString&, int) { return CVyMessageBox::kAnswerNo; });
  session.Run({"REPLACENEW"});
  EXPECT_EQ(documents()->GetDocumentCount(), count);
  // The same document object stays in place and only its drawing is exchanged, so pointers to the
  // document remain usable while anything taken from the old drawing does not.
  EXPECT_EQ(session.Document(), document);
  EXPECT_EQ(document->GetDatabase()->getMEASUREMENT(), 0);
  EXPECT_EQ(document->GetDatabase()->getDBMOD(), 0);
  EXPECT_TRUE(document->GetDatabase()->GetFileData()->GetAutoName());

  session.Run({"REPLACEOPEN", dir.filePath("model.dxf")});
  EXPECT_EQ(documents()->GetDocumentCount(), count);
  EXPECT_EQ(document->GetFileName().toQString(), dir.filePath("model.dxf"));
  // A failed replacement must leave the document with the name of the file opened just before.
  const QString none = session.Run({"REPLACEOPEN", dir.filePath("gone.dxf")});
  EXPECT_EQ(LastResult(L"_REPLACEOPEN"), -5001);
  EXPECT_TRUE(none.contains("Cannot open")) << none.toStdString();
  EXPECT_EQ(document->GetFileName().toQString(), dir.filePath("model.dxf"));
}

TEST_F(OpenCommands, SmartOpenChecksTheTypedName)
{
  // The upper-case extension and the three blanks added to the typed name must not keep the file
  // from opening.
  QFile::copy(testDrawing("MODEL.dxf"), dir.filePath("drawing.DXF"));
  // A folder with a drawing's extension: the name passes for a drawing, so the refusal has to come
  // from what the path really is.
  QDir(dir.path()).mkdir("folder.dxf");
  struct Case
  {
    QString typed;
    bool opens;
    QString message;
  };
  const Case cases[] = {
    {dir.filePath("drawing.DXF") + "   ", true, QString()},
    {dir.filePath("folder.dxf"), false, "Cannot open " + dir.filePath("folder.dxf") + ". Unsupported file type."},
    {"nowhere.dxf", false, "Cannot open nowhere.dxf."},
  };
  for (const Case& c : cases)
  {
    const int before = documents()->GetDocumentCount();
    const QString transcript = session.Run({"SMARTOPEN", c.typed});
    EXPECT_EQ(documents()->GetDocumentCount(), before + (c.opens ? 1 : 0)) << c.typed.toStdString();
    if (!c.message.isEmpty())
      EXPECT_TRUE(transcript.contains(c.message)) << transcript.toStdString();
  }
  // CODEPAGE is a keyword at the file prompt. Its value is read next, and then the file is asked
  // for again, so the path comes last.
  const QString codePage = session.Run({"SMARTOPEN", "CODEPAGE", "ANSI_1251", dir.filePath("model.dxf")});
  EXPECT_TRUE(codePage.contains("Specify codepage")) << codePage.toStdString();
  EXPECT_EQ(session.Document()->GetFileName().toQString(), dir.filePath("model.dxf"));
}

TEST_F(OpenCommands, ImportDxfOpensTheFoundFileOrNothing)
{
  const int before = documents()->GetDocumentCount();
  session.Run({"IMPORTDXF", dir.filePath("gone.dxf"), "DUMMYIO"});
  EXPECT_EQ(documents()->GetDocumentCount(), before);
  GetVySystemServices()->GetProfileStore()->SetValue("Files/Support File Search Path", dir.path());
  session.Run({"IMPORTDXF", "model.dxf"});
  // Removed ahead of the ASSERT, which would leave the test on failure and let the search path
  // leak into later tests.
  GetVySystemServices()->GetProfileStore()->Remove("Files/Support File Search Path");
  ASSERT_EQ(documents()->GetDocumentCount(), before + 1) << "a file found in a support folder opens";
  EXPECT_EQ(session.Document()->GetFileName().toQString(), dir.filePath("model.dxf"));
}

TEST_F(OpenCommands, DocinitOpensANamedFileWithItsFlagAndCodePage)
{
  struct Case
  {
    const char* codePage;
    const char* flag;
  };
  const Case cases[] = {{"-1", "0"}, {"0", "5"}};
  for (const Case& c : cases)
  {
    // A fresh document for each case, since action 41 loads the file into the active document and
    // does not add one.
    session.Host().NewDocument();
    CVyDocument* target = session.Document();
    // After the action and its two values come the code page, the mode, two inputs left empty
    // here, the file and the flag. The order matters, as each line answers the next prompt.
    session.Run({"_DOCINIT", "41", "-1", "0", c.codePage, "2", "", "", dir.filePath("model.dxf"), c.flag});
    EXPECT_EQ(LastResult(L"_DOCINIT"), 5100) << c.codePage;
    EXPECT_EQ(target->GetFileName().toQString(), dir.filePath("model.dxf"));
    EXPECT_TRUE(target->GetDatabase()->GetFileData()->IsReadOnly()) << "mode 2 opens read-only";
  }
  session.Host().NewDocument();
  CVyDocument* untouched = session.Document();
  // Cancels at the first input after the mode. The request must stop there and leave the document
  // without a file name.
  session.Run({"_DOCINIT", "41", "-1", "0", "-1", "0", "*Cancel*", "DUMMYIO"});
  EXPECT_EQ(LastResult(L"_DOCINIT"), -5002) << "a cancelled read ends the request";
  EXPECT_TRUE(untouched->GetFileName().isEmpty());
}

TEST_F(OpenCommands, RecoveryReadsADamagedDrawingAndTellsWhatWasLeftOut)
{
  const QString damaged = testDrawing("recover01.dxf");
  // A plain OPEN refuses this file and names the line of the damage; the recovery actions below
  // read past such places.
  const QString refused = session.Run({"OPEN", damaged});
  EXPECT_TRUE(refused.contains("is damaged at line")) << refused.toStdString();

  const int before = documents()->GetDocumentCount();
  CVyDocument* active = session.Document();
  // The first name does not exist, so the prompt comes back and takes the second. The count stays
  // the same because the recovered drawing goes into the active document.
  const QString intoNew = session.Run({"_DOCINIT", "36", "-1", "0", dir.filePath("gone.dxf"), damaged});
  EXPECT_TRUE(intoNew.contains("Cannot find the specified drawing file.")) << "asked again";
  EXPECT_TRUE(intoNew.contains("was left out: it stands outside any section")) << intoNew.toStdString();
  EXPECT_EQ(LastResult(L"_DOCINIT"), 5100);
  EXPECT_EQ(documents()->GetDocumentCount(), before);
  // Success alone is not enough: model space must hold entities, so the good part of the file has
  // really been read.
  OdDbBlockTableRecordPtr space = active->GetDatabase()->getModelSpaceId().safeOpenObject();
  EXPECT_FALSE(space->entityIds().empty());

  session.Host().NewDocument();
  CVyDocument* replaced = session.Document();
  // Action 37 also gives the document the name of the recovered file.
  session.Run({"_DOCINIT", "37", "-1", "0", testDrawing("duplicate_handles.dxf")});
  EXPECT_EQ(LastResult(L"_DOCINIT"), 5100);
  EXPECT_EQ(replaced->GetFileName().toQString(), testDrawing("duplicate_handles.dxf"));
  const QString saved = dir.filePath("recovered.dxf");
  // Saved again so that the recovered drawing can be judged as a complete file by the outside
  // check.
  session.Run({"SAVEAS", saved});
  const QString verdict = OutsideCheck(saved);
  if (verdict != "skip")
    EXPECT_TRUE(verdict.isEmpty()) << verdict.toStdString();
}

TEST(OpenStatusReactor, TheLastNotificationWins)
{
  struct Case
  {
    std::vector<int> events; // 0 cancelDwgOpen, 1 commandCancelled, 2 commandFailed
    int status;
  };
  // With no event the status is -5001, so silence counts as failure. For {1, 2} it goes to -5002
  // and then to -5001; for {2, 0} it ends at -5002, so a later cancel replaces an earlier failure.
  const Case cases[] = {{{}, -5001}, {{0}, -5002}, {{1}, -5002}, {{1, 2}, -5001}, {{2, 0}, -5002}};
  for (const Case& c : cases)
  {
    std::shared_ptr<CVyOpenStatusReactor> reactor = CVyOpenStatusReactor::Create();
    for (int e : c.events)
    {
      if (e == 0)
        odedEditor()->fireCancelDwgOpen(L"plan.dxf");
      else if (e == 1)
        odedEditor()->fireCommandCancelled(L"_DOCINIT");
      else
        odedEditor()->fireCommandFailed(L"_DOCINIT");
    }
    EXPECT_EQ(reactor->GetOpenStatus(), c.status);
    // Kept only to ask the editor about this address. The object itself is gone after the reset
    // below.
    CVyOpenStatusReactor* raw = reactor.get();
    reactor.reset();
    EXPECT_FALSE(odedEditor()->hasReactor(raw)) << "the last owner removes it";
  }
}

TEST_F(OpenCommands, SingleDocumentModeReplacesAfterTheSaveQuestion)
{
  app()->SetBool(L"SDI", true);
  CVyDocument* document = session.Document();
  DrawLine(session);
  const int count = documents()->GetDocumentCount();
  CVyMessageBox::SetStandIn([](const QString&, const QString&, int) { return CVyMessageBox::kAnswerCancel; });
  for (const char* command : {"NEW", "OPEN"})
  {
    // No further answers are given, because the save question comes first and its cancel must end
    // the command before a template or file is asked for.
    session.Run({command});
    EXPECT_EQ(documents()->GetDocumentCount(), count) << command;
    EXPECT_NE(document->GetDatabase()->getDBMOD(), 0) << command << ": cancelled, the drawing stays";
  }
  CVyMessageBox::SetStandIn([](const QString&, const QString&, int) { return CVyMessageBox::kAnswerNo; });
  session.Run({"OPEN", dir.filePath("model.dxf")});
  EXPECT_EQ(documents()->GetDocumentCount(), count);
  EXPECT_EQ(document->GetFileName().toQString(), dir.filePath("model.dxf"));
  // TearDown does not reset SDI. The test uses only EXPECT checks, so this line is reached even
  // when one of them fails.
  app()->ResetSetting(L"SDI");
}

TEST_F(OpenCommands, FurtherFilesPassTheFirstFilesChecks)
{
  QFile::copy(testDrawing("MODEL.dxf"), dir.filePath("b.dxf"));
  QFile::copy(testDrawing("MODEL.dxf"), dir.filePath("c.txt"));
  const int before = documents()->GetDocumentCount();
  auto* files = new CVyCommandDOCINIT::FurtherFiles;
  // One name that opens between the checks for extension and existence: b.dxf opens, c.txt is
  // refused by type, and gone.dxf is still tried after that refusal.
  files->names = {CVyString(dir.filePath("b.dxf")), CVyString(dir.filePath("c.txt")), CVyString(dir.filePath("gone.dxf"))};
  // postEvent takes ownership of the event, so it must be created with new and not touched
  // afterwards.
  QCoreApplication::postEvent(GetVySystemServices()->GetMainWidget(),
                              new CVyCustomEvent(session.Document(), files, CVyCustomEvent::kFurtherFiles));
  // The posted event waits until the session processes events, so a harmless command is run to let
  // it arrive and to catch its messages in the transcript.
  const QString transcript = session.Run({"DUMMYIO"});
  EXPECT_EQ(documents()->GetDocumentCount(), before + 1) << transcript.toStdString();
  EXPECT_EQ(session.Document()->GetFileName().toQString(), dir.filePath("b.dxf"));
  EXPECT_TRUE(transcript.contains("Unsupported file type.")) << transcript.toStdString();
  EXPECT_TRUE(transcript.contains("Cannot open the specified drawing file.")) << transcript.toStdString();
}

TEST_F(OpenCommands, WithFiledialOffOnlyTheFirstDrawingIsChosenInADialog)
{
  app()->SetInt(L"FILEDIA", 1);
  EXPECT_TRUE(CVyCommandDOCINIT::GetDocumentFileDia());
  app()->SetInt(L"FILEDIA", 0);
  EXPECT_FALSE(CVyCommandDOCINIT::GetDocumentFileDia()) << "a document holds a drawing";
  // The answer depends on all open documents, so the mark is taken from each one and given back
  // below for the rest of the session.
  for (int i = 0; i < documents()->GetDocumentCount(); ++i)
    documents()->GetDocument(i)->SetHasDrawing(false);
  EXPECT_TRUE(CVyCommandDOCINIT::GetDocumentFileDia()) << "no document holds a drawing yet";
  for (int i = 0; i < documents()->GetDocumentCount(); ++i)
    documents()->GetDocument(i)->SetHasDrawing(true);
  app()->ResetSetting(L"FILEDIA");
}

namespace
{
// MODEL.dxf with `count` embedded objects of another program in model space.
QString withOleObjects(const QString& source, const QString& target, int count)
{
  QFile in(source);
  in.open(QIODevice::ReadOnly);
  // Latin-1 maps each byte to one character and back, so the parts of the file that are not
  // touched are written out unchanged.
  QString text = QString::fromLatin1(in.readAll());
  QString objects;
  // Each object needs its own handle. Counting up from 7F0 in hexadecimal gives 7F0, 7F1 and 7F2
  // for three objects. The value after 330 names the owner, which has to be the model space record
  // of the source drawing.
  for (int i = 0; i < count; ++i)
    objects += QStringLiteral("  0\nOLE2FRAME\n  5\n%1\n330\n17\n100\nAcDbEntity\n  8\n0\n100\nAcDbOle2Frame\n 70\n2\n")
                 .arg(QString::number(0x7F0 + i, 16).toUpper());
  // The search for ENDSEC starts at the entities section, since earlier sections end with the same
  // words. Inserting before its "  0" line makes the new objects the last entities and keeps the
  // pairs of code and value intact.
  const int entities = text.indexOf(QStringLiteral("ENTITIES\n"));
  text.insert(text.indexOf(QStringLiteral("  0\nENDSEC"), entities), objects);
  QFile out(target);
  out.open(QIODevice::WriteOnly);
  out.write(text.toLatin1());
  return target;
}
} // namespace

TEST_F(OpenCommands, EmbeddedObjectsOfOtherProgramsAreToldWhenFileDialogsAreInEffect)
{
  const QString three = withOleObjects(testDrawing("MODEL.dxf"), dir.filePath("ole.dxf"), 3);
  QStringList shown;
  CVyMessageBox::SetStandIn([&shown](const QString& text, const QString&, int) {
    shown << text;
    return CVyMessageBox::kAnswerOk;
  });
  struct Case
  {
    const char* command;
    QString file;
    int filedia;
    bool warning;
    bool warns;
  };
  // The box appears only when three things meet: the file has such objects, FILEDIA is 1 and
  // OLEWARNING is on. Each case that stays silent lacks exactly one of them.
  const Case cases[] = {
    {"OPEN", three, 1, true, true},         {"OPEN", three, 0, true, false},
    {"OPEN", three, 1, false, false},       {"OPEN", dir.filePath("model.dxf"), 1, true, false},
    {"REPLACEOPEN", three, 1, true, true},  {"REPLACEOPEN", dir.filePath("model.dxf"), 1, true, false},
  };
  for (const Case& c : cases)
  {
    shown.clear();
    app()->SetInt(L"FILEDIA", c.filedia);
    app()->SetBool(L"OLEWARNING", c.warning);
    session.Run({c.command, c.file});
    const QString expected = QStringLiteral("This drawing has unsupported objects.\nWindow OLE objects:3");
    EXPECT_EQ(shown.contains(expected), c.warns) << c.command << " " << c.file.toStdString() << " " << c.filedia
                                                 << ": " << shown.join('|').toStdString();
    EXPECT_EQ(session.Document()->GetFileName().toQString(), c.file) << "the drawing opens all the same";
  }
  app()->ResetSetting(L"FILEDIA");
  app()->ResetSetting(L"OLEWARNING");
}

TEST_F(OpenCommands, SmartOpenTakesTheLastCodePageNamed)
{
  struct Case
  {
    QStringList answers;
    QString codePage;
  };
  // The last valid name wins and is stored in capitals: dos866 followed by ansi_1250 gives
  // ANSI_1250. An unknown name keeps the earlier choice, and a cancelled code page prompt leaves
  // ANSI_1252 while the file is still asked for.
  const Case cases[] = {
    {{"CODEPAGE", "ANSI_1251"}, "ANSI_1251"},
    {{"CODEPAGE", "dos866", "CODEPAGE", "ansi_1250"}, "ANSI_1250"},
    {{"CODEPAGE", "ANSI_1253", "CODEPAGE", "klingon"}, "ANSI_1253"},
    {{"CODEPAGE", "*Cancel*"}, "ANSI_1252"},
  };
  for (const Case& c : cases)
  {
    QStringList lines = QStringList{"SMARTOPEN"} + c.answers;
    lines << dir.filePath("model.dxf");
    const QString transcript = session.Run(lines);
    ASSERT_EQ(session.Document()->GetFileName().toQString(), dir.filePath("model.dxf")) << transcript.toStdString();
    EXPECT_EQ(session.Document()->GetDatabase()->getDWGCODEPAGE().toQString(), c.codePage) << transcript.toStdString();
    EXPECT_EQ(session.Document()->GetDatabase()->getDBMOD(), 0) << "the chosen page is no change of the drawing";
  }
}

TEST_F(OpenCommands, FurtherFilesOfADialogArePostedSorted)
{
  for (const char* name : {"a.dxf", "b.dxf", "c.dxf"})
    QFile::copy(testDrawing("MODEL.dxf"), dir.filePath(name));
  GetVySystemServices()->GetMainWindow()->show();
  // Started before OPEN, because the command does not return while its dialog is open.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, this] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog)
      return;
    timer->stop();
    timer->deleteLater();
    dialog->setDirectory(dir.path());
    // Quoted names select several files at once. They are given as a, c, b so that the order
    // checked below can only come from sorting.
    dialog->selectFile("\"a.dxf\" \"c.dxf\" \"b.dxf\"");
    // QFileDialog::accept is protected, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  timer->start(10);
  const int before = documents()->GetDocumentCount();
  // The first file opens within the command itself and the others follow as a posted event, which
  // gets its turn while DUMMYIO runs.
  session.Run({"OPEN", "DUMMYIO"});
  // Hidden before the ASSERT, so a failure does not leave the window showing for later tests.
  GetVySystemServices()->GetMainWindow()->hide();
  ASSERT_EQ(documents()->GetDocumentCount(), before + 3);
  QStringList opened;
  // New documents are expected at the end of the list, so their index gives the order in which
  // they were opened.
  for (int i = before; i < before + 3; ++i)
    opened << QFileInfo(documents()->GetDocument(i)->GetFileName().toQString()).fileName();
  EXPECT_EQ(opened, QStringList({"a.dxf", "b.dxf", "c.dxf"}));
}
