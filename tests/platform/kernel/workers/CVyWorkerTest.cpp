// The kernel's worker services: state records, waiting, threads that survive their work
// throwing, and the task service without a processor.
#include "CVyWorkerTelemetry.h"
#include "CVyWorkerThread.h"
#include "OdError.h"
#include "VyThreadUtils.h"

#include <QReadWriteLock>
#include <QSemaphore>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

// Each row holds a starting state and what the three enter calls should return from it. Three
// fresh objects are driven to that state, one per call, because an accepted call moves the state
// on and would spoil the next check.
TEST(CVyWorkerTelemetry, FinishedAndAbortedExcludeEachOther)
{
  using T = CVyWorkerTelemetry;
  const struct
  {
    T::State from;
    bool busy, finished, aborted;
  } cases[] = {
    {T::kAwait, true, true, true},
    {T::kBusy, true, true, true},
    {T::kFinished, true, true, false},
    {T::kAborted, false, false, true},
  };
  for (const auto& c : cases)
  {
    // Walks along permitted transitions only: kFinished is reached through await and busy,
    // kAborted straight from await, and kAwait needs the first call alone. The assertion in the
    // lambda returns from the lambda, not from the test.
    auto reach = [&](T& t) {
      t.enterAwaitState();
      if (c.from == T::kBusy || c.from == T::kFinished)
        t.enterBusyState();
      if (c.from == T::kFinished)
        t.enterFinishedState();
      if (c.from == T::kAborted)
        t.enterAbortedState();
      ASSERT_EQ(c.from, t.state());
    };
    T a, b, d;
    reach(a);
    reach(b);
    reach(d);
    EXPECT_EQ(c.busy, a.enterBusyState()) << c.from;
    EXPECT_EQ(c.finished, b.enterFinishedState()) << c.from;
    EXPECT_EQ(c.aborted, d.enterAbortedState()) << c.from;
  }
}

namespace
{
// The body comes from the test, while the stages around it only count. The counters are atomic
// because the worker thread raises them and the test thread reads them.
class ScriptedThread : public CVyWorkerThread
{
public:
  explicit ScriptedThread(std::function<void()> body) : m_body(std::move(body)) {}
  std::atomic<int> prologues{0}, epilogues{0};

protected:
  void runPrologue() override { ++prologues; }
  void runBody() override { m_body(); }
  void runEpilogue() override { ++epilogues; }

private:
  std::function<void()> m_body;
};
}  // namespace

TEST(CVyWorkerThread, RunStagesRunAndNothingThrownLeavesTheThread)
{
  const std::function<void()> bodies[] = {
    [] {},
    [] { throw OdError(eInvalidInput, L"bad"); },
    [] { throw std::runtime_error("bad"); },
    [] { throw 1; },
  };
  for (const auto& body : bodies)
  {
    ScriptedThread thread(body);
    thread.start();
    // The bounded wait turns a hung thread into a failure after five seconds. Once it succeeds the
    // thread has ended, so the counters are final; an epilogue count of 1 shows that stage also
    // runs after a throwing body.
    ASSERT_TRUE(thread.wait(5000));
    EXPECT_EQ(1, thread.prologues);
    EXPECT_EQ(1, thread.epilogues);
  }
}

TEST(CVyWorkerThread, WaitConditionReturnsOnceThePredicateHolds)
{
  QReadWriteLock lock;
  QWaitCondition condition;
  std::atomic<bool> ready{false};
  std::unique_ptr<QThread> setter(QThread::create([&] {
    QThread::msleep(20);
    ready = true;  // no wake-up on purpose: the bounded wait must notice anyway
  }));
  setter->start();
  // QWaitCondition needs the lock held by the caller, so it is taken before waiting. The setter
  // never touches the lock and so cannot be blocked by it.
  QWriteLocker locker(&lock);
  CVyWorkerThread::waitCondition(nullptr, condition, lock, [&] { return ready.load(); });
  EXPECT_TRUE(ready);
  setter->wait();

  QSemaphore semaphore(3);
  EXPECT_TRUE(CVyWorkerThread::acquireSemaphore(nullptr, semaphore, 2));
  EXPECT_EQ(1, semaphore.available());
}

namespace
{
// Plain ints are enough here, since without a processor Run and its callbacks stay on the calling
// thread.
struct CountingTask : VyThreadUtils::Task
{
  void Run() override
  {
    ++runs;
    if (throwInBody)
      throw std::runtime_error("failed");
    if (abortInBody)
      Abort(false);
  }
  void OnFinished() override { ++finished; }
  void OnAborted() override { ++aborted; }
  bool abortInBody = false;
  bool throwInBody = false;
  int runs = 0, finished = 0, aborted = 0;
};
}  // namespace

TEST(VyThreadUtils, WithoutAProcessorTasksRunInline)
{
  CountingTask plain, aborting;
  aborting.abortInBody = true;
  EXPECT_TRUE(VyThreadUtils::RunTask(&plain));
  EXPECT_TRUE(VyThreadUtils::RunInlineTask(&aborting));
  EXPECT_EQ(1, plain.finished);
  EXPECT_EQ(1, aborting.aborted);
  EXPECT_FALSE(plain.IsActive());
  EXPECT_FALSE(VyThreadUtils::RunTask(nullptr));

  // A body that throws inline leaves the task ready to run again.
  CountingTask throwing;
  throwing.throwInBody = true;
  // The exception reaches the caller and OnFinished is not called, so the count of 1 further down
  // comes from the second run alone.
  EXPECT_THROW(VyThreadUtils::RunInlineTask(&throwing), std::runtime_error);
  EXPECT_FALSE(throwing.IsActive());
  throwing.throwInBody = false;
  EXPECT_TRUE(VyThreadUtils::RunInlineTask(&throwing));
  EXPECT_EQ(1, throwing.finished);

  int ran = 0;
  EXPECT_TRUE(plain.ExecuteInMainThread([&](VyThreadUtils::Task*) { ++ran; }, true));
  EXPECT_EQ(1, ran);
  // Starts as true, so the false checked below can only come from the call made on the worker.
  // There the functor is refused and ran stays at 1.
  std::atomic<bool> fromWorker{true};
  std::unique_ptr<QThread> worker(QThread::create([&] {
    fromWorker = plain.ExecuteInMainThread([&](VyThreadUtils::Task*) { ++ran; }, true);
  }));
  worker->start();
  worker->wait();
  EXPECT_FALSE(fromWorker);
  EXPECT_EQ(1, ran);
  EXPECT_EQ(nullptr, VyThreadUtils::Task::GetCurrentTask());
}
