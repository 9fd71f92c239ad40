// The clipboard copy service: copies written on its worker and published on the clipboard,
// the paste cache, and the temporary drawings deleted once the clipboard moves on.
#include "CVyQueuedCommandLine.h"
#include "CVySystemServices.h"
#include "CVyTARVOQTGate.h"
#include "ClipboardListener.h"
#include "OdDbDatabase.h"
#include "OdError.h"
#include "VyClipboardUtils.h"
#include "VyClipboardUtilsInitializer.h"
#include "VyMimeInner.h"
#include "CVyRenderThreadBase.h"
#include "VyEmptyLocals.h"
#include "VyWorkers.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Drives the clipboard copy service from the main thread and watches three things: the
// application's clipboard, the temporary drawing files and the paste cache. Most cases skip the
// worker and hand the service a finished result made by the fixture, so that publication can be
// tested without a database that can write. Publication and file removal may need the event loop,
// so the tests pump events, either until a condition holds (at most 10 s) or for a few fixed
// rounds. The clipboard and the worker pool are shared by the whole process, so a test has to
// leave both usable for the next one.
bool pumpUntil(const std::function<bool()>& condition)
{
  QElapsedTimer timer;
  timer.start();
  while (!condition())
  {
    if (timer.elapsed() > 10000)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// Used where there is no condition to wait for, for instance when nothing is expected to change.
// Five rounds let events that post further events finish. Deferred deletes are sent explicitly
// because processEvents may leave them pending.
void settle()
{
  for (int i = 0; i < 5; ++i)
  {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

QClipboard* clipboard()
{
  return QGuiApplication::clipboard();
}

// An empty name is what the tests take to mean that no copy is on the clipboard.
CVyString clipboardRecordFile()
{
  return CVyMimeInner::RecordFileName(clipboard()->mimeData(QClipboard::Clipboard));
}

// Whether the database's writer can write drawings in this build.
bool writerAvailable()
{
  // Tries a real write of an empty drawing and takes an OdError as the answer no. The two tests
  // that depend on it skip on opposite answers, so one of them runs in either kind of build.
  OdDbDatabasePtr db = new OdDbDatabase();
  const QString path = GetVySystemServices()->GetTempFolder().ToQString() + QStringLiteral("probe.dwg");
  try
  {
    db->writeFile(CVyString(path));
  }
  catch (const OdError&)
  {
    return false;
  }
  QFile::remove(path);
  return true;
}

// Gives each test a new service, an empty clipboard and a command line whose messages can be read
// back.
class ClipboardService : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The clipboard is cleared and its events are drained before the service exists, so that this
    // change is not delivered to the new service.
    clipboard()->clear();
    settle();
    CVyCommandLine::SetCurrent(&line);
    service = std::make_unique<CVyClipboardUtils>();
  }
  void TearDown() override
  {
    // The service goes first and so does not see the clearing that follows. The current command
    // line is reset last, because it points to a member of this fixture and would dangle after the
    // test.
    service.reset();
    clipboard()->clear();
    settle();
    CVyCommandLine::SetCurrent(nullptr);
  }

  // The fractional picture size and the base point are read back from the clipboard in the worker
  // test, which expects 64 x 32 pixels and y = 20.
  VyClipboardUtils::Data request(OdDbDatabasePtr db, bool documentDatabase = false)
  {
    VyClipboardUtils::Data data;
    data.database = db;
    data.isDocumentDatabase = documentDatabase;
    data.basePoint = OdGePoint3d(10, 20, 0);
    data.sourceFileName = L"/drawings/site.dwg";
    data.imageWidth = 64.4;
    data.imageHeight = 31.6;
    return data;
  }

  // A finished copy as a task hands it over: a real temporary file and its clipboard data.
  VyClipboardUtils::Result madeResult(OdDbDatabasePtr db = OdDbDatabasePtr())
  {
    QTemporaryFile file(GetVySystemServices()->GetTempFolder().ToQString() + QStringLiteral("XXXXXX.dwg"));
    EXPECT_TRUE(file.open());
    // The file has to outlive this local object: whether the service later keeps or deletes it is
    // what the tests check.
    file.setAutoRemove(false);
    file.write("AC1032 drawing");
    file.close();
    auto* mime = new QMimeData;
    mime->setData(CVyMimeInner::kClipRecordFormat,
                  CVyMimeInner::ClipRecord(CVyString(file.fileName()), CVyString(), OdGePoint3d()).toByteArray());
    VyClipboardUtils::Result result(mime, CVyString(file.fileName()), db);
    // Stamps the result with the number of foreign clipboard changes so far. If that number has
    // moved on when the result is handed in, the copy is out of date and is dropped.
    result.clipboardChanges = service->ForeignChanges();
    return result;
  }

  // Declared before the service and therefore destroyed after it.
  CVyQueuedCommandLine line;
  std::unique_ptr<CVyClipboardUtils> service;
};
}  // namespace

TEST_F(ClipboardService, OnlyTheNewestOfTwoPendingResultsIsPublished)
{
  VyClipboardUtils::Result first = madeResult();
  VyClipboardUtils::Result second = madeResult();
  // No events are pumped between the two calls, so the first result is still pending when the
  // second replaces it. Its file was never published and is deleted at once with it.
  service->SetResult(first);
  service->SetResult(second);
  settle();
  EXPECT_EQ(second.fileName, clipboardRecordFile());
  EXPECT_FALSE(QFileInfo::exists(first.fileName.ToQString()));
  EXPECT_TRUE(QFileInfo::exists(second.fileName.ToQString()));

  // Anything else on the clipboard: the listener removes the published file.
  clipboard()->setText(QStringLiteral("from another program"));
  ASSERT_TRUE(pumpUntil([&] { return !QFileInfo::exists(second.fileName.ToQString()); }));
}

TEST_F(ClipboardService, StopPublishesWhatIsPending)
{
  VyClipboardUtils::Result pending = madeResult();
  service->SetResult(pending);
  // Events have not been pumped since SetResult, so the publication seen below must come from Stop
  // itself. Stop leaves IsProcessing true; OnDelete is what ends it.
  service->Stop();
  EXPECT_EQ(pending.fileName, clipboardRecordFile());
  EXPECT_TRUE(service->IsProcessing());
  service->OnDelete();
  EXPECT_FALSE(service->IsProcessing());
}

TEST_F(ClipboardService, ALateCopyDoesNotOverwriteNewerClipboardContent)
{
  // Stamped before the text is set, so the count in this result is one change behind when it is
  // handed in. The result is then dropped, its file is deleted and the user is told.
  VyClipboardUtils::Result late = madeResult();
  clipboard()->setText(QStringLiteral("copied meanwhile"));
  settle();
  service->SetResult(late);
  settle();
  EXPECT_EQ(QStringLiteral("copied meanwhile"), clipboard()->text());
  EXPECT_FALSE(QFileInfo::exists(late.fileName.ToQString()));
  ASSERT_FALSE(line.Messages().isEmpty());
  EXPECT_TRUE(line.Messages().last().contains("not replaced"));

  // The service's own publications do not count as newer content.
  VyClipboardUtils::Result a = madeResult();
  service->SetResult(a);
  settle();
  VyClipboardUtils::Result b = madeResult();
  service->SetResult(b);
  settle();
  EXPECT_EQ(b.fileName, clipboardRecordFile());
}

TEST_F(ClipboardService, PasteCacheHoldsOnlyAPublishedCopyOfAPrivateDatabase)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  // With the pool paused the queued copy cannot run, which leaves the entry in its provisional
  // state and lets the test do the task's steps by hand.
  CVyClipboardUtils::s_pClipboardWorkers->pause(IVyWorkerThreads::CtlJoin);
  service->CreateCopy(request(db), false);
  const QString provisional = service->GetCachedFilename().ToQString();
  const QString folder = GetVySystemServices()->GetTempFolder().ToQString();
  // The provisional name is six letters from A to Y in the temporary folder.
  EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(folder) + "[A-Y]{6}\\.dwg$").match(provisional).hasMatch())
    << provisional.toStdString();
  // The entry has a name already, but its database is withheld until a copy is published; a paste
  // at this point must not use it.
  EXPECT_TRUE(service->GetCachedDatabase().isNull());

  // The task names its file in the entry, then the publication makes the entry available.
  VyClipboardUtils::Result result = madeResult(db);
  // Replaces the provisional name with the file really written, so that the record published next
  // matches the entry.
  service->UpdateCache(result);
  EXPECT_EQ(result.fileName, service->GetCachedFilename());
  service->SetResult(result);
  settle();
  EXPECT_EQ(db.get(), service->GetCachedDatabase().get());

  // The same record again keeps the entry; a touched file clears it.
  auto* same = new QMimeData;
  same->setData(CVyMimeInner::kClipRecordFormat, clipboard()->mimeData()->data(CVyMimeInner::kClipRecordFormat));
  clipboard()->setMimeData(same);
  settle();
  EXPECT_EQ(db.get(), service->GetCachedDatabase().get());
  QFile file(result.fileName.ToQString());
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // A time 60 seconds ahead differs from the stored one even where file times are coarse. The
  // record still matches, so the changed time alone must clear the entry.
  file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
  file.close();
  auto* again = new QMimeData;
  // The old data is read before setMimeData replaces it, since the clipboard then deletes the
  // object.
  again->setData(CVyMimeInner::kClipRecordFormat, same->data(CVyMimeInner::kClipRecordFormat));
  clipboard()->setMimeData(again);
  settle();
  EXPECT_TRUE(service->GetCachedDatabase().isNull());
  EXPECT_TRUE(service->GetCachedFilename().isEmpty());
  // Lets the queued copy go ahead before the fixture destroys the service.
  CVyClipboardUtils::s_pClipboardWorkers->resume();
}

// With the document flag set, CreateCopy does not even enter the provisional name that the
// previous test sees, so a paste has to read the file.
TEST_F(ClipboardService, ACopyOfTheDocumentDatabaseStaysOutOfTheCache)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  CVyClipboardUtils::s_pClipboardWorkers->pause(IVyWorkerThreads::CtlJoin);
  service->CreateCopy(request(db, true), false);
  EXPECT_TRUE(service->GetCachedFilename().isEmpty());
  EXPECT_TRUE(service->GetCachedDatabase().isNull());
  CVyClipboardUtils::s_pClipboardWorkers->resume();
}

TEST_F(ClipboardService, CopyWrittenOnTheWorkerIsPublishedWithRecordFileAndPicture)
{
  if (!writerAvailable())
    GTEST_SKIP() << "the database cannot write drawing files in this build";
  OdDbDatabasePtr db = new OdDbDatabase();
  service->CreateCopy(request(db), false);
  service->Wait();
  // Wait covers the worker's part only; the publication may still need the main thread's event
  // loop.
  ASSERT_TRUE(pumpUntil([&] { return !clipboardRecordFile().isEmpty(); }));
  const QMimeData* mime = clipboard()->mimeData();
  const CVyString file = clipboardRecordFile();
  EXPECT_EQ(file, service->GetCachedFilename());
  EXPECT_EQ(db.get(), service->GetCachedDatabase().get());
  QFile written(file.ToQString());
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // The clipboard carries the whole drawing as bytes besides the record that names the file, and
  // the two must agree.
  EXPECT_EQ(written.readAll(), mime->data(CVyMimeInner::kDrawingFileFormat));
  CVyMimeInner::ClipRecordFields fields;
  ASSERT_TRUE(CVyMimeInner::ReadClipRecord(mime->data(CVyMimeInner::kClipRecordFormat), fields));
  EXPECT_EQ(CVyString(L"/drawings/site.dwg"), fields.sourceFileName);
  EXPECT_EQ(20.0, fields.basePoint.y);
  // The size is rounded to the nearest pixel: 64.4 gives 64 and 31.6 gives 32, where cutting off
  // the fraction would give 31.
  EXPECT_EQ(QSize(64, 32), qvariant_cast<QImage>(mime->imageData()).size());

  clipboard()->setText(QStringLiteral("text"));
  ASSERT_TRUE(pumpUntil([&] { return !QFileInfo::exists(file.ToQString()); }));
  EXPECT_TRUE(service->GetCachedDatabase().isNull());
}

TEST_F(ClipboardService, AFailedWriteIsReportedOnTheCommandLineAndLeavesTheClipboard)
{
  if (writerAvailable())
    GTEST_SKIP() << "needs a database that refuses to write";
  // Known content, to show that a failed copy does not touch the clipboard.
  clipboard()->setText(QStringLiteral("before"));
  settle();
  OdDbDatabasePtr db = new OdDbDatabase();
  service->CreateCopy(request(db), false);
  service->Wait();
  ASSERT_TRUE(pumpUntil([&] { return !line.Messages().isEmpty(); }));
  EXPECT_EQ(QStringLiteral("Can't write to temp file"), line.Messages().last());
  EXPECT_EQ(QStringLiteral("before"), clipboard()->text());

  line.ClearTranscript();
  // With true as the second argument the failure is already reported when CreateCopy returns,
  // without pumping. The transcript was cleared so that the earlier message cannot pass for this
  // one.
  service->CreateCopy(request(db), true);
  ASSERT_FALSE(line.Messages().isEmpty());
  EXPECT_EQ(QStringLiteral("Can't write to temp file"), line.Messages().last());
}

TEST(ClipboardListenerTest, AtQuitTheClipboardIsClearedAndTheFileRemoved)
{
  QTemporaryFile file(GetVySystemServices()->GetTempFolder().ToQString() + QStringLiteral("XXXXXX.dwg"));
  ASSERT_TRUE(file.open());
  file.setAutoRemove(false);
  const CVyString name(file.fileName());
  file.close();
  auto* mime = new QMimeData;
  mime->setData(CVyMimeInner::kClipRecordFormat, CVyMimeInner::ClipRecord(name, CVyString(), OdGePoint3d()).toByteArray());
  clipboard()->setMimeData(mime);
  auto* listener = new CClipboardListener(name);
  // The file is removed at quit, so a record left on the clipboard would name a drawing that no
  // longer exists. Both have to go together.
  listener->OnAppClose();
  ASSERT_TRUE(pumpUntil([&] { return !QFileInfo::exists(name.ToQString()); }));
  EXPECT_TRUE(clipboardRecordFile().isEmpty());
}

TEST(ClipboardInitializer, MakesOneServiceUnlessTheGateSaysNo)
{
  CVyClipboardUtilsInitializer initializer;
  initializer.DocumentCreated(nullptr);
  CVyClipboardUtils* first = CVyClipboardUtils::Get();
  ASSERT_NE(nullptr, first);
  EXPECT_TRUE(first->IsProcessing());
  // One worker means that copies are written one after another.
  EXPECT_EQ(1, CVyClipboardUtils::s_pClipboardWorkers->workerCount());
  // A second document must not replace the service, or copies pending in the first would be lost
  // to it.
  initializer.DocumentCreated(nullptr);
  EXPECT_EQ(first, CVyClipboardUtils::Get());
  initializer.Uninit();
  EXPECT_EQ(nullptr, CVyClipboardUtils::Get());
  EXPECT_EQ(nullptr, CVyClipboardUtils::s_pClipboardWorkers);

  struct Gate : CVyTARVOQTGate
  {
    bool SuppressServices() const override { return true; }
    bool SuppressInlineTasks() const override { return false; }
  } gate;
  SetVyTARVOQTGate(&gate);
  initializer.Init();
  EXPECT_EQ(nullptr, CVyClipboardUtils::Get());
  // The gate is a local object, so the global pointer has to be reset before the test returns.
  SetVyTARVOQTGate(nullptr);
}
