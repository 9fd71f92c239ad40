#pragma once
#include "CVyString.h"
#include "IVyWorkerThreads.h"
#include "OdError.h"

#include <QDebug>
#include <QReadWriteLock>
#include <QSharedPointer>
#include <QWaitCondition>

#include <exception>

template <class Task, class Worker, class Locals>
class TVyWorkers;

// One worker thread of a TVyWorkers pool: takes the pool's tasks one at a time, oldest first,
// until the pool's queue is stopped. A task that throws is logged and counted as done; the
// worker goes on with the next one.
template <class Task, class Base, class Locals>
class TVyWorkerThread : public Base
{
public:
  using TaskPtr = QSharedPointer<Task>;
  using Pool = TVyWorkers<Task, TVyWorkerThread, Locals>;

  explicit TVyWorkerThread(Pool* pool) : m_pool(pool) {}
  ~TVyWorkerThread() override { setCurrentTask(TaskPtr()); }

  // Tells the task that this worker runs, if any, of the abort. The signal is emitted without
  // the task lock, so its receivers may use the pool's waiting services.
  void abortCurrentTask() override
  {
    TaskPtr task = currentTask();
    if (task)
      task->enterAbortedState(task);
  }
  void beginAbort() override { m_abort.storeRelease(1); }
  void endAbort() override { m_abort.storeRelease(0); }
  bool isAborting() const { return m_abort.loadAcquire() != 0; }

  void setCurrentTask(const TaskPtr& task)
  {
    QWriteLocker lock(&m_taskLock);
    m_task = task;
  }
  TaskPtr currentTask() const
  {
    QReadLocker lock(&m_taskLock);
    return m_task;
  }

  // Called by the pool, under its started lock, before the thread is started.
  void prepareStart()
  {
    m_abort.storeRelease(0);
    m_started = false;
  }
  void notifyStarted();
  void notifyEnded();
  void messageDone();
  void awaitStarted();

protected:
  void runPrologue() override { Base::runPrologue(); }
  void runBody() override;

private:
  void runTask(TaskPtr& task);
  void errorEpilogue();

  mutable QReadWriteLock m_taskLock;
  TaskPtr m_task;
  Pool* m_pool;
  QAtomicInt m_abort{0};
  QWaitCondition m_startedCondition;
  bool m_started = false;  // guarded by the pool's started lock

  friend Pool;
};

template <class Task, class Base, class Locals>
void TVyWorkerThread<Task, Base, Locals>::runBody()
{
  setCurrentTask(TaskPtr());
  m_pool->wakeIdleWhenNothingPending();
  notifyStarted();
  for (;;)
  {
    this->telemetry().enterAwaitState();
    m_pool->takePermit();
    if (m_pool->isStopped())
      break;
    TaskPtr task = m_pool->dequeue();
    // A permit without an item was left for a task that someone else took (an abort drains
    // the queue itself); wait for the next one.
    if (!task)
      continue;
    setCurrentTask(task);
    runTask(task);
    messageDone();
  }
  notifyEnded();
}

template <class Task, class Base, class Locals>
void TVyWorkerThread<Task, Base, Locals>::runTask(TaskPtr& task)
{
  if (isAborting())
  {
    task->enterAbortedState(task);
    return;
  }
  try
  {
    this->runMessagePrologue();
    this->telemetry().enterBusyState();
    task->enterBusyState(task);
    // An abort that reached the task before it became busy leaves it aborted: it is not run.
    if (!task->telemetry().isAborted())
      task->runBody(m_pool);
    this->runMessageEpilogue();
  }
  catch (const OdError& e)
  {
    qDebug() << "_WorkerBaseTy::runBody: exception caught: OdError '"
             << CVyString(e.description()).ToQString() << "'.";
    errorEpilogue();
  }
  catch (const std::exception& e)
  {
    qDebug() << "_WorkerBaseTy::runBody: exception caught: '" << e.what() << "'.";
    errorEpilogue();
  }
  catch (...)
  {
    qDebug() << "_WorkerBaseTy::runBody: unknown exception caught.";
    errorEpilogue();
  }
  try
  {
    if (!task->telemetry().isAborted())
      task->enterFinishedState(task);
  }
  catch (...)
  {
    qDebug() << "_WorkerBaseTy::runBody: exception caught from a receiver of finished().";
  }
}

template <class Task, class Base, class Locals>
void TVyWorkerThread<Task, Base, Locals>::errorEpilogue()
{
  try
  {
    this->runMessageErrorEpilogue();
  }
  catch (...)
  {
  }
}

template <class Task, class Base, class Locals>
void TVyWorkerThread<Task, Base, Locals>::notifyStarted()
{
  QWriteLocker lock(&m_pool->m_startedLock);
  m_started = true;
  ++m_pool->m_startedCount;
  m_startedCondition.wakeAll();
}

template <class Task, class Base, class Locals>
void TVyWorkerThread<Task, Base, Locals>::notifyEnded()
{
  QWriteLocker lock(&m_pool->m_startedLock);
  if (m_pool->m_startedCount > 0)
    --m_pool->m_startedCount;
}

template <class Task, class Base, class Locals>
void TVyWorkerThread<Task, Base, Locals>::messageDone()
{
  m_pool->taskDone(1);
  setCurrentTask(TaskPtr());
}

// Called by the pool with its started lock held for writing.
template <class Task, class Base, class Locals>
void TVyWorkerThread<Task, Base, Locals>::awaitStarted()
{
  m_pool->waitCondition(m_startedCondition, m_pool->m_startedLock, [this] { return m_started; });
}
