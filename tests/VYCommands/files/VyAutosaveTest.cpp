/*
 * Tests the automatic save: when it runs, which drawings it copies, how it names the copies and
 * what it reports. The fixture sends copies and command history to temporary folders, and each
 * test then starts a pass by the _AUTOSAVE command, by Update() or by the end of another command.
 * Results are read from the files in those folders, the session's transcript and the "AUTOSAVE"
 * record in the drawing's named data. That record decides whether a drawing is due, so a test
 * usually draws a line before each pass that should write. The saver belongs to the commands
 * module and is shared by the tests, as are the settings, which TearDown resets.
 */
#include "VyFileTestUtils.h"

#include "CVyApplicationServices.h"
#include "CVyAutoSaveInfo.h"
#include "CVyTestUtils.h"
#include "CVyCommandState.h"
#include "CVyDocument.h"
#include "CVyFileData.h"
#include "CVyProfileStore.h"
#include "CVySystemServices.h"
#include "VyCommandsModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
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

const char* kFolderKey = "Files/Automatic Save File Location";
const char* kLogKey = "Files/Log File Location";

// The drawing's "AUTOSAVE" record as the host keeps it: changed (an empty entry) or copied.
void setChanged(CVyDatabase* db, bool changed)
{
  // The assertion leaves only this helper, not the calling test, which goes on with the record
  // unaltered.
  CVyNamedDataEntry* entry = db->GetNamedDataStore().Find(CVyString(CVyDatabase::kAutoSaveEntry));
  ASSERT_NE(entry, nullptr);
  entry->Clear();
  if (changed)
    return;
  // A freshly initialised record stands for a drawing already copied; isChanged() reads it back as
  // unchanged.
  OdSmartPtr<CVyAutoSaveInfo> info(new CVyAutoSaveInfo());
  info->Init();
  entry->Store(OdRxObjectPtr(info.get()));
}

// A missing entry, an empty one and one holding another type all count as changed; only a record
// that says otherwise makes the drawing count as copied.
bool isChanged(CVyDatabase* db)
{
  CVyNamedDataEntry* entry = db->GetNamedDataStore().Find(CVyString(CVyDatabase::kAutoSaveEntry));
  const auto* info = entry && !entry->IsEmpty() ? dynamic_cast<const CVyAutoSaveInfo*>(entry->Get().get()) : nullptr;
  return !info || info->IsChanged();
}

class Autosave : public ::testing::Test
{
protected:
  // The session is a member and already exists when this runs, so its first drawing is created
  // before the folders are redirected.
  void SetUp() override
  {
    profile()->SetValue(kFolderKey, dir.path() + QLatin1Char('/'));
    profile()->SetValue(kLogKey, logs.path());
  }
  void TearDown() override
  {
    profile()->Remove(kLogKey);
    // Turned off here too, because a test that stops early would leave the mode on for the
    // following ones.
    CVyTestUtils::SetATFMode(false);
    for (const wchar_t* name : {L"SAVETIME", L"APPDEBUGFLAGS", L"AUTOSAVEFILE"})
      app()->ResetSetting(name);
    profile()->Remove(kFolderKey);
  }
  // The module's own saver, not a new one for each test, so its timer carries over from test to
  // test.
  CVyAutosave& Saver() { return VyCommandsModule()->m_cmdAutosave; }
  // Asks the session each time, so after NewDocument() it returns the new drawing's database. A
  // test with two drawings has to keep its own pointer to the first.
  CVyDatabase* Db() { return session.Document()->GetDatabase(); }
  // The copy's name for the session's drawing, as the recovery computes it.
  QString Copy(const QString& base, const QString& suffix = QString())
  {
    // The suffix brings its own underscore: title "Plan", process 4711, document 2 and "_RO" give
    // "Plan_4711_2_RO.sv$". The process id and the document number keep copies of equally titled
    // drawings apart.
    return dir.filePath(QStringLiteral("%1_%2_%3%4.sv$")
                          .arg(base)
                          .arg(QCoreApplication::applicationPid())
                          .arg(session.Document()->GetDocNumber())
                          .arg(suffix));
  }
  // Counts every entity of model space, which equals the lines as long as a test draws nothing
  // else.
  int LineCount()
  {
    int count = 0;
    OdDbBlockTableRecordPtr space = Db()->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      ++count;
    return count;
  }
  QString History() const { return logs.filePath("history.txt"); }
  // Declared before the session so that they are destroyed after it: the folders still exist while
  // the session closes.
  QTemporaryDir dir;
  QTemporaryDir logs;
  VyTestSession session;
};

// Leaves an empty file that its owner may only read, so that the saver finds the name taken.
// Opening for writing fails on a file already protected, so such a file must be removed first.
void protect(const QString& path)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
}
} // namespace

TEST_F(Autosave, IntervalFollowsSavetime)
{
  struct Case
  {
    int saveTime;
    unsigned int debugFlags;
    bool active;
    int interval;
  };
  // SAVETIME counts minutes: 5 gives 5 * 60000 = 300000 ms. With the debug flag 0x1000000 it
  // counts seconds, so 2 gives 2000 ms. Zero stops the timer, and the zero between two active
  // cases checks that it starts again.
  const Case cases[] = {{0, 0, false, 0}, {5, 0, true, 300000}, {0, 0, false, 0},
                        {3, 0, true, 180000}, {2, 0x1000000, true, 2000}, {600, 0, true, 36000000}};
  const QTimer* first = nullptr;
  for (const Case& c : cases)
  {
    // Set before SAVETIME, so that the unit is already right when the new time is applied.
    app()->SetInt(L"APPDEBUGFLAGS", static_cast<int>(c.debugFlags));
    ASSERT_TRUE(app()->SetInt(L"SAVETIME", c.saveTime));
    EXPECT_EQ(Saver().GetEffectiveIntervalInMSec(), c.interval) << c.saveTime;
    ASSERT_NE(Saver().Timer(), nullptr);
    if (!first)
      first = Saver().Timer();
    EXPECT_EQ(Saver().Timer(), first) << "the timer is adjusted, not replaced";
    EXPECT_EQ(Saver().Timer()->isActive(), c.active) << c.saveTime;
    if (c.active)
      EXPECT_EQ(Saver().Timer()->interval(), c.interval) << c.saveTime;
  }
  // The accepted range is 0 to 600, and a refused value leaves the last good one, 600, in place.
  EXPECT_FALSE(app()->SetInt(L"SAVETIME", -1));
  EXPECT_FALSE(app()->SetInt(L"SAVETIME", 601));
  EXPECT_EQ(app()->GetInt(L"SAVETIME"), 600);
}

TEST_F(Autosave, SettingTheSameValueRestartsTheCountdown)
{
  // Seconds, so that the timer's slack stays well below the wait.
  app()->SetInt(L"APPDEBUGFLAGS", 0x1000000);
  ASSERT_TRUE(app()->SetInt(L"SAVETIME", 1));
  QThread::msleep(400);
  // After 400 of 1000 ms about 600 remain. A restart brings the rest back to nearly 1000, so the
  // limits 800 and 850 separate the two states with room for timer slack.
  ASSERT_LT(Saver().Timer()->remainingTime(), 800);
  ASSERT_TRUE(app()->SetInt(L"SAVETIME", 1));
  EXPECT_GT(Saver().Timer()->remainingTime(), 850);
}

TEST_F(Autosave, CopiesAChangedDrawingUnderItsAutomaticName)
{
  DrawLine(session);
  const QString transcript = session.Run({"_AUTOSAVE"});
  EXPECT_EQ(LastResult(L"_AUTOSAVE"), 5100);
  const QString copy = Copy(session.Document()->GetTitle().toQString());
  ASSERT_TRUE(QFile::exists(copy)) << transcript.toStdString();
  EXPECT_TRUE(transcript.contains("Automatic save to " + QDir::toNativeSeparators(copy))) << transcript.toStdString();
  EXPECT_EQ(app()->GetString(L"AUTOSAVEFILE").toQString(), copy);
  EXPECT_NE(Db()->getDBMOD(), 0) << "a copy is no save of the drawing";
  EXPECT_TRUE(Db()->GetFileData()->GetFullPath().isEmpty());
  // "skip" means the check gave no verdict and is passed over; any other text that is not empty is
  // a failure.
  const QString verdict = OutsideCheck(copy);
  if (verdict != "skip")
    EXPECT_TRUE(verdict.isEmpty()) << verdict.toStdString();
  CVyString error;
  CVyDatabasePtr read = CVyDatabase::LoadFile(CVyString(copy), nullptr, CVyString(), &error);
  ASSERT_TRUE(read.get()) << error.toQString().toStdString();

  // Nothing changed since: nothing written, nothing printed.
  QFile::remove(copy);
  EXPECT_FALSE(session.Run({"_AUTOSAVE"}).contains("Automatic save"));
  EXPECT_FALSE(QFile::exists(copy));
  EXPECT_EQ(LastResult(L"_AUTOSAVE"), 5100);
}

TEST_F(Autosave, SkipsDrawingsThatNeedNoCopy)
{
  // Unmodified drawing: changed after load, but nothing unsaved.
  setChanged(Db(), true);
  // With the modified flag at zero the drawing is skipped although its record says changed, and a
  // pass with nothing to copy leaves the history unwritten too.
  Db()->setDBMOD(0);
  session.Run({"_AUTOSAVE"});
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_FALSE(QFile::exists(History()));

  DrawLine(session);
  Db()->GetFileData()->SetCloud(true);
  // The search is case-sensitive: it finds the failure messages with "autosave file" but not the
  // echoed "_AUTOSAVE". A successful copy would be caught by the folder check at the end.
  EXPECT_FALSE(session.Run({"_AUTOSAVE"}).contains("autosave"));
  // Each pass leaves just one reason to skip: first the cloud flag, then, with that cleared, a
  // record that says already copied.
  Db()->GetFileData()->SetCloud(false);
  setChanged(Db(), false);
  EXPECT_FALSE(session.Run({"_AUTOSAVE"}).contains("autosave"));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Autosave, NamesReadOnlyDrawingsAndProtectedFiles)
{
  const QString base = session.Document()->GetTitle().toQString();
  Db()->GetFileData()->SetReadOnly(true);
  DrawLine(session);
  session.Run({"_AUTOSAVE"});
  EXPECT_TRUE(QFile::exists(Copy(base, "_RO")));
  Db()->GetFileData()->SetReadOnly(false);

  // Write-protected files of the name: the counter goes after the extension, never cumulative.
  const QString first = Copy(base);
  protect(first);
  // An unchanged drawing is skipped, so each further pass needs a new line; the second argument
  // sets it apart from the earlier ones.
  DrawLine(session, 20);
  session.Run({"_AUTOSAVE"});
  EXPECT_TRUE(QFile::exists(first + "_0"));
  QFile::remove(first + "_0");
  protect(first + "_0");
  DrawLine(session, 30);
  session.Run({"_AUTOSAVE"});
  EXPECT_TRUE(QFile::exists(first + "_1"));
  EXPECT_FALSE(QFile::exists(first + "_0_0"));

  // The counter is bounded.
  for (int n = 1; n < 100; ++n)
  {
    // The earlier pass wrote "_1", and protect() needs a name it can write to. After the loop the
    // plain name and "_0" to "_99" are all blocked.
    QFile::remove(first + QStringLiteral("_%1").arg(n));
    protect(first + QStringLiteral("_%1").arg(n));
  }
  DrawLine(session, 40);
  const QString transcript = session.Run({"_AUTOSAVE"});
  EXPECT_TRUE(transcript.contains("Cannot create autosave file.\n") || transcript.contains("Cannot create autosave file."))
    << transcript.toStdString();
  EXPECT_TRUE(transcript.contains("Cannot write autosave file.")) << transcript.toStdString();
  EXPECT_FALSE(QFile::exists(first + "_100"));
}

TEST_F(Autosave, MissingFolderIsReportedAndTheNextChangeTriesAgain)
{
  profile()->SetValue(kFolderKey, dir.filePath("missing/"));
  DrawLine(session);
  const QString transcript = session.Run({"_AUTOSAVE"});
  EXPECT_TRUE(transcript.contains("Cannot create autosave file. Autosave directory doesn't exist or isn't writable."))
    << transcript.toStdString();
  // A failed attempt still marks the drawing as handled, so later passes stay quiet until the
  // drawing changes again.
  EXPECT_FALSE(isChanged(Db()));
  EXPECT_TRUE(QFile::exists(History())) << "the history is written before the folder is tested";
}

TEST_F(Autosave, BusyDocumentIsCopiedWhenTheNextCommandEnds)
{
  DrawLine(session);
  const QString copy = Copy(session.Document()->GetTitle().toQString());
  CVyCommandState* state = session.Document()->GetCommandState();
  // An open command makes the document busy. The pass started meanwhile writes nothing, and
  // closing the command state alone does not make up for it.
  state->BeginCommand();
  Saver().Update();
  state->EndCommand();
  EXPECT_FALSE(QFile::exists(copy));

  // Ending a save command does not start the pass.
  setChanged(Db(), true);
  odedEditor()->fireCommandEnded(L"_qsave");
  // Delivers queued events, so a pass that was merely postponed would have run before the check.
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(QFile::exists(copy));

  DrawLine(session, 50);
  EXPECT_TRUE(QFile::exists(copy));
}

TEST_F(Autosave, CopyLeavesUndoAndRedoAsTheyWere)
{
  DrawLine(session, 10);
  DrawLine(session, 20);
  session.Run({"_AUTOSAVE"});
  // If the automatic save left an undo step of its own, this would take back that step and two
  // lines would remain.
  session.Run({"U"});
  EXPECT_EQ(LineCount(), 1) << "undo takes back the user's last command";

  // Runs between undo and redo on purpose: a pass that recorded a change of its own would discard
  // the redo list, and REDO would bring nothing back.
  session.Run({"_AUTOSAVE"});
  session.Run({"REDO"});
  EXPECT_EQ(LineCount(), 2) << "the copy kept the redo list";
  session.Run({"U"});
  session.Run({"U"});
  EXPECT_EQ(LineCount(), 0);
}

TEST_F(Autosave, TheCommandHistoryIsWrittenWithEachCopy)
{
  DrawLine(session);
  session.Run({"_AUTOSAVE"});
  QFile file(History());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  // At least the title line, _LINE and _AUTOSAVE. Empty parts are skipped so that a final line
  // break does not count as the last line.
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines.front(), "# " + session.Document()->GetTitle().toQString());
  EXPECT_TRUE(lines.contains("_LINE")) << lines.join('|').toStdString();
  EXPECT_EQ(lines.back(), "_AUTOSAVE") << "one line per command, the latest last";
}

TEST_F(Autosave, EditingSessionsAreRefusedWithOneLineUntilTheNextWrite)
{
  // Kept because session.Document() returns the new drawing after NewDocument().
  CVyDocument* first = session.Document();
  DrawLine(session);
  first->GetCommandState()->SetReferenceEditing(true);
  session.Host().NewDocument();
  CVyDocument* second = session.Document();
  DrawLine(session);
  second->GetCommandState()->SetBlockEditing(true);

  // One pass goes through both drawings. The first one's refusal is printed and silences the
  // second's, although neither is copied.
  const QString both = session.Run({"_AUTOSAVE"});
  EXPECT_EQ(both.count("Automatic save not allowed during reference editing "), 1) << both.toStdString();
  EXPECT_FALSE(both.contains("during block editing")) << "one refusal line between two writes";
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(isChanged(first->GetDatabase())) << "a refused drawing is tried again";

  first->GetCommandState()->SetReferenceEditing(false);
  // The first drawing is now written, which lifts the silence within the same pass, so the second
  // one's refusal appears right after it.
  const QString after = session.Run({"_AUTOSAVE"});
  EXPECT_TRUE(after.contains("Automatic save to")) << after.toStdString();
  EXPECT_TRUE(after.contains("Automatic save not allowed during block editing ")) << "a write allows the next line";
  second->GetCommandState()->SetBlockEditing(false);

  // Block editing is over and the first drawing has been copied, so only this state can hold back
  // the second drawing, which the new line makes due.
  second->GetCommandState()->SetNoSaveState(1, true);
  DrawLine(session, 30);
  const QString noSave = session.Run({"_AUTOSAVE"});
  EXPECT_FALSE(noSave.contains("Automatic save to")) << noSave.toStdString();
  second->GetCommandState()->SetNoSaveState(1, false);
}

TEST_F(Autosave, AutomatedTestModeWritesNothing)
{
  DrawLine(session);
  CVyTestUtils::SetATFMode(true);
  // Both ways into the saver are tried, the command and the direct call; neither may write a copy
  // or the history.
  session.Run({"_AUTOSAVE"});
  Saver().Update();
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_FALSE(QFile::exists(History()));
  CVyTestUtils::SetATFMode(false);
  EXPECT_TRUE(isChanged(Db())) << "the drawing still waits for its copy";
}
