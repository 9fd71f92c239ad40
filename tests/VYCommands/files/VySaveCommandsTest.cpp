/*
 * Runs the SAVE, SAVEAS, SAVEALL and EXPORTDXF commands with scripted replies and checks the
 * transcript, the files on disk and whether the drawing still counts as modified. Each test works
 * in its own temporary folder and draws a line before saving, so that there is a change to write.
 * The replies are consumed in order by whatever prompts appear, so a prompt more or less shifts
 * all later replies. Settings and profile values live in shared services outside the session and
 * are reset after each test.
 */
#include "VyFileTestUtils.h"

#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyFileData.h"
#include "CVyProfileStore.h"
#include "CVySystemServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace VyFileTestUtils;

namespace
{
CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

CVyProfileStore* profile()
{
  return GetVySystemServices()->GetProfileStore();
}

class SaveCommands : public ::testing::Test
{
protected:
  // GoogleTest calls this even after a failed ASSERT or a skip, so a setting changed by one test
  // cannot leak into the next one.
  void TearDown() override
  {
    for (const wchar_t* name : {L"ISAVEBAK", L"SAVEFILTERINDEX", L"FILEDIA"})
      app()->ResetSetting(name);
    profile()->Remove("Preserve original file format");
    profile()->Remove("Files/Drawing Files Location");
  }
  // Follows the session's current document, so after NewDocument it gives a different database. A
  // test that works with two drawings has to keep the document pointers itself.
  CVyDatabase* Db() { return session.Document()->GetDatabase(); }
  // Declared before the session and therefore destroyed after it: the folder still exists while
  // the session shuts down.
  QTemporaryDir dir;
  VyTestSession session;
};
} // namespace

TEST_F(SaveCommands, SaveOfANewDrawingAsksForANameThenSavesInPlace)
{
  DrawLine(session);
  // The name is typed without a suffix, and the new drawing is expected to become plan.dxf.
  const QString transcript = session.Run({"SAVE", dir.filePath("plan")});
  EXPECT_TRUE(transcript.contains("Save drawing as <")) << transcript.toStdString();
  const QString path = dir.filePath("plan.dxf");
  ASSERT_TRUE(QFile::exists(path)) << transcript.toStdString();
  EXPECT_EQ(Db()->getDBMOD(), 0);
  EXPECT_EQ(session.Document()->GetTitle(), L"plan.dxf");
  const QString verdict = OutsideCheck(path);
  // "skip" means there is no verdict to judge. Otherwise an empty verdict is a pass and any text
  // describes the failure.
  if (verdict != "skip")
    EXPECT_TRUE(verdict.isEmpty()) << verdict.toStdString();

  DrawLine(session, 20);
  // Without this guard a SAVE that does nothing would also meet the zero DBMOD check below.
  ASSERT_NE(Db()->getDBMOD(), 0);
  const QString again = session.Run({"SAVE"});
  EXPECT_FALSE(again.contains("Save drawing as")) << again.toStdString();
  EXPECT_EQ(Db()->getDBMOD(), 0);
  // Read back from disk rather than from memory: the two DrawLine calls must give two entities in
  // model space.
  CVyDatabasePtr read = CVyDatabase::LoadFile(CVyString(path));
  ASSERT_TRUE(read);
  OdDbBlockTableRecordPtr space = read->getModelSpaceId().safeOpenObject();
  EXPECT_EQ(space->entityIds().size(), 2u);
}

TEST_F(SaveCommands, SaveAsPicksTheFormatByTheTypedSuffixAndAsksBeforeReplacing)
{
  DrawLine(session);
  session.Run({"SAVEAS", dir.filePath("plan.dwg")});
  ASSERT_TRUE(QFile::exists(dir.filePath("plan.dwg")));
  EXPECT_EQ(Db()->GetFileData()->GetFileType(), CVyFileData::kDrawing);
  EXPECT_EQ(LastResult(L"_SAVEAS"), 5100);

  // SAVE of a drawing whose type is not the default DXF goes through Save As.
  DrawLine(session, 20);
  // The second line is so far only in memory, so the file on disk still holds one line and these
  // bytes show whether it is written.
  const QByteArray before = Contents(dir.filePath("plan.dwg"));
  // The replies are a taken name, a refusal to replace it, and then another name at the repeated
  // prompt, whose suffix turns the drawing into a template.
  const QString transcript = session.Run({"SAVE", dir.filePath("plan.dwg"), "No", dir.filePath("other.dwt")});
  EXPECT_TRUE(transcript.contains("plan.dwg already exists. Replace it? [Yes/No] <No>")) << transcript.toStdString();
  EXPECT_EQ(Contents(dir.filePath("plan.dwg")), before) << "No keeps the file";
  EXPECT_TRUE(QFile::exists(dir.filePath("other.dwt")));
  EXPECT_EQ(Db()->GetFileData()->GetFileType(), CVyFileData::kTemplate);

  session.Run({"SAVEAS", dir.filePath("plan.dwg"), "Yes"});
  EXPECT_NE(Contents(dir.filePath("plan.dwg")), before);
  // ".v2" is no known suffix and stays part of the name. The drawing was last saved as plan.dwg,
  // so ".dwg" is appended.
  session.Run({"SAVEAS", dir.filePath("notes.v2")});
  EXPECT_TRUE(QFile::exists(dir.filePath("notes.v2.dwg"))) << "an unknown suffix gets the format's extension";
}

TEST_F(SaveCommands, SaveOfAnOlderDxfFollowsPreserveOriginalFormat)
{
  const QString source = QStringLiteral(VY_SHARED_DIR) + "/testdata/dxf/Minimal_DXF_AC1021.dxf";
  if (!QFile::exists(source))
    GTEST_SKIP() << "the test drawings are missing";
  struct Case
  {
    bool preserve;
    const char* line; // "" when none
    const char* header;
  };
  // Without the preserve setting SAVE upgrades the file and says so. With it the old version stays
  // and no format line appears.
  const Case cases[] = {{false, "Drawing saved in 2018 format.", "AC1032"}, {true, "", "AC1021"}};
  for (const Case& c : cases)
  {
    // The flag becomes 0 or 1, giving old0.dxf and old1.dxf. QFile::copy does not overwrite, so
    // the two cases need different names.
    const QString path = dir.filePath(QStringLiteral("old%1.dxf").arg(c.preserve));
    ASSERT_TRUE(QFile::copy(source, path));
    // QFile::copy carries over the permissions of the source, and a read-only test drawing would
    // otherwise give a copy that SAVE cannot write.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    profile()->SetValue("Preserve original file format", c.preserve);
    Open(session, path);
    DrawLine(session);
    const QString transcript = session.Run({"SAVE"});
    EXPECT_FALSE(transcript.contains("Save drawing as")) << transcript.toStdString();
    EXPECT_EQ(transcript.contains("Drawing saved in"), *c.line != 0) << transcript.toStdString();
    if (*c.line)
      EXPECT_TRUE(transcript.contains(c.line)) << transcript.toStdString();
    // In a DXF header the variable name is followed by the group code line and then the value, so
    // this matches the version actually written.
    EXPECT_TRUE(Contents(path).contains(QByteArray("$ACADVER\n  1\n") + c.header)) << c.preserve;
    const QString verdict = OutsideCheck(path);
    if (verdict != "skip")
      EXPECT_TRUE(verdict.isEmpty()) << verdict.toStdString();
  }
}

TEST_F(SaveCommands, BackupsFollowIsavebakExceptInSaveAll)
{
  struct Case
  {
    const char* command;
    bool isavebak;
    bool backup;
  };
  // The last case is the exception: SAVEALL leaves a backup although ISAVEBAK is off.
  const Case cases[] = {{"SAVE", true, true}, {"SAVE", false, false}, {"SAVEALL", false, true}};
  int n = 0;
  for (const Case& c : cases)
  {
    VyTestSession own;
    // A separate name per case, so that a backup left by one case is not found by the next.
    const QString path = dir.filePath(QStringLiteral("b%1.dxf").arg(n++));
    DrawLine(own);
    // The file does not exist before this save. The backup being tested belongs to the second
    // save, after ISAVEBAK has been set.
    own.Run({"SAVEAS", path});
    app()->SetBool(L"ISAVEBAK", c.isavebak);
    DrawLine(own, 20);
    own.Run({c.command});
    EXPECT_EQ(QFile::exists(CVyDatabase::BackupName(CVyString(path)).toQString()), c.backup) << c.command;
    EXPECT_EQ(own.Document()->GetDatabase()->getDBMOD(), 0) << c.command;
  }
}

TEST_F(SaveCommands, ReadOnlyDrawingIsNotWrittenBySaveOrSaveAll)
{
  const QString path = dir.filePath("shared.dxf");
  DrawLine(session);
  session.Run({"SAVEAS", path});
  const QByteArray saved = Contents(path);
  // Only the flag in the drawing's file data is set. The file itself stays writable, so the
  // refusal has to come from the commands.
  Db()->GetFileData()->SetReadOnly(true);
  DrawLine(session, 20);
  const QString transcript = session.Run({"SAVE", "SAVEALL"});
  // One message from each of the two commands. The drawing must also stay modified, as its second
  // line was not saved.
  EXPECT_EQ(transcript.count("Drawing file is write protected"), 2) << transcript.toStdString();
  EXPECT_EQ(Contents(path), saved);
  EXPECT_NE(Db()->getDBMOD(), 0);
}

TEST_F(SaveCommands, AVanishedFileLeadsToSaveAsInTheProfileFolder)
{
  QDir(dir.path()).mkdir("gone");
  QDir(dir.path()).mkdir("kept");
  const QString path = dir.filePath("gone/plan.dxf");
  DrawLine(session);
  session.Run({"SAVEAS", path});
  ASSERT_TRUE(QDir(dir.filePath("gone")).removeRecursively());
  profile()->SetValue("Files/Drawing Files Location", dir.filePath("kept"));
  DrawLine(session, 20);
  // The empty reply accepts the name offered in angle brackets: the old file name, plan.dxf, in
  // the folder taken from the profile.
  const QString transcript = session.Run({"SAVE", ""});
  EXPECT_TRUE(transcript.contains("plan.dxf is not valid anymore.")) << transcript.toStdString();
  EXPECT_TRUE(transcript.contains("Save drawing as <" + dir.filePath("kept/plan.dxf"))) << transcript.toStdString();
  EXPECT_TRUE(QFile::exists(dir.filePath("kept/plan.dxf")));
  EXPECT_EQ(Db()->getDBMOD(), 0);
}

TEST_F(SaveCommands, SaveAllStopsAtACancelledSaveAs)
{
  // Kept here because session.Document() gives the other drawing once NewDocument has run.
  CVyDocument* unnamed = session.Document();
  DrawLine(session);
  const QString path = dir.filePath("named.dxf");
  session.Host().NewDocument();
  DrawLine(session);
  session.Run({"SAVEAS", path});
  CVyDocument* named = session.Document();
  DrawLine(session, 30);

  // The unnamed drawing comes first and needs a name. Cancelling there must end the whole command
  // before the named drawing is reached.
  const QString transcript = session.Run({"SAVEALL", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Save drawing as")) << transcript.toStdString();
  EXPECT_EQ(LastResult(L"_SAVEALL"), -5002);
  EXPECT_NE(unnamed->GetDatabase()->getDBMOD(), 0);
  EXPECT_NE(named->GetDatabase()->getDBMOD(), 0) << "the next drawing stays unsaved";

  // One reply is enough for two modified drawings, as the second already has a file.
  session.Run({"SAVEALL", dir.filePath("first")});
  EXPECT_EQ(LastResult(L"_SAVEALL"), 5100);
  EXPECT_EQ(unnamed->GetDatabase()->getDBMOD(), 0);
  EXPECT_EQ(named->GetDatabase()->getDBMOD(), 0);
  EXPECT_TRUE(QFile::exists(dir.filePath("first.dxf")));
}

TEST_F(SaveCommands, ExportDxfWritesACopyAndLeavesTheDrawingModified)
{
  DrawLine(session);
  // EXPORTDXF does not take ".dwg" as a choice of format. It appends its own suffix, giving
  // copy.dwg.dxf.
  const QString transcript = session.Run({"EXPORTDXF", dir.filePath("copy.dwg")});
  const QString path = dir.filePath("copy.dwg.dxf");
  ASSERT_TRUE(QFile::exists(path)) << transcript.toStdString();
  // The export must not adopt the new file: the drawing stays modified, automatically named and
  // without a file name.
  EXPECT_NE(Db()->getDBMOD(), 0);
  EXPECT_TRUE(Db()->GetFileData()->GetAutoName());
  EXPECT_TRUE(session.Document()->GetFileName().isEmpty());
  const QString verdict = OutsideCheck(path);
  if (verdict != "skip")
    EXPECT_TRUE(verdict.isEmpty()) << verdict.toStdString();
}
