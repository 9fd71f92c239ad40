/*
 * Runs clipboard copies on a worker or inline and publishes the worker's results on the main
 * thread. CreateCopy replaces the cache entry and starts a task; the task gives the entry its file
 * name through UpdateCache, then delivers through SetResult or Published. SetResult queues
 * UpdateResult, which puts the newest result on the clipboard. A count of foreign clipboard
 * changes, noted at the request and compared at publication, tells whether a result is still
 * current. Results and cache have a lock each.
 */
#include "VyClipboardUtils.h"

#include "CVyDrawingBitmapDevice.h"
#include "CVyRenderThreadBase.h"
#include "CVySystemServices.h"
#include "ClipboardListener.h"
#include "OdDbDatabase.h"
#include "VyEmptyLocals.h"
#include "VyMimeInner.h"
#include "VyStatusProgress.h"
#include "VyWorkers.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdlib>

CVyClipboardUtils::Workers* CVyClipboardUtils::s_pClipboardWorkers = nullptr;

namespace
{
CVyClipboardUtils* g_Utils = nullptr;
// The pictures of copies are drawn by the export library's device unless the host has its own.
CVyDrawingBitmapDeviceFactory g_bitmapDevices;

QString translated(const char* text)
{
  return QCoreApplication::translate("CVyClipboardUtils", text);
}

// Creates no file: the name fills the cache entry until the task reports its real temporary file
// through UpdateCache.
CVyString provisionalName()
{
  CVyString name = GetVySystemServices()->GetTempFolder();
  for (int i = 0; i < 6; ++i)
    name += static_cast<wchar_t>(L'A' + std::rand() % 25);
  return name + L".dwg";
}
}  // namespace

CVyClipboardUtils::CVyClipboardUtils()
{
  m_clipboardConnection =
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, qOverload<>(&CVyClipboardUtils::UpdateCache));
  m_quitConnection = connect(qApp, &QCoreApplication::aboutToQuit, this, &CVyClipboardUtils::OnDelete);
  if (!GetVySystemServices()->GetBitmapDeviceFactory())
    GetVySystemServices()->SetBitmapDeviceFactory(&g_bitmapDevices);
  s_pClipboardWorkers = new Workers(Workers::kAutomaticSize);
  if (!s_pClipboardWorkers->isRunning())
    s_pClipboardWorkers->start(1);
}

CVyClipboardUtils::~CVyClipboardUtils()
{
  // OnDelete may already have run at quit. It must come before the delete, since it still uses the
  // pool.
  OnDelete();
  delete s_pClipboardWorkers;
  s_pClipboardWorkers = nullptr;
  delete m_cache;
  m_cache = nullptr;
  // A factory set by the host is left in place; only this file's own one is withdrawn.
  if (GetVySystemServices()->GetBitmapDeviceFactory() == &g_bitmapDevices)
    GetVySystemServices()->SetBitmapDeviceFactory(nullptr);
}

CVyClipboardUtils* CVyClipboardUtils::Get()
{
  return g_Utils;
}

void CVyClipboardUtils::Set(CVyClipboardUtils* service)
{
  g_Utils = service;
}

void CVyClipboardUtils::CreateCopy(const VyClipboardUtils::Data& data, bool inlineRun)
{
  VyClipboardUtils::Data copy(data);
  // The count is taken at the request, not when the task runs, so a change made while the copy
  // waits in the queue is noticed too.
  copy.clipboardChanges = m_foreignChanges;
  {
    QWriteLocker lock(&m_cacheLock);
    copy.tempFileName = provisionalName();
    delete m_cache;
    m_cache = nullptr;
    // With the document's own database the cache stays empty, so a paste cannot be handed the
    // drawing that is being edited.
    if (!copy.isDocumentDatabase)
    {
      m_cache = new ClipboardCacheEntry;
      m_cache->database = copy.database;
      m_cache->fileName = copy.tempFileName;
    }
  }
  QSharedPointer<VyClipboardUtils::Task> task(new VyClipboardUtils::Task(this, copy));
  // An inline task has finished when this call returns, which lets a cut check the outcome
  // straight away.
  if (inlineRun)
    task->ProcessTask(false);
  else if (!s_pClipboardWorkers || !s_pClipboardWorkers->enqueue(task))
    GetVySystemServices()->Print(translated("The copy was cancelled."), 0, 0);
}

void CVyClipboardUtils::SetResult(const VyClipboardUtils::Result& result)
{
  QWriteLocker lock(&m_resultsLock);
  m_results.append(result);
  // Queued, so UpdateResult runs in the service's thread and not in the worker that calls this.
  QMetaObject::invokeMethod(this, "UpdateResult", Qt::QueuedConnection);
}

// Only the newest result is published, and only when nobody else has put something on the
// clipboard since it was asked for: a late copy must not overwrite newer content.
void CVyClipboardUtils::UpdateResult()
{
  // The lock is held through setMimeData below, whose change signal can call UpdateCache(); that
  // slot must therefore not take the results lock.
  QWriteLocker lock(&m_resultsLock);
  if (m_results.isEmpty())
    return;
  // With results A, B and C waiting, C is kept while A and B lose their data and their temporary
  // files.
  VyClipboardUtils::Result newest = m_results.takeLast();
  for (VyClipboardUtils::Result& older : m_results)
    Discard(older);
  m_results.clear();
  if (!newest.errorMessage.isEmpty())
  {
    GetVySystemServices()->Print(newest.errorMessage, 0, 0);
    return;
  }
  if (!newest.mimeData)
    return;
  // If the count was 4 at the request and another program has copied since, it is now 5 and the
  // result is dropped.
  if (newest.clipboardChanges != m_foreignChanges)
  {
    Discard(newest);
    GetVySystemServices()->Print(translated("The clipboard changed before the copy was ready; it was not replaced."), 0, 0);
    return;
  }
  // The name must be known before setMimeData: its change signal leads to UpdateCache(), which
  // would otherwise count this copy as a foreign change.
  m_publishedFiles.insert(newest.fileName.ToQString());
  MarkPublished(newest);
  // The clipboard owns the MIME data from here on, so it must not be deleted by the service.
  QGuiApplication::clipboard()->setMimeData(newest.mimeData, QClipboard::Clipboard);
  new CClipboardListener(newest.fileName);
}

void CVyClipboardUtils::Published(const VyClipboardUtils::Result& result)
{
  m_publishedFiles.insert(result.fileName.ToQString());
  MarkPublished(result);
}

void CVyClipboardUtils::Discard(VyClipboardUtils::Result& result)
{
  delete result.mimeData;
  result.mimeData = nullptr;
  QFile::remove(result.fileName.ToQString());
}

void CVyClipboardUtils::MarkPublished(const VyClipboardUtils::Result& result)
{
  QWriteLocker lock(&m_cacheLock);
  // A newer request may have replaced the entry in the meantime; comparing database and file name
  // keeps its entry from being marked for an older copy.
  if (m_cache && result.database && m_cache->database.get() == result.database.get() &&
      m_cache->fileName == result.fileName)
    m_cache->published = true;
}

void CVyClipboardUtils::UpdateCache(const VyClipboardUtils::Result& result)
{
  QWriteLocker lock(&m_cacheLock);
  // The file name cannot be compared here, as the entry still has its provisional one; the
  // database identifies it.
  if (m_cache && result.database && m_cache->database.get() == result.database.get())
    m_cache->fileName = result.fileName;
}

void CVyClipboardUtils::UpdateCache()
{
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  const CVyString named = CVyMimeInner::RecordFileName(data);
  // Content without a record, or with one naming a file this service never published, counts as
  // foreign.
  if (named.isEmpty() || !m_publishedFiles.contains(named.ToQString()))
    ++m_foreignChanges;

  // The decision is made under the lock but carried out after its release: ClearCache takes the
  // same non-recursive lock and would block forever inside.
  bool clear = false;
  {
    QWriteLocker lock(&m_cacheLock);
    if (!m_cache)
      return;
    if (named.isEmpty() || named != m_cache->fileName)
    {
      clear = true;
    }
    else
    {
      const QDateTime modified = QFileInfo(named.ToQString()).lastModified();
      // The first matching notification only stores the file's time; a later one with a different
      // time means the file was rewritten, and the entry is dropped.
      if (m_cache->modified.isNull())
        m_cache->modified = modified;
      else
        clear = m_cache->modified != modified;
    }
  }
  if (clear)
    ClearCache();
}

void CVyClipboardUtils::ClearCache()
{
  QWriteLocker lock(&m_cacheLock);
  delete m_cache;
  m_cache = nullptr;
}

OdSmartPtr<OdDbDatabase> CVyClipboardUtils::GetCachedDatabase()
{
  QReadLocker lock(&m_cacheLock);
  // The returned smart pointer holds its own reference, so the database outlives a ClearCache that
  // follows.
  return m_cache && m_cache->published ? m_cache->database : OdSmartPtr<OdDbDatabase>();
}

CVyString CVyClipboardUtils::GetCachedFilename() const
{
  QReadLocker lock(&m_cacheLock);
  // Unlike the database, the name is given before publication too, and may still be the
  // provisional one.
  return m_cache ? m_cache->fileName : CVyString();
}

bool CVyClipboardUtils::IsProcessing() const
{
  return s_pClipboardWorkers && s_pClipboardWorkers->isRunning();
}

void CVyClipboardUtils::Wait()
{
  if (s_pClipboardWorkers)
    s_pClipboardWorkers->awaitIdle(static_cast<unsigned long>(s_pClipboardWorkers->workerCount()));
}

void CVyClipboardUtils::Stop()
{
  // Results already delivered are published before the pool is aborted.
  UpdateResult();
  if (s_pClipboardWorkers && s_pClipboardWorkers->workerCount() != 0)
    s_pClipboardWorkers->abort();
}

void CVyClipboardUtils::StartProgress()
{
  CVyStatusProgress::StartBusy(translated("Clipboard data processing..."));
}

void CVyClipboardUtils::StopProgress()
{
  CVyStatusProgress::Stop();
}

void CVyClipboardUtils::OnDelete()
{
  // The pool is stopped first, so that results its tasks delivered can still be published below;
  // what remains is then aborted. A second run does little: no results are left and the
  // connections are already cut.
  if (s_pClipboardWorkers && s_pClipboardWorkers->isRunning())
  {
    s_pClipboardWorkers->resizePool(0);
    s_pClipboardWorkers->stop(IVyWorkerThreads::CtlNone);
  }
  ClearCache();
  UpdateResult();
  if (s_pClipboardWorkers && s_pClipboardWorkers->workerCount() != 0)
    s_pClipboardWorkers->abort();
  disconnect(m_clipboardConnection);
  disconnect(m_quitConnection);
}
