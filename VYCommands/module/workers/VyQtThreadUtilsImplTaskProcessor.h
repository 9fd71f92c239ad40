#pragma once
#include "CVyString.h"
#include "VyQtThreadUtilsImplTask.h"
#include "VyThreadUtilsImpl.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QReadWriteLock>

class CVyRenderThreadBase;
class CVyEmptyLocals;
class QSemaphore;
class QThread;
template <class Task, class Base, class Locals>
class TVyWorkerThread;
template <class Task, class Worker, class Locals>
class TVyWorkers;

namespace VyQtThreadUtilsImpl
{
using Workers = TVyWorkers<Task, TVyWorkerThread<Task, CVyRenderThreadBase, CVyEmptyLocals>, CVyEmptyLocals>;

// One function that a task asked to run on the main thread.
struct CallbackEntry
{
  VyThreadUtils::Task* task = nullptr;
  VyThreadUtils::MainThreadFunction function;
  QSemaphore* done = nullptr;  // released once the entry is handled, for a waiting caller
  bool* ran = nullptr;         // set when the function ran
};

// The task processor of the module: tasks run on a pool of worker threads, simple tasks on a
// thread each; ends of tasks, main-thread functions and progress reach the main thread
// through queued invocations of the slots below.
class TaskProcessor : public QObject, public VyThreadUtilsImpl::TaskProcessor
{
  Q_OBJECT
public:
  TaskProcessor();
  ~TaskProcessor() override;

  void RunTask(VyThreadUtils::Task* task) override;
  bool RunSimpleTask(VyThreadUtils::SimpleTask* task, int timeoutMs) override;
  void AbortTask(VyThreadUtils::Task* task) override;
  void SetProgressor(VyThreadUtils::Task* task, int value, const CVyString& label) override;
  bool ExecuteInMainThread(VyThreadUtils::Task* task, const VyThreadUtils::MainThreadFunction& function,
                           bool wait) override;
  VyThreadUtils::Task* GetCurrentTaskForCurrentThread() override;
  bool IsInsideMainThread() const override;
  bool SuppressInlineTasks() const override;

  void SetFinishded(const Data& data);
  void SetAborted(const Data& data);
  void SetSystemOutputForThread(VyThreadUtils::Task* task);
  void Stop();
  void Wait();
  bool IsProcessing() const;
  bool GetCallback(CallbackEntry& entry);

  int ProgressValue() const;
  CVyString ProgressLabel() const;

  static Workers* s_pClipboardWorkers;

public slots:
  void UpdateFinished();
  void UpdateAborted();
  void UpdateProgressor();
  void UpdateCallbacks();
  void StartProgress();
  void StopProgress();
  void OnDelete();

private:
  void ReleaseWaitingCallbacks();

  mutable QReadWriteLock m_progressLock;
  QReadWriteLock m_callbacksLock;
  mutable QReadWriteLock m_threadMapLock;
  QReadWriteLock m_finishedLock;
  QReadWriteLock m_abortedLock;
  QList<Data> m_finished;
  QList<Data> m_aborted;
  QList<CallbackEntry> m_callbacks;
  QMap<QThread*, VyThreadUtils::Task*> m_threadMap;
  int m_progressValue = 0;
  CVyString m_progressLabel;
  bool m_shuttingDown = false;  // guarded by the callbacks lock
};

// The one processor of the process, or none.
extern TaskProcessor* m_pProcessor;
}  // namespace VyQtThreadUtilsImpl
