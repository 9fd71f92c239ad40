#pragma once
#include "CVyWorkerThread.h"
#include "IVyWorkerThreads.h"
#include "VySharedBlockingQueue.h"
#include "VyWorkerThread.h"

#include <QDebug>
#include <QReadWriteLock>
#include <QSharedPointer>
#include <QThread>
#include <QVector>
#include <QWaitCondition>

#include <climits>

// A pool of worker threads fed from one first-in-first-out queue of shared tasks. The pool is
// its own queue. Control operations are for the pool's users; a task must not call them on
// its own pool (the thread that waits for the task may hold the pool lock), only the waiting
// services of IVyWorkerThreads.
//
// Every task accepted by enqueue ends with exactly one of: finished() after it ran, or
// aborted() (taken during an abort, dropped by clear or stop, or told to abort while running;
// a running task may be told more than once).
template <class Task, class Worker, class Locals>
class TVyWorkers : public TVySharedBlockingQueue<Task, QSharedPointer<Task>>, public Locals, public IVyWorkerThreads
{
public:
  using TaskPtr = QSharedPointer<Task>;
  using WorkerPtr = QSharedPointer<Worker>;
  static const unsigned kAutomaticSize = 0xFFFFFFFFu;

  explicit TVyWorkers(unsigned size = kAutomaticSize)
    : m_poolLock(QReadWriteLock::Recursive), m_poolSize(size)
  {
  }
  ~TVyWorkers() override;

  // The number of workers for `idealThreads` logical processors: about three quarters of
  // them, at least 1 and at most 4.
  static unsigned automaticSize(int idealThreads);

  void start() override;
  void start(unsigned size) override;
  bool enqueue(const TaskPtr& task);
  bool isRunning() const override;
  int workerCount() const;
  void awaitStarted();
  void awaitIdle(unsigned long workers);
  // Like awaitIdle, but gives up after `ms` milliseconds; true when the pool became idle.
  bool awaitIdleFor(int ms);
  bool beginAbort();
  void endAbort();
  bool isAborting() const { return m_aborting.loadAcquire() != 0; }
  void abort() override;
  void clear() override;
  void stop(Ctl ctl) override;
  void pause(Ctl ctl) override;
  void resume() override;
  void join() override;
  void resizePool(unsigned size) override;
  qint64 pendingCount() const { return m_pending.loadAcquire(); }
  unsigned poolSize() const;

  void yieldCurrentThread() const override { QThread::usleep(500); }
  void waitCondition(QWaitCondition& condition, QReadWriteLock& lock, const Predicate& predicate) const override
  {
    CVyWorkerThread::waitCondition(this, condition, lock, predicate);
  }
  bool acquireSemaphore(QSemaphore& semaphore, int permits) const override
  {
    return CVyWorkerThread::acquireSemaphore(this, semaphore, permits);
  }

private:
  using Queue = TVySharedBlockingQueue<Task, QSharedPointer<Task>>;

  void resolveAutomaticSize();
  void waitForThreads();
  void launch();
  void stopWorkers();
  void dropAsAborted(QList<TaskPtr> tasks);
  void taskDone(qint64 count);
  void wakeIdle();
  void wakeIdleWhenNothingPending();
  bool isIdle() const { return m_pending.loadAcquire() == 0; }

  // Recursive, and only ever locked for writing: control operations call one another, and a
  // recursive QReadWriteLock cannot be read-locked by the thread that holds it for writing.
  mutable QReadWriteLock m_poolLock;
  QReadWriteLock m_idleLock;
  QReadWriteLock m_abortLock;
  QReadWriteLock m_startedLock;
  QVector<WorkerPtr> m_workers;
  unsigned m_poolSize;
  unsigned m_startedCount = 0;
  bool m_running = false;
  QAtomicInteger<qint64> m_pending{0};
  QWaitCondition m_idle;
  QAtomicInt m_aborting{0};

  friend Worker;
};

template <class Task, class Worker, class Locals>
TVyWorkers<Task, Worker, Locals>::~TVyWorkers()
{
  QWriteLocker lock(&m_poolLock);
  stop(CtlAbort);
  waitForThreads();
  // Tasks queued while the pool was paused or stopped end aborted too.
  dropAsAborted(Queue::takeAll());
  m_workers.clear();
}

template <class Task, class Worker, class Locals>
unsigned TVyWorkers<Task, Worker, Locals>::automaticSize(int idealThreads)
{
  int n = static_cast<int>(idealThreads + idealThreads * -0.24999);
  if (n <= 0)
    return 1;
  return n >= 5 ? 4u : static_cast<unsigned>(n);
}

template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::resolveAutomaticSize()
{
  if (m_poolSize == kAutomaticSize)
    m_poolSize = automaticSize(QThread::idealThreadCount());
}

template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::waitForThreads()
{
  for (const WorkerPtr& worker : m_workers)
    if (worker)
      worker->wait();
}

// Starts a worker in every slot. Old threads have ended, so the queue's permits can be
// brought back to one per queued task before any worker runs.
template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::launch()
{
  waitForThreads();
  Queue::reopen();
  m_workers.resize(static_cast<int>(m_poolSize));
  QWriteLocker started(&m_startedLock);
  for (WorkerPtr& worker : m_workers)
  {
    if (!worker)
      worker = WorkerPtr(new Worker(this));
    worker->prepareStart();
  }
  started.unlock();
  for (WorkerPtr& worker : m_workers)
    worker->start(QThread::NormalPriority);
  m_running = true;
}

template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::start()
{
  QWriteLocker lock(&m_poolLock);
  resolveAutomaticSize();
  if (m_running)
    return;
  launch();
}

template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::start(unsigned size)
{
  QWriteLocker lock(&m_poolLock);
  m_poolSize = size;
  static_cast<IVyWorkerThreads*>(this)->start();
}

// Unlike start, resume keeps a pool size set while the pool ran; it too waits for the old
// threads, so that no worker of a previous run is left behind in a slot that is removed or
// reused.
template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::resume()
{
  QWriteLocker lock(&m_poolLock);
  if (m_running)
    return;
  resolveAutomaticSize();
  launch();
}

template <class Task, class Worker, class Locals>
bool TVyWorkers<Task, Worker, Locals>::enqueue(const TaskPtr& task)
{
  if (!task)
    return false;
  // Read-locked against beginAbort: once an abort has begun, nothing more enters the queue.
  QReadLocker abortLock(&m_abortLock);
  if (isAborting())
    return false;
  task->telemetry().enterAwaitState();
  m_pending.fetchAndAddOrdered(1);
  Queue::enqueue(task);
  return true;
}

template <class Task, class Worker, class Locals>
bool TVyWorkers<Task, Worker, Locals>::isRunning() const
{
  QWriteLocker lock(&m_poolLock);
  return m_running;
}

template <class Task, class Worker, class Locals>
int TVyWorkers<Task, Worker, Locals>::workerCount() const
{
  QWriteLocker lock(&m_poolLock);
  return m_workers.size();
}

template <class Task, class Worker, class Locals>
unsigned TVyWorkers<Task, Worker, Locals>::poolSize() const
{
  QWriteLocker lock(&m_poolLock);
  return m_poolSize;
}

// Only the workers of a running pool are waited for: a stopped or paused pool's workers end
// and would never say that they began.
template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::awaitStarted()
{
  QWriteLocker lock(&m_poolLock);
  if (!m_running)
    return;
  QWriteLocker started(&m_startedLock);
  for (const WorkerPtr& worker : m_workers)
    if (worker)
      worker->awaitStarted();
}

template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::awaitIdle(unsigned long)
{
  awaitStarted();
  if (isIdle())
  {
    wakeIdle();
    return;
  }
  QWriteLocker lock(&m_idleLock);
  waitCondition(m_idle, m_idleLock, [this] { return isIdle(); });
}

template <class Task, class Worker, class Locals>
bool TVyWorkers<Task, Worker, Locals>::awaitIdleFor(int ms)
{
  QWriteLocker lock(&m_idleLock);
  if (!isIdle())
    m_idle.wait(&m_idleLock, static_cast<unsigned long>(ms > 0 ? ms : 0));
  return isIdle();
}

template <class Task, class Worker, class Locals>
bool TVyWorkers<Task, Worker, Locals>::beginAbort()
{
  {
    QWriteLocker lock(&m_abortLock);
    if (isAborting())
      return false;
    m_aborting.storeRelease(1);
  }
  QWriteLocker lock(&m_poolLock);
  for (const WorkerPtr& worker : m_workers)
  {
    if (!worker)
      continue;
    worker->beginAbort();
    worker->abortCurrentTask();
  }
  return true;
}

template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::endAbort()
{
  if (!isAborting())
    return;
  {
    QWriteLocker lock(&m_poolLock);
    for (const WorkerPtr& worker : m_workers)
      if (worker)
        worker->endAbort();
  }
  m_aborting.storeRelease(0);
}

// The queued tasks are reported aborted here rather than left to the workers, so that an
// abort ends also when no worker drains the queue (paused, or no workers). The wait for the
// running tasks holds no pool lock.
template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::abort()
{
  const bool began = beginAbort();
  dropAsAborted(Queue::takeAll());
  awaitIdle(static_cast<unsigned long>(workerCount()));
  if (began)
    endAbort();
}

template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::clear()
{
  QList<TaskPtr> dropped;
  {
    QWriteLocker lock(&m_poolLock);
    dropped = Queue::takeAll();
  }
  dropAsAborted(dropped);
  wakeIdleWhenNothingPending();
}

template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::dropAsAborted(QList<TaskPtr> tasks)
{
  for (TaskPtr& task : tasks)
    task->enterAbortedState(task);
  const qint64 count = tasks.size();
  tasks.clear();
  if (count > 0)
    taskDone(count);
}

template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::stopWorkers()
{
  Queue::stopQueue(m_workers.size());
  m_running = false;
}

template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::stop(Ctl ctl)
{
  QWriteLocker lock(&m_poolLock);
  if (!m_running)
    return;
  QList<TaskPtr> dropped = Queue::takeAll();
  stopWorkers();
  const bool began = (ctl & CtlAbort) && beginAbort();
  if (began)
    for (const WorkerPtr& worker : m_workers)
      if (worker)
        worker->abortCurrentTask();
  dropAsAborted(dropped);
  wakeIdleWhenNothingPending();
  if (ctl & CtlJoin)
    join();
  if (began)
    endAbort();
}

template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::pause(Ctl ctl)
{
  QWriteLocker lock(&m_poolLock);
  if (!m_running)
    return;
  stopWorkers();
  if (ctl & CtlJoin)
    join();
}

// The workers of a running pool never end by themselves: joining one would never return.
template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::join()
{
  QWriteLocker lock(&m_poolLock);
  if (m_running)
  {
    qDebug() << "TVyWorkers::join: the pool is running; stop or pause it first.";
    return;
  }
  waitForThreads();
}

// Shrinking ends every worker (telling the running tasks to abort) and starts the pool again
// with the new size; the queued tasks stay and run on the new workers. Growing a running pool
// starts the new workers at once.
template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::resizePool(unsigned size)
{
  QWriteLocker lock(&m_poolLock);
  if (m_workers.size() > static_cast<int>(size))
  {
    if (m_running)
    {
      stopWorkers();
      const bool began = beginAbort();
      waitForThreads();
      if (began)
        endAbort();
    }
    m_poolSize = size;
    resolveAutomaticSize();
    launch();
    return;
  }
  m_poolSize = size;
  const int oldSize = m_workers.size();
  m_workers.resize(static_cast<int>(size));
  if (!m_running)
    return;
  for (int i = oldSize; i < m_workers.size(); ++i)
  {
    m_workers[i] = WorkerPtr(new Worker(this));
    {
      QWriteLocker started(&m_startedLock);
      m_workers[i]->prepareStart();
    }
    m_workers[i]->start(QThread::NormalPriority);
  }
}

template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::taskDone(qint64 count)
{
  if (m_pending.fetchAndAddOrdered(-count) == count)
    wakeIdle();
}

// Taking the idle lock orders the wake-up after a waiter's test of the pending count.
template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::wakeIdle()
{
  QWriteLocker lock(&m_idleLock);
  m_idle.wakeAll();
}

template <class Task, class Worker, class Locals>
void TVyWorkers<Task, Worker, Locals>::wakeIdleWhenNothingPending()
{
  if (isIdle())
    wakeIdle();
}
