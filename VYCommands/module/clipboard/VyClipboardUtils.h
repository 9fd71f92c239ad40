#pragma once
#include "CVyString.h"
#include "OdSmartPtr.h"
#include "VyClipboardUtilsTask.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QReadWriteLock>
#include <QSet>

class CVyEmptyLocals;
class CVyRenderThreadBase;
class OdDbDatabase;
template <class Task, class Base, class Locals>
class TVyWorkerThread;
template <class Task, class Worker, class Locals>
class TVyWorkers;

// The paste cache: the database of the newest copy, for as long as the clipboard holds it.
struct ClipboardCacheEntry
{
  OdSmartPtr<OdDbDatabase> database;
  CVyString fileName;
  QDateTime modified;      // of the temporary file, null until the first check
  bool published = false;  // handed out only once the copy is on the clipboard
};

// The clipboard copy service: one per process. Copies run on a worker pool of one thread (or
// inline) and are published on the clipboard on the main thread.
class CVyClipboardUtils : public QObject
{
  Q_OBJECT
public:
  using Workers = TVyWorkers<VyClipboardUtils::Task,
                             TVyWorkerThread<VyClipboardUtils::Task, CVyRenderThreadBase, CVyEmptyLocals>,
                             CVyEmptyLocals>;

  CVyClipboardUtils();
  ~CVyClipboardUtils() override;

  // The service, or none before it was created.
  static CVyClipboardUtils* Get();
  static void Set(CVyClipboardUtils* service);

  void CreateCopy(const VyClipboardUtils::Data& data, bool inlineRun);
  // From a task on the worker.
  void SetResult(const VyClipboardUtils::Result& result);
  // From a task, before it writes: the cache entry of its database gets its file name.
  void UpdateCache(const VyClipboardUtils::Result& result);
  // From an inline task, once its data is on the clipboard.
  void Published(const VyClipboardUtils::Result& result);

  OdSmartPtr<OdDbDatabase> GetCachedDatabase();
  CVyString GetCachedFilename() const;
  bool IsProcessing() const;
  void Wait();
  void Stop();

  // Changes of the clipboard made by others since the service was created.
  quint64 ForeignChanges() const { return m_foreignChanges; }

  static Workers* s_pClipboardWorkers;

public slots:
  void UpdateResult();
  void UpdateCache();
  void ClearCache();
  void StartProgress();
  void StopProgress();
  void OnDelete();

private:
  void Discard(VyClipboardUtils::Result& result);
  void MarkPublished(const VyClipboardUtils::Result& result);

  QReadWriteLock m_resultsLock;
  mutable QReadWriteLock m_cacheLock;
  QList<VyClipboardUtils::Result> m_results;
  ClipboardCacheEntry* m_cache = nullptr;
  QSet<QString> m_publishedFiles;  // main thread only
  quint64 m_foreignChanges = 0;      // main thread only
  QMetaObject::Connection m_clipboardConnection;
  QMetaObject::Connection m_quitConnection;
};
