/*
 * Moves work off the main thread and brings its results back. RunTask wraps a task for the shared
 * pool; the wrapper reports its end through SetFinishded or SetAborted, which list it and queue a
 * slot that calls the task's notification. ExecuteInMainThread queues functions in the same way,
 * and a waiting caller blocks on a semaphore until its entry is handled. Code that holds up the
 * main thread, such as AbortTask and Wait, must therefore keep calling UpdateCallbacks. Shutdown
 * frees waiting callers before it stops the pool.
 */
#include "VyQtThreadUtilsImplTaskProcessor.h"

#include "CVyApplicationServices.h"
#include "CVyEventHelperInfo.h"
#include "CVySystemServices.h"
#include "CVyRenderThreadBase.h"
#include "CVyTARVOQTGate.h"
#include "VyEmptyLocals.h"
#include "VyQtThreadUtilsImplAsyncChecker.h"
#include "VyStatusProgress.h"
#include "VyWorkers.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

namespace VyQtThreadUtilsImpl
{
TaskProcessor* m_pProcessor = nullptr;
Workers* TaskProcessor::s_pClipboardWorkers = nullptr;

namespace
{
const int kAbortPollMs = 5;
const int kWaitPollMs = 5;
const unsigned kInlineTasksSuppressedFlag = 1u << 17;

unsigned ApplicationFlags()
{
  CVySystemServices* services = GetVySystemServices();
  CVyApplicationServices* application = services ? services->GetApplicationServices() : nullptr;
  return application ? application->GetFlags1() : 0u;
}

void invoke(QObject* target, const char* slot)
{
  // Queued even when called on the target's own thread, so the slot runs from the event loop and
  // not inside the caller.
  QMetaObject::invokeMethod(target, slot, Qt::QueuedConnection);
}

// The task stops being active only once its notification is queued, so that AbortTask
// delivers it after its wait.
void queueEnd(QObject* target, const char* slot, QReadWriteLock& lock, QList<Data>& ends, const Data& data)
{
  {
    QWriteLocker locker(&lock);
    ends.append(data);
    invoke(target, slot);
  }
  VyThreadUtils::Task::TaskImpl::GetImpl(data.task)->m_active = false;
}

// Each notification runs without the list's lock: a notification may abort another task, and
// a worker reporting an end meanwhile must not wait for the batch.
void deliverEnds(QReadWriteLock& lock, QList<Data>& ends, void (VyThreadUtils::Task::*notify)())
{
  for (;;)
  {
    Data data;
    {
      QWriteLocker locker(&lock);
      // An earlier batch may already have delivered the end that this call was queued for, so an
      // empty list is normal.
      if (ends.isEmpty())
        return;
      data = ends.takeFirst();
    }
    (data.task->*notify)();
  }
}
}  // namespace

TaskProcessor::TaskProcessor()
{
  s_pClipboardWorkers = new Workers(Workers::kAutomaticSize);
  if (!s_pClipboardWorkers->isRunning())
    s_pClipboardWorkers->start();
}

TaskProcessor::~TaskProcessor()
{
  OnDelete();
  delete s_pClipboardWorkers;
  s_pClipboardWorkers = nullptr;
  // Callbacks still queued are dropped unrun; nobody waits for them any more.
}

void TaskProcessor::RunTask(VyThreadUtils::Task* task)
{
  if (!task)
    return;
  auto* impl = VyThreadUtils::Task::TaskImpl::GetImpl(task);
  // Set before the task is enqueued: a fast worker may clear it before enqueue returns, and
  // setting it later would leave an ended task active.
  impl->m_active = true;
  Data data;
  data.task = task;
  QSharedPointer<Task> wrapper(new Task(this, data));
  // A task that the pool refuses (an abort is under way) still ends, aborted.
  if (!s_pClipboardWorkers || !s_pClipboardWorkers->enqueue(wrapper))
  {
    impl->m_aborted = true;
    SetAborted(data);
  }
}

bool TaskProcessor::RunSimpleTask(VyThreadUtils::SimpleTask* task, int timeoutMs)
{
  if (!task)
    return false;
  auto* checker = new AsyncChecker(task);
  if (!checker->doCheck(timeoutMs))
    return false;
  delete checker;
  return true;
}

void TaskProcessor::AbortTask(VyThreadUtils::Task* task)
{
  if (task && task->IsActive())
  {
    task->Abort(false);
    while (task->IsActive())
    {
      // The timer ends the nested event loop after about 5 ms even when no other event arrives, so
      // the task's state is tested again; user input is held back meanwhile.
      QTimer timer;
      QEventLoop loop;
      timer.setInterval(kAbortPollMs);
      connect(&timer, &QTimer::timeout, this, [&loop] { loop.quit(); });
      timer.start();
      loop.exec(QEventLoop::ExcludeUserInputEvents);
      // The task may be blocked on a main-thread function, and then could not end without this.
      UpdateCallbacks();
    }
  }
  // Delivers the end before returning instead of leaving it to the queued slot; ends of other
  // tasks listed by now are delivered too.
  UpdateCallbacks();
  UpdateFinished();
  UpdateAborted();
}

VyThreadUtils::Task* TaskProcessor::GetCurrentTaskForCurrentThread()
{
  if (IsInsideMainThread())
    return nullptr;
  QReadLocker lock(&m_threadMapLock);
  return m_threadMap.value(QThread::currentThread(), nullptr);
}

bool TaskProcessor::IsInsideMainThread() const
{
  return VyThreadUtils::IsInsideMainThread();
}

bool TaskProcessor::SuppressInlineTasks() const
{
  if (CVyTARVOQTGate* gate = GetVyTARVOQTGate())
    if (gate->SuppressInlineTasks())
      return true;
  if (CVyEventHelperInfo::Get()->IsSynchronousEvent())
    return true;
  return (ApplicationFlags() & kInlineTasksSuppressedFlag) != 0;
}

void TaskProcessor::SetSystemOutputForThread(VyThreadUtils::Task* task)
{
  QWriteLocker lock(&m_threadMapLock);
  QThread* current = QThread::currentThread();
  if (!current || IsInsideMainThread())
    return;
  if (task)
    m_threadMap.insert(current, task);
  else
    m_threadMap.remove(current);
}

void TaskProcessor::SetFinishded(const Data& data)
{
  queueEnd(this, "UpdateFinished", m_finishedLock, m_finished, data);
}

void TaskProcessor::SetAborted(const Data& data)
{
  queueEnd(this, "UpdateAborted", m_abortedLock, m_aborted, data);
}

void TaskProcessor::UpdateFinished()
{
  deliverEnds(m_finishedLock, m_finished, &VyThreadUtils::Task::OnFinished);
}

void TaskProcessor::UpdateAborted()
{
  deliverEnds(m_abortedLock, m_aborted, &VyThreadUtils::Task::OnAborted);
}

void TaskProcessor::Stop()
{
  UpdateFinished();
  UpdateAborted();
  if (s_pClipboardWorkers && s_pClipboardWorkers->workerCount() != 0)
    s_pClipboardWorkers->abort();
}

// Waiting callers on workers are released first: the pool is joined below, and a worker
// blocked on the main thread would never end.
void TaskProcessor::OnDelete()
{
  ReleaseWaitingCallbacks();
  if (s_pClipboardWorkers && s_pClipboardWorkers->isRunning())
  {
    s_pClipboardWorkers->resizePool(0);
    s_pClipboardWorkers->stop(IVyWorkerThreads::CtlNone);
  }
  Stop();
}

// On the main thread the wait also serves the main-thread requests of the tasks, which could
// otherwise wait for it forever.
void TaskProcessor::Wait()
{
  if (!s_pClipboardWorkers)
    return;
  if (!IsInsideMainThread())
  {
    s_pClipboardWorkers->awaitIdle(static_cast<unsigned long>(s_pClipboardWorkers->workerCount()));
    return;
  }
  // This loop does not deliver the ends of tasks: their notifications wait for the event loop and
  // may come after Wait has returned.
  while (!s_pClipboardWorkers->awaitIdleFor(kWaitPollMs))
    UpdateCallbacks();
}

bool TaskProcessor::IsProcessing() const
{
  return s_pClipboardWorkers && s_pClipboardWorkers->isRunning();
}

bool TaskProcessor::ExecuteInMainThread(VyThreadUtils::Task* task, const VyThreadUtils::MainThreadFunction& function,
                                        bool wait)
{
  if (!task || !function)
    return false;
  // Waiting for itself would never end: the main thread runs the function now, after what
  // was asked before.
  if (wait && IsInsideMainThread())
  {
    UpdateCallbacks();
    // Unlike in UpdateCallbacks, an exception from the function reaches the caller here.
    function(task);
    return true;
  }
  // Both live on this stack and the entry points to them, so a waiting caller may leave only after
  // the release.
  QSemaphore done;
  bool ran = false;
  {
    QWriteLocker lock(&m_callbacksLock);
    // Checked under the lock that ReleaseWaitingCallbacks holds: a waiting entry is either queued
    // in time to be released there or refused here. Entries without a waiting caller are still
    // accepted.
    if (wait && m_shuttingDown)
      return false;
    CallbackEntry entry;
    entry.task = task;
    entry.function = function;
    if (wait)
    {
      entry.done = &done;
      entry.ran = &ran;
    }
    m_callbacks.append(entry);
    invoke(this, "UpdateCallbacks");
  }
  if (!wait)
    return true;
  done.acquire();
  return ran;
}

bool TaskProcessor::GetCallback(CallbackEntry& entry)
{
  QWriteLocker lock(&m_callbacksLock);
  if (m_callbacks.isEmpty())
    return false;
  entry = m_callbacks.takeFirst();
  return true;
}

void TaskProcessor::UpdateCallbacks()
{
  CallbackEntry entry;
  // Entries are taken one by one and run without the lock, so a function may itself queue another,
  // which this loop then also runs.
  while (GetCallback(entry))
  {
    bool ran = false;
    try
    {
      entry.function(entry.task);
      ran = true;
    }
    catch (const std::exception& e)
    {
      qDebug() << "VyQtThreadUtilsImpl::TaskProcessor: main-thread function failed:" << e.what();
    }
    catch (...)
    {
      qDebug() << "VyQtThreadUtilsImpl::TaskProcessor: main-thread function failed.";
    }
    // The result is written before the release: once released, the caller may return, and both
    // pointers then dangle.
    if (entry.done)
    {
      *entry.ran = ran;
      entry.done->release();
    }
  }
}

void TaskProcessor::ReleaseWaitingCallbacks()
{
  QWriteLocker lock(&m_callbacksLock);
  m_shuttingDown = true;
  // Only entries with a waiting caller are removed; that caller gets false, since its function
  // never ran.
  for (auto it = m_callbacks.begin(); it != m_callbacks.end();)
  {
    if (it->done)
    {
      *it->ran = false;
      it->done->release();
      it = m_callbacks.erase(it);
    }
    else
    {
      ++it;
    }
  }
}

void TaskProcessor::SetProgressor(VyThreadUtils::Task* task, int value, const CVyString& label)
{
  if (!task)
    return;
  QWriteLocker lock(&m_progressLock);
  // A repeat of the same value and label queues nothing.
  const bool changed = value != m_progressValue || label.compare(m_progressLabel) != 0;
  m_progressValue = value;
  m_progressLabel = label;
  if (changed)
    invoke(this, "UpdateProgressor");
}

int TaskProcessor::ProgressValue() const
{
  QReadLocker lock(&m_progressLock);
  return m_progressValue;
}

CVyString TaskProcessor::ProgressLabel() const
{
  QReadLocker lock(&m_progressLock);
  return m_progressLabel;
}

void TaskProcessor::StartProgress()
{
  QWriteLocker lock(&m_progressLock);
  m_progressValue = -1;
  CVyStatusProgress::StartBusy(QCoreApplication::translate("VyQtThreadUtilsImpl::TaskProcessor", "Processing..."));
}

void TaskProcessor::UpdateProgressor()
{
  // Shows the values current now: after quick reports of 10, 20 and 30, the three queued updates
  // may each show 30.
  QWriteLocker lock(&m_progressLock);
  CVyStatusProgress::Show(m_progressValue, m_progressLabel.ToQString());
}

void TaskProcessor::StopProgress()
{
  {
    // The lock ends before the display is stopped. With 100 stored, a following report of -1
    // counts as a change and is queued.
    QWriteLocker lock(&m_progressLock);
    m_progressValue = 100;
  }
  CVyStatusProgress::Stop();
}
}  // namespace VyQtThreadUtilsImpl
