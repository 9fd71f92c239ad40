// The worker pool: order, counts and notifications of tasks under load, and the control
// operations (pause, resume, stop, abort, resize) while tasks run.
#include "CVyRenderThreadBase.h"
#include "CVyWorkerTask.h"
#include "OdError.h"
#include "VyEmptyLocals.h"
#include "VyWorkers.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace
{
// A pool task that records its own history: how often it ran and how often it reported started,
// finished or aborted. The tests hand it to a pool and read the counts once the pool is idle,
// joined or aborted. The counts are atomic because the body runs on a worker while the test thread
// may read them.
class TestTask : public CVyWorkerTask
{
public:
  using Body = std::function<void(TestTask&)>;
  explicit TestTask(Body body = {}) : m_body(std::move(body))
  {
    // The connections name no context object, so Qt calls each lambda directly in the thread that
    // emits the signal. The counts therefore need no event loop.
    connect(this, &CVyWorkerTask::started, [this] { ++startedCount; });
    connect(this, &CVyWorkerTask::finished, [this] { ++finishedCount; });
    connect(this, &CVyWorkerTask::aborted, [this] { ++abortedCount; });
  }
  void runBody(const IVyWorkerThreads* pool)
  {
    // Counted before the body is called, so a body that throws still counts as one run.
    ++runs;
    // Stored before the body starts, because waitForAbort reaches the pool through it. Until then
    // it is null, so waitForAbort may be called only from within a body.
    m_pool = pool;
    if (m_body)
      m_body(*this);
  }
  // Waits, through the pool's own service, until the task is told to abort.
  void waitForAbort() const
  {
    // Returns only after an abort request, so a test using this must abort, destroy or shrink the
    // pool, or stop it with CtlAbort. Otherwise the worker stays busy.
    while (!telemetry().isAborted())
      m_pool->yieldCurrentThread();
  }
  // True for a task with one outcome: finished once and never aborted, or never finished and
  // aborted at least once. A task dropped from the queue (0 runs, 0 finished, 1 aborted) passes;
  // one with 1 finished and 1 aborted fails.
  bool endedOnce() const
  {
    return runs <= 1 && ((finishedCount == 1 && abortedCount == 0) || (finishedCount == 0 && abortedCount >= 1));
  }

  std::atomic<int> runs{0};
  std::atomic<int> startedCount{0};
  std::atomic<int> finishedCount{0};
  std::atomic<int> abortedCount{0};

private:
  Body m_body;
  const IVyWorkerThreads* m_pool = nullptr;
};

using TaskPtr = QSharedPointer<TestTask>;
using Worker = TVyWorkerThread<TestTask, CVyRenderThreadBase, CVyEmptyLocals>;
using Pool = TVyWorkers<TestTask, Worker, CVyEmptyLocals>;

TaskPtr makeTask(TestTask::Body body = {})
{
  return TaskPtr(new TestTask(std::move(body)));
}

// A task that blocks its worker until the gate opens.
TaskPtr gateTask(QSemaphore& entered, QSemaphore& gate)
{
  // Both semaphores are captured by reference and must outlive the run. Releasing entered before
  // blocking on gate tells the test that the task is on a worker and no longer waiting in the
  // queue.
  return makeTask([&](TestTask&) {
    entered.release();
    gate.acquire();
  });
}

// Every task gets its own copy of the body, but whatever the body captured by reference is shared
// among them. Each enqueue must be accepted, so this is not for use during an abort phase.
std::vector<TaskPtr> enqueueMany(Pool& pool, int count, TestTask::Body body = {})
{
  std::vector<TaskPtr> tasks;
  for (int i = 0; i < count; ++i)
  {
    tasks.push_back(makeTask(body));
    EXPECT_TRUE(pool.enqueue(tasks.back()));
  }
  return tasks;
}

// Reads the counts without waiting, so the caller first brings the pool to idle. Tasks that threw
// pass as well, since they too are reported finished.
void expectAllFinished(const std::vector<TaskPtr>& tasks)
{
  for (const TaskPtr& task : tasks)
  {
    EXPECT_EQ(1, task->runs);
    EXPECT_EQ(1, task->finishedCount);
    EXPECT_EQ(0, task->abortedCount);
  }
}

// For tasks dropped while still queued: the body never ran, and the abort was reported exactly
// once.
void expectAllAbortedUnrun(const std::vector<TaskPtr>& tasks)
{
  for (const TaskPtr& task : tasks)
  {
    EXPECT_EQ(0, task->runs);
    EXPECT_EQ(0, task->finishedCount);
    EXPECT_EQ(1, task->abortedCount);
  }
}
}  // namespace

TEST(VyWorkersSize, AutomaticSizeFollowsProcessorCount)
{
  // Zero and negative counts still give one worker, and from six processors on the size stays at
  // four. From three to six it matches half the count rounded down plus one: 5 gives 2 + 1 = 3.
  const struct
  {
    int ideal;
    unsigned workers;
  } cases[] = {{-1, 1}, {0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 3}, {6, 4}, {16, 4}, {64, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(c.workers, Pool::automaticSize(c.ideal)) << c.ideal << " processors";
}

TEST(VyWorkersSize, StartResolvesSizeOrTakesTheGivenOne)
{
  Pool automatic;
  automatic.start();
  EXPECT_EQ(static_cast<int>(Pool::automaticSize(QThread::idealThreadCount())), automatic.workerCount());
  Pool one;
  one.start(1);
  EXPECT_EQ(1, one.workerCount());
  EXPECT_TRUE(one.isRunning());
}

TEST(VyWorkersRun, OneWorkerRunsTasksInEnqueueOrder)
{
  Pool pool;
  pool.start(1);
  QMutex mutex;
  std::vector<int> order;
  std::vector<TaskPtr> tasks;
  for (int i = 0; i < 100; ++i)
  {
    // The index is captured by value because the loop variable changes and is gone by the time
    // later tasks run. The other captures are references to locals that outlive the wait below.
    tasks.push_back(makeTask([&, i](TestTask&) {
      QMutexLocker lock(&mutex);
      order.push_back(i);
    }));
    pool.enqueue(tasks.back());
  }
  // The vector is read without the mutex from here on, which is sound only because no task is left
  // to write to it.
  pool.awaitIdle(1);
  ASSERT_EQ(100u, order.size());
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(i, order[i]);
  expectAllFinished(tasks);
  EXPECT_EQ(0, pool.pendingCount());
}

TEST(VyWorkersRun, ManyTasksOnFourWorkersEachRunOnce)
{
  Pool pool;
  pool.start(4);
  std::atomic<int> sum{0};
  auto tasks = enqueueMany(pool, 3000, [&](TestTask&) { ++sum; });
  pool.awaitIdle(4);
  // The sum alone could hide one lost task behind another that ran twice, so the counts of each
  // task are checked too.
  EXPECT_EQ(3000, sum);
  expectAllFinished(tasks);
}

TEST(VyWorkersRun, AwaitIdleWithNothingPendingReturnsAndClearWakesWaiters)
{
  Pool pool;
  pool.start(2);
  pool.awaitIdle(2);
  pool.clear();
  EXPECT_EQ(0, pool.pendingCount());
  // With a zero timeout this only asks whether the pool is idle now. An empty queue answers true,
  // while the five waiting tasks of the next test answer false.
  EXPECT_TRUE(pool.awaitIdleFor(0));
}

TEST(VyWorkersRun, SizeZeroKeepsTasksQueuedUntilThePoolGrows)
{
  Pool pool;
  // An explicit zero is a size of its own and does not select the automatic one: the pool counts
  // as running but has no worker to take tasks.
  pool.start(0);
  EXPECT_TRUE(pool.isRunning());
  EXPECT_EQ(0, pool.workerCount());
  auto tasks = enqueueMany(pool, 5);
  EXPECT_FALSE(pool.awaitIdleFor(50));
  EXPECT_EQ(5, pool.pendingCount());
  pool.resizePool(2);
  pool.awaitIdle(2);
  expectAllFinished(tasks);
}

TEST(VyWorkersFailures, ThrowingTaskIsLoggedAndTheSameWorkerGoesOn)
{
  // Static because qInstallMessageHandler takes a plain function pointer, so the handler lambda
  // cannot capture a local. It is cleared for the case that the test runs again in the same
  // process.
  static QStringList messages;
  messages.clear();
  auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
    messages << m;
  });
  Pool pool;
  pool.start(1);
  // One task for each kind of throw: the library's error, a standard exception and a plain int.
  // The last task throws nothing and shows that the single worker is still taking work.
  std::vector<TaskPtr> tasks = {
    makeTask([](TestTask&) { throw OdError(eInvalidInput, L"broken input"); }),
    makeTask([](TestTask&) { throw std::runtime_error("out of range"); }),
    makeTask([](TestTask&) { throw 42; }),
    makeTask(),
  };
  for (auto& task : tasks)
    pool.enqueue(task);
  pool.awaitIdle(1);
  // Put back only after the pool is idle, so that all messages of the tasks are collected, and
  // before the checks, because a failing ASSERT leaves the test at once.
  qInstallMessageHandler(previous);

  expectAllFinished(tasks);
  ASSERT_EQ(3, messages.size());
  // The messages can be matched by position because one worker runs the tasks in the order they
  // were queued.
  EXPECT_EQ(QStringLiteral("_WorkerBaseTy::runBody: exception caught: OdError ' \"broken input\" '."), messages[0]);
  EXPECT_TRUE(messages[1].contains("out of range"));
  EXPECT_TRUE(messages[2].contains("unknown exception"));
}

TEST(VyWorkersControl, StoppedOrPausedPoolKeepsNewTasksForTheNextStart)
{
  Pool pool;
  pool.start(2);
  pool.stop(IVyWorkerThreads::CtlJoin);
  EXPECT_FALSE(pool.isRunning());
  // A stopped pool still accepts tasks; enqueueMany checks that for each of the ten. They wait for
  // the start below.
  auto tasks = enqueueMany(pool, 10);
  pool.start();
  pool.awaitIdle(2);
  expectAllFinished(tasks);

  // The workers of the restarted pool keep running: the stop's wake-up permits are gone.
  QThread::msleep(20);
  auto later = enqueueMany(pool, 10);
  pool.awaitIdle(2);
  expectAllFinished(later);
}

TEST(VyWorkersControl, StopDropsQueuedTasksAsAbortedAndLetsTheRunningOneFinish)
{
  Pool pool;
  pool.start(1);
  QSemaphore entered, gate;
  TaskPtr running = gateTask(entered, gate);
  pool.enqueue(running);
  // Waits until the only worker holds the gated task, so the five tasks queued next cannot start
  // before the stop.
  entered.acquire();
  auto queued = enqueueMany(pool, 5);
  // Must not join here: the running task ends only when the gate opens, which happens further down
  // in this same thread.
  pool.stop(IVyWorkerThreads::CtlNone);
  expectAllAbortedUnrun(queued);
  // The pending count includes the task that is running, not only those in the queue.
  EXPECT_EQ(1, pool.pendingCount());
  gate.release();
  pool.join();
  EXPECT_EQ(1, running->finishedCount);
  EXPECT_EQ(0, pool.pendingCount());
}

TEST(VyWorkersControl, StopWithJoinAndAbortTellsTheRunningTaskAndClosesTheAbortPhase)
{
  Pool pool;
  pool.start(2);
  QSemaphore entered;
  TaskPtr running = makeTask([&](TestTask& t) {
    entered.release();
    // The body returns only when told to abort, so the stop below can finish its join only if
    // CtlAbort reaches the running task.
    t.waitForAbort();
  });
  pool.enqueue(running);
  entered.acquire();
  pool.stop(IVyWorkerThreads::CtlJoin | IVyWorkerThreads::CtlAbort);
  EXPECT_GE(running->abortedCount, 1);
  EXPECT_EQ(0, running->finishedCount);
  EXPECT_FALSE(pool.isAborting());
  // Accepting a task here shows two things: the abort phase is closed, and a stopped pool still
  // takes new work.
  EXPECT_TRUE(pool.enqueue(makeTask()));
}

TEST(VyWorkersControl, PauseAndResumeKeepTheQueueAndTheSemaphoreSound)
{
  Pool pool;
  pool.start(2);
  std::atomic<int> sum{0};
  std::vector<TaskPtr> all;
  for (int cycle = 0; cycle < 30; ++cycle)
  {
    auto tasks = enqueueMany(pool, 40, [&](TestTask&) { ++sum; });
    all.insert(all.end(), tasks.begin(), tasks.end());
    // Even cycles pause without waiting and odd ones wait for the workers, so the queue is filled
    // and resumed in both situations.
    pool.pause(cycle % 2 ? IVyWorkerThreads::CtlJoin : IVyWorkerThreads::CtlNone);
    // The permits may exceed the queued tasks by at most one for each of the two workers. Wake-ups
    // left over from earlier pauses would pile up over the 30 cycles and break this bound.
    EXPECT_LE(pool.permits(), pool.size() + 2);
    auto more = enqueueMany(pool, 10, [&](TestTask&) { ++sum; });
    all.insert(all.end(), more.begin(), more.end());
    pool.resume();
  }
  pool.awaitIdle(2);
  // Each cycle adds 40 tasks before the pause and 10 during it, so 30 cycles give 1500 runs.
  EXPECT_EQ(30 * 50, sum);
  expectAllFinished(all);
}

TEST(VyWorkersAbort, AbortReportsQueuedTasksAbortedAndWaitsForTheRunningOnes)
{
  Pool pool;
  pool.start(2);
  QSemaphore entered;
  std::vector<TaskPtr> running;
  for (int i = 0; i < 2; ++i)
  {
    running.push_back(makeTask([&](TestTask& t) {
      entered.release();
      t.waitForAbort();
    }));
    pool.enqueue(running.back());
  }
  // Both workers are now inside a body, so the 20 tasks queued next cannot start.
  entered.acquire(2);
  auto queued = enqueueMany(pool, 20);
  // Returns only after the running tasks have ended, which is why the checks below read their
  // counts without another wait.
  pool.abort();
  EXPECT_EQ(0, pool.pendingCount());
  expectAllAbortedUnrun(queued);
  for (const auto& task : running)
  {
    EXPECT_EQ(1, task->runs);
    EXPECT_EQ(1, task->abortedCount);
    EXPECT_EQ(0, task->finishedCount);
  }
  EXPECT_TRUE(pool.isRunning());
  // An abort ends the tasks, not the pool: new work is accepted and run without another start.
  auto after = enqueueMany(pool, 5);
  pool.awaitIdle(2);
  expectAllFinished(after);
}

TEST(VyWorkersAbort, AbortEndsAlsoWhenNoWorkerDrainsTheQueue)
{
  Pool pool;
  pool.start(1);
  // With the workers joined, nobody takes tasks from the queue. The abort must report the five
  // tasks itself and still return.
  pool.pause(IVyWorkerThreads::CtlJoin);
  auto queued = enqueueMany(pool, 5);
  pool.abort();
  expectAllAbortedUnrun(queued);
  EXPECT_EQ(0, pool.pendingCount());
}

TEST(VyWorkersAbort, EnqueueIsRefusedDuringAnAbortPhase)
{
  Pool pool;
  pool.start(1);
  ASSERT_TRUE(pool.beginAbort());
  // Only the call that opens the phase gets true. The second one finds it open and gets false.
  EXPECT_FALSE(pool.beginAbort());
  TaskPtr refused = makeTask();
  EXPECT_FALSE(pool.enqueue(refused));
  // A refused task keeps its initial state, so the same object can be enqueued again once the
  // phase is closed.
  EXPECT_EQ(CVyWorkerTelemetry::kCreated, refused->telemetry().state());
  // An abort begun elsewhere is waited for but left open.
  pool.abort();
  EXPECT_TRUE(pool.isAborting());
  pool.endAbort();
  EXPECT_TRUE(pool.enqueue(refused));
  pool.awaitIdle(1);
  EXPECT_EQ(1, refused->finishedCount);
}

TEST(VyWorkersAbort, DestroyingARunningPoolAbortsAndWaitsForTheTask)
{
  QSemaphore entered;
  std::atomic<bool> returned{false};
  TaskPtr running = makeTask([&](TestTask& t) {
    entered.release();
    t.waitForAbort();
    // The delay after the abort notice makes the wait visible: if the destructor did not wait for
    // the body, returned would still be false after the reset.
    QThread::msleep(20);
    returned = true;
  });
  auto pool = std::make_unique<Pool>();
  pool->start(1);
  pool->enqueue(running);
  auto queued = enqueueMany(*pool, 3);
  entered.acquire();
  pool.reset();
  EXPECT_TRUE(returned);
  EXPECT_GE(running->abortedCount, 1);
  expectAllAbortedUnrun(queued);
}

TEST(VyWorkersAbort, ShrinkingAbortsTheRunningTasksAndRunsTheQueuedOnesWithTheNewSize)
{
  Pool pool;
  pool.start(3);
  QSemaphore entered;
  std::vector<TaskPtr> running;
  for (int i = 0; i < 3; ++i)
  {
    running.push_back(makeTask([&](TestTask& t) {
      entered.release();
      t.waitForAbort();
    }));
    pool.enqueue(running.back());
  }
  entered.acquire(3);
  auto queued = enqueueMany(pool, 50);
  // Unlike abort, shrinking gives up only the tasks that are running. The 50 queued ones stay in
  // the queue and run on the one remaining worker.
  pool.resizePool(1);
  EXPECT_TRUE(pool.isRunning());
  EXPECT_EQ(1, pool.workerCount());
  for (const auto& task : running)
    EXPECT_EQ(1, task->abortedCount);
  pool.awaitIdle(1);
  expectAllFinished(queued);

  pool.resizePool(0);
  EXPECT_TRUE(pool.isRunning());
  EXPECT_EQ(0, pool.workerCount());
}

// A producer keeps enqueueing while the controlling thread pauses, resumes, aborts and
// resizes the pool. Every accepted task must end exactly once, every refused one stay
// untouched, and the pool must drain at the end.
TEST(VyWorkersStress, ControlOperationsWhileTasksRun)
{
  Pool pool;
  pool.start(3);
  std::atomic<bool> producing{true};
  // Guards the two vectors while the producer runs. The checks at the end read them without it,
  // after the producer has been waited for.
  QMutex mutex;
  std::vector<TaskPtr> accepted, refused;
  std::unique_ptr<QThread> producer(QThread::create([&] {
    int n = 0;
    // The limit ends the producer even if the control loop takes long.
    while (producing && n < 20000)
    {
      TaskPtr task = makeTask([](TestTask& t) {
        if (t.runs % 7 == 0)
          QThread::yieldCurrentThread();
      });
      // Called outside the lock, so that enqueueing competes freely with the control operations
      // and only the bookkeeping is serialized.
      const bool ok = pool.enqueue(task);
      QMutexLocker lock(&mutex);
      (ok ? accepted : refused).push_back(task);
      ++n;
    }
  }));
  producer->start();
  for (int cycle = 0; cycle < 60; ++cycle)
  {
    // Twelve rounds of the five operations. The first resize varies its target: cycle 3 gives 1
    // worker, cycle 8 gives 3 and cycle 13 gives 2. Cycle 59 is the last and leaves four workers,
    // which the final wait relies on.
    switch (cycle % 5)
    {
    case 0: pool.pause(IVyWorkerThreads::CtlNone); break;
    case 1: pool.resume(); break;
    case 2: pool.abort(); break;
    case 3: pool.resizePool(1 + cycle % 3); break;
    case 4: pool.resizePool(4); break;
    }
    QThread::usleep(300);
  }
  producing = false;
  producer->wait();
  pool.resume();
  pool.awaitIdle(4);

  EXPECT_EQ(0, pool.pendingCount());
  for (const auto& task : accepted)
    EXPECT_TRUE(task->endedOnce()) << task->runs << " " << task->finishedCount << " " << task->abortedCount;
  // None of the counts can be negative, so a sum of zero means that all three are zero.
  for (const auto& task : refused)
    EXPECT_EQ(0, task->runs + task->finishedCount + task->abortedCount);
  // Keeps the loops above from passing only because there was nothing to check.
  EXPECT_FALSE(accepted.empty());
}
