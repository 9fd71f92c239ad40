// The task processor: tasks on the worker pool with their end on the main thread, simple tasks
// with a time limit, aborts, main-thread functions and the progress display.
#include "CVyEventHelperInfo.h"
#include "CVyApplicationServices.h"
#include "CVyMainWindow.h"
#include "CVySystemServices.h"
#include "CVyTARVOQTGate.h"
#include "CVyRenderThreadBase.h"
#include "VyEmptyLocals.h"
#include "VyQtThreadUtilsImplInitializer.h"
#include "VyQtThreadUtilsImplTaskProcessor.h"
#include "VyStatusProgress.h"
#include "VyThreadUtils.h"
#include "VyWorkers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QProgressBar>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

using Processor = VyQtThreadUtilsImpl::TaskProcessor;

namespace
{
// Runs small tasks through the processor and counts what happens to them: how often the body ran,
// on which thread, and whether the end came as finished or aborted. Bodies run on pool workers,
// while end notifications and requested functions run on the main thread, which is also the test's
// thread. A test therefore has to pump events, or make a call that delivers them itself, before it
// can see a task end. Tasks are local to the tests and are used by the workers through plain
// pointers, so a test must see them end before it returns.
class KernelTask : public VyThreadUtils::Task
{
public:
  using Body = std::function<void(KernelTask&)>;
  explicit KernelTask(Body body = {}) : m_body(std::move(body)) {}
  void Run() override
  {
    bodyThread = QThread::currentThread();
    ++runs;
    if (m_body)
      m_body(*this);
  }
  void OnFinished() override
  {
    // A failed check here means that the notification came on a worker, where code touching the
    // user interface must not run.
    EXPECT_TRUE(VyThreadUtils::IsInsideMainThread());
    ++finished;
    if (onEnd)
      onEnd(*this);
  }
  void OnAborted() override
  {
    EXPECT_TRUE(VyThreadUtils::IsInsideMainThread());
    ++aborted;
    if (onEnd)
      onEnd(*this);
  }
  // The tests wait for this sum to be exactly 1: a task ends once, either way.
  int ends() const { return finished + aborted; }
  // Polls every 0.2 ms and has no time limit, so a lost abort hangs the worker instead of letting
  // the test pass.
  void waitForAbort() const
  {
    while (!IsAborted())
      QThread::usleep(200);
  }

  // Atomic because the worker writes these while the main thread polls them.
  std::atomic<int> runs{0};
  std::atomic<int> finished{0};
  std::atomic<int> aborted{0};
  std::atomic<QThread*> bodyThread{nullptr};
  // Set before the task is started and called on the main thread, after the count has gone up.
  std::function<void(KernelTask&)> onEnd;

private:
  Body m_body;
};

// A body that says it has started, then runs until its task is aborted.
KernelTask::Body startsThenWaitsForAbort(QSemaphore& entered)
{
  // The semaphore is captured by reference and must outlive the task. Waiting on it tells a test
  // that the body is running and no longer just queued.
  return [&entered](KernelTask& t) {
    entered.release();
    t.waitForAbort();
  };
}

// Delivers queued invocations until the condition holds (at most 10 s).
bool pumpUntil(const std::function<bool()>& condition)
{
  QElapsedTimer timer;
  timer.start();
  while (!condition())
  {
    if (timer.elapsed() > 10000)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// Makes a new processor for each test. Tests that destroy it halfway or go through the initializer
// do not use this fixture.
class TaskProcessorTest : public ::testing::Test
{
protected:
  void SetUp() override { processor = std::make_unique<Processor>(); }
  void TearDown() override { processor.reset(); }
  std::unique_ptr<Processor> processor;
};
}  // namespace

TEST_F(TaskProcessorTest, TaskEndsWithOneNotificationOnTheMainThread)
{
  KernelTask plain;
  // The argument false means not to wait, as a body cannot wait for its own end. The body returns
  // normally, yet the task counts as aborted.
  KernelTask selfAborting([](KernelTask& t) { t.Abort(false); });
  ASSERT_TRUE(VyThreadUtils::RunTask(&plain));
  ASSERT_TRUE(VyThreadUtils::RunTask(&selfAborting));
  ASSERT_TRUE(pumpUntil([&] { return plain.ends() == 1 && selfAborting.ends() == 1; }));
  EXPECT_EQ(1, plain.finished);
  EXPECT_EQ(1, selfAborting.aborted);
  EXPECT_NE(QCoreApplication::instance()->thread(), plain.bodyThread.load());
  EXPECT_FALSE(plain.IsActive());
}

TEST_F(TaskProcessorTest, NotificationsComeInTheOrderTheTasksFinished)
{
  QSemaphore aDone;
  std::vector<char> order;
  KernelTask a([&](KernelTask&) { aDone.release(); });
  // The semaphore makes b finish after a although b is started first. The extra 5 ms give a's
  // worker time to complete its end after the release. The pool needs two workers here: with one,
  // b would hold it and a could never start.
  KernelTask b([&](KernelTask&) { aDone.acquire(); QThread::msleep(5); });
  a.onEnd = [&](KernelTask&) { order.push_back('A'); };
  b.onEnd = [&](KernelTask&) { order.push_back('B'); };
  VyThreadUtils::RunTask(&b);
  VyThreadUtils::RunTask(&a);
  ASSERT_TRUE(pumpUntil([&] { return order.size() == 2; }));
  EXPECT_EQ((std::vector<char>{'A', 'B'}), order);
}

TEST_F(TaskProcessorTest, CurrentTaskIsKnownOnlyInsideTheBody)
{
  std::atomic<VyThreadUtils::Task*> seen{nullptr};
  std::atomic<bool> workerRun{false};
  KernelTask task([&](KernelTask& t) {
    seen = VyThreadUtils::Task::GetCurrentTask();
    workerRun = t.IsWorkerRun();
  });
  VyThreadUtils::RunTask(&task);
  ASSERT_TRUE(pumpUntil([&] { return task.ends() == 1; }));
  EXPECT_EQ(&task, seen.load());
  EXPECT_TRUE(workerRun);
  // The mark belongs to the run and not to the task, so it is gone once the task has ended.
  EXPECT_FALSE(task.IsWorkerRun());
  EXPECT_EQ(nullptr, processor->GetCurrentTaskForCurrentThread());
}

TEST_F(TaskProcessorTest, ThrowingBodyAndRefusedTaskStillEndAborted)
{
  // The exception must stop at the worker. The task then ends as aborted, and the owner still gets
  // its notification.
  KernelTask throwing([](KernelTask&) { throw std::runtime_error("failed"); });
  VyThreadUtils::RunTask(&throwing);
  ASSERT_TRUE(pumpUntil([&] { return throwing.ends() == 1; }));
  EXPECT_EQ(1, throwing.aborted);

  // While the pool is in its abort state it turns new tasks down. A refused task must still be
  // notified, or an owner waiting for its end would wait forever; its body does not run.
  ASSERT_TRUE(Processor::s_pClipboardWorkers->beginAbort());
  KernelTask refused;
  VyThreadUtils::RunTask(&refused);
  Processor::s_pClipboardWorkers->endAbort();
  ASSERT_TRUE(pumpUntil([&] { return refused.ends() == 1; }));
  EXPECT_EQ(1, refused.aborted);
  EXPECT_EQ(0, refused.runs);
}

TEST_F(TaskProcessorTest, AbortTaskWaitsForTheRunningTaskAndDeliversItsEnd)
{
  QSemaphore entered;
  KernelTask running(startsThenWaitsForAbort(entered));
  VyThreadUtils::RunTask(&running);
  // Makes sure that the body is running, so the abort meets a task in progress and not one still
  // in the queue.
  entered.acquire();
  // With true the call returns after the worker has left the body and the notification has been
  // delivered. No events are pumped before the checks.
  running.Abort(true);
  EXPECT_FALSE(running.IsActive());
  EXPECT_EQ(1, running.aborted);
  EXPECT_EQ(0, running.finished);

  // On a task that is not active AbortTask only delivers what is pending.
  KernelTask idle;
  processor->AbortTask(&idle);
  EXPECT_EQ(0, idle.ends());
}

TEST_F(TaskProcessorTest, AnAbortedNotificationMayAbortAnotherTask)
{
  QSemaphore entered;
  KernelTask second(startsThenWaitsForAbort(entered));
  KernelTask first([](KernelTask& t) { t.Abort(false); });
  // The second task's end is delivered while the first one's notification is still on the stack.
  // Delivery must therefore cope with being entered again, and must not hold a lock that the inner
  // call needs.
  first.onEnd = [&](KernelTask&) { second.Abort(true); };
  VyThreadUtils::RunTask(&second);
  entered.acquire();
  VyThreadUtils::RunTask(&first);
  ASSERT_TRUE(pumpUntil([&] { return first.ends() == 1 && second.ends() == 1; }));
  EXPECT_EQ(1, second.aborted);
}

TEST_F(TaskProcessorTest, StoppingThePoolReachesTheRunningTasksAbort)
{
  QSemaphore entered;
  KernelTask running(startsThenWaitsForAbort(entered));
  VyThreadUtils::RunTask(&running);
  entered.acquire();
  // Stopping has to set the abort flag of the running task, since this body would otherwise loop
  // forever. The notification itself arrives later through the event loop.
  processor->Stop();
  EXPECT_TRUE(running.IsAborted());
  ASSERT_TRUE(pumpUntil([&] { return running.ends() == 1; }));
  EXPECT_EQ(1, running.aborted);
}

TEST_F(TaskProcessorTest, MainThreadFunctionsRunInOrderAndWaitingOnesBeforeTheReturn)
{
  QThread* mainThread = QCoreApplication::instance()->thread();
  // Needs no lock: it is filled by functions that run on the main thread only.
  std::vector<int> order;
  std::atomic<int> waitedRuns{0};
  std::atomic<bool> ranBeforeReturn{false};
  KernelTask other;
  KernelTask task([&](KernelTask& t) {
    // The index is captured by value because the functions may run after the loop has moved on.
    for (int i = 0; i < 3; ++i)
      t.ExecuteInMainThread([&, i](VyThreadUtils::Task* arg) {
        EXPECT_EQ(QThread::currentThread(), mainThread);
        EXPECT_EQ(&t, arg);
        order.push_back(i);
      }, false);
    VyThreadUtils::Task::StaticExecuteInMainThread(&other, [&](VyThreadUtils::Task* arg) {
      EXPECT_EQ(&other, arg);
      order.push_back(3);
      // One that asks for another runs it in the same delivery.
      arg->ExecuteInMainThread([&](VyThreadUtils::Task*) { order.push_back(4); }, false);
    }, false);
    // The waiting request is queued behind the others, so they have run by the time it returns.
    // Its result is true only if the function really ran.
    const bool ran = t.ExecuteInMainThread([&](VyThreadUtils::Task*) {
      EXPECT_EQ(QThread::currentThread(), mainThread);
      ++waitedRuns;
    }, true);
    ranBeforeReturn = ran && waitedRuns == 1;
  });
  VyThreadUtils::RunTask(&task);
  ASSERT_TRUE(pumpUntil([&] { return task.ends() == 1; }));
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), order);
  EXPECT_TRUE(ranBeforeReturn);
  EXPECT_EQ(1, waitedRuns);
}

TEST_F(TaskProcessorTest, MainThreadRequestsFromTheMainThread)
{
  KernelTask task;
  bool ran = false;
  // A request that does not wait is queued even on the main thread; UpdateCallbacks then delivers
  // it without the event loop.
  EXPECT_TRUE(processor->ExecuteInMainThread(&task, [&](VyThreadUtils::Task*) { ran = true; }, false));
  EXPECT_FALSE(ran);
  processor->UpdateCallbacks();
  EXPECT_TRUE(ran);
  // Waiting for itself would hang; it runs at once instead.
  int waited = 0;
  EXPECT_TRUE(processor->ExecuteInMainThread(&task, [&](VyThreadUtils::Task*) { ++waited; }, true));
  EXPECT_EQ(1, waited);
  // A missing task or an empty function is refused with false and nothing is run.
  EXPECT_FALSE(processor->ExecuteInMainThread(nullptr, [&](VyThreadUtils::Task*) { ++waited; }, true));
  EXPECT_FALSE(processor->ExecuteInMainThread(&task, {}, true));
  EXPECT_EQ(1, waited);
}

TEST_F(TaskProcessorTest, FunctionThatThrowsReleasesItsWaitingCaller)
{
  // Starts at -1 so that a call which never returned can be told from the answer false.
  std::atomic<int> answer{-1};
  KernelTask task([&](KernelTask& t) {
    // The exception must not reach the worker or leave it blocked: the waiting call returns false
    // and the body goes on.
    answer = t.ExecuteInMainThread([](VyThreadUtils::Task*) { throw std::runtime_error("no"); }, true) ? 1 : 0;
  });
  VyThreadUtils::RunTask(&task);
  ASSERT_TRUE(pumpUntil([&] { return task.ends() == 1; }));
  EXPECT_EQ(0, answer);
}

TEST_F(TaskProcessorTest, WaitOnTheMainThreadServesTheTasksThatWaitForIt)
{
  std::vector<std::unique_ptr<KernelTask>> tasks;
  std::atomic<int> served{0};
  for (int i = 0; i < 8; ++i)
  {
    tasks.emplace_back(new KernelTask([&](KernelTask& t) {
      t.ExecuteInMainThread([&](VyThreadUtils::Task*) { ++served; }, true);
    }));
    VyThreadUtils::RunTask(tasks.back().get());
  }
  // The eight bodies block until the main thread runs their functions, and the main thread is in
  // here. Wait must keep delivering requests, as a plain join would deadlock.
  processor->Wait();
  EXPECT_EQ(8, served);
  // Wait covers the bodies; end notifications may still be queued behind it.
  ASSERT_TRUE(pumpUntil([&] {
    for (const auto& t : tasks)
      if (t->ends() != 1)
        return false;
    return true;
  }));
}

TEST(TaskProcessorShutdown, DestroyingTheProcessorReleasesAWorkerWaitingForTheMainThread)
{
  // Not the fixture's processor, because this one is destroyed in the middle of the test.
  auto processor = std::make_unique<Processor>();
  QSemaphore asked;
  std::atomic<int> answer{-1};
  KernelTask task([&](KernelTask& t) {
    asked.release();
    answer = t.ExecuteInMainThread([](VyThreadUtils::Task*) {}, true) ? 1 : 0;
  });
  VyThreadUtils::RunTask(&task);
  asked.acquire();
  // The semaphore is released just before the request is made; the pause gives the worker time to
  // block in it. The main thread pumps no events, so the function cannot run and the destructor
  // has to answer the worker with false.
  QThread::msleep(10);
  processor.reset();
  EXPECT_EQ(0, answer);
  EXPECT_EQ(nullptr, Processor::s_pClipboardWorkers);
}

TEST_F(TaskProcessorTest, SimpleTasksWithATimeLimit)
{
  struct Sleeper : VyThreadUtils::SimpleTask
  {
    explicit Sleeper(int ms) : ms(ms) {}
    void Execute() override
    {
      QThread::msleep(static_cast<unsigned long>(ms));
      done = true;
    }
    int ms;
    std::atomic<bool> done{false};
  };
  Sleeper quick(10);
  // A limit of 0 does not mean no waiting: the call returns after the 10 ms body is done.
  EXPECT_TRUE(VyThreadUtils::RunSimpleTask(&quick, 0));
  EXPECT_TRUE(quick.done);

  Sleeper slow(600);
  QElapsedTimer timer;
  timer.start();
  // Running out of time ends the wait and not the work: after 100 ms the call gives up, while the
  // thread sleeps on to 600 ms.
  EXPECT_FALSE(VyThreadUtils::RunSimpleTask(&slow, 100));
  EXPECT_GE(timer.elapsed(), 100);
  EXPECT_FALSE(slow.done);
  // The thread still uses this local object, so the test may not return before the body is done.
  ASSERT_TRUE(pumpUntil([&] { return slow.done.load(); }));

  Sleeper never(50);
  timer.restart();
  // A negative limit returns false without waiting, but the task is started all the same.
  EXPECT_FALSE(VyThreadUtils::RunSimpleTask(&never, -1));
  EXPECT_LT(timer.elapsed(), 50);
  ASSERT_TRUE(pumpUntil([&] { return never.done.load(); }));
  // The timed-out checkers delete themselves once their threads have ended.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(TaskProcessorTest, ProgressShownInTheStatusBar)
{
  CVyMainWindow* window = GetVySystemServices()->GetMainWindow();
  ASSERT_NE(nullptr, window);
  QProgressBar* bar = CVyStatusProgress::Bar();
  ASSERT_NE(nullptr, bar);
  KernelTask task;

  processor->StartProgress();
  EXPECT_TRUE(window->IsProgressActive());
  // A maximum of 0 makes a QProgressBar show a busy indicator without a percentage.
  EXPECT_EQ(0, bar->maximum());
  EXPECT_EQ(QStringLiteral("Processing..."), bar->format());

  // Values from 0 to 100 are shown as a percentage. Those just outside, -1 and 101, switch the bar
  // to the busy indicator while the label is still shown.
  const struct
  {
    int value;
    bool percentage;
  } cases[] = {{0, true}, {50, true}, {100, true}, {-1, false}, {101, false}};
  for (const auto& c : cases)
  {
    processor->SetProgressor(&task, c.value, L"Counting");
    // The display is updated by a queued call; sending the processor's posted calls delivers it
    // without running other events.
    QCoreApplication::sendPostedEvents(processor.get(), QEvent::MetaCall);
    EXPECT_EQ(c.percentage ? 100 : 0, bar->maximum()) << c.value;
    EXPECT_EQ(QStringLiteral("Counting"), bar->format());
    if (c.percentage)
    {
      EXPECT_EQ(c.value, window->ProgressPosition());
    }
  }

  processor->StopProgress();
  EXPECT_FALSE(window->IsProgressActive());
  // Stopping puts the bar back in percentage mode and at the end, so that a busy indicator does
  // not stay behind.
  EXPECT_EQ(100, bar->maximum());
  EXPECT_EQ(100, processor->ProgressValue());
}

TEST_F(TaskProcessorTest, TaskWithALabelOpensAndClosesTheDisplay)
{
  CVyMainWindow* window = GetVySystemServices()->GetMainWindow();
  std::atomic<bool> activeInBody{false};
  KernelTask task([&](KernelTask& t) {
    // Waits for the answer, so the display is examined while the body is certainly still running.
    t.ExecuteInMainThread([&](VyThreadUtils::Task*) { activeInBody = window->IsProgressActive(); }, true);
    t.SetProgress(40, L"Reading");
  });
  // Having a default label is what makes the processor open the display for this task; it must be
  // set before the task starts.
  task.GetProgressor()->SetDefaultProgressLabel(L"Loading");
  VyThreadUtils::RunTask(&task);
  ASSERT_TRUE(pumpUntil([&] { return task.ends() == 1 && !window->IsProgressActive(); }));
  EXPECT_TRUE(activeInBody);
  // The task itself reported 40; closing the display moves the value to 100. The last label stays,
  // and it has replaced the default one.
  EXPECT_EQ(100, processor->ProgressValue());
  EXPECT_EQ(CVyString(L"Reading"), processor->ProgressLabel());
}

TEST_F(TaskProcessorTest, InlineTasksAreSuppressedByTheGateTheEventOrTheFlag)
{
  EXPECT_FALSE(processor->SuppressInlineTasks());
  {
    // The suppression lasts as long as this object and ends at the closing brace.
    CVyEventHelperInfo::SynchronousScope scope;
    EXPECT_TRUE(processor->SuppressInlineTasks());
  }
  struct Gate : CVyTARVOQTGate
  {
    bool SuppressServices() const override { return false; }
    bool SuppressInlineTasks() const override { return true; }
  } gate;
  SetVyTARVOQTGate(&gate);
  EXPECT_TRUE(processor->SuppressInlineTasks());
  SetVyTARVOQTGate(nullptr);

  CVyApplicationServices* application = GetVySystemServices()->GetApplicationServices();
  // The application object outlives the test, so the old flags are kept and put back at the end.
  const unsigned flags = application->GetFlags1();
  application->SetFlags1(flags | (1u << 17));
  EXPECT_TRUE(processor->SuppressInlineTasks());
  // Suppressed inline tasks go to the pool.
  KernelTask task;
  VyThreadUtils::RunInlineTask(&task);
  // EXPECT and not ASSERT, so that the flags below are restored even if the task does not end.
  EXPECT_TRUE(pumpUntil([&] { return task.ends() == 1; }));
  EXPECT_NE(QCoreApplication::instance()->thread(), task.bodyThread.load());
  application->SetFlags1(flags);
}

// Many tasks that report progress and wait for the main thread, some aborted from the main
// thread while they run: each ends exactly once and the pool drains.
TEST_F(TaskProcessorTest, StressManyTasksWithCallbacksAndAborts)
{
  std::vector<std::unique_ptr<KernelTask>> tasks;
  std::atomic<int> callbacks{0};
  for (int i = 0; i < 400; ++i)
  {
    // Tasks with an even index wait for their function and the odd ones do not, so both kinds of
    // request are in the queue together.
    tasks.emplace_back(new KernelTask([&, i](KernelTask& t) {
      t.SetProgress(i % 101, L"Stress");
      t.ExecuteInMainThread([&](VyThreadUtils::Task*) { ++callbacks; }, i % 2 == 0);
    }));
    VyThreadUtils::RunTask(tasks.back().get());
    // Every 25th round aborts an earlier task: i = 50 aborts task 25, and i = 0 aborts the task
    // just started. The target may be queued, running or already ended. It may also be waiting for
    // the main thread, so the abort has to serve requests while it waits.
    if (i % 25 == 0)
      tasks[i / 2]->Abort(true);
  }
  ASSERT_TRUE(pumpUntil([&] {
    for (const auto& t : tasks)
      if (t->ends() != 1)
        return false;
    return true;
  }));
  processor->Wait();
  for (const auto& t : tasks)
  {
    EXPECT_EQ(1, t->ends());
    // Zero is allowed: a task aborted before a worker took it ends without having run.
    EXPECT_LE(t->runs, 1);
  }
  // An upper limit, as requests of aborted tasks may be dropped.
  EXPECT_LE(callbacks, 400);
}

TEST(TaskProcessorInitializer, MakesOneProcessorUnlessTheGateSaysNo)
{
  VyQtThreadUtilsImpl::Initializer initializer;
  initializer.DocumentCreated(nullptr);
  Processor* first = VyQtThreadUtilsImpl::m_pProcessor;
  ASSERT_NE(nullptr, first);
  initializer.DocumentCreated(nullptr);
  EXPECT_EQ(first, VyQtThreadUtilsImpl::m_pProcessor);
  // Both access paths lead to the same object, and Uninit has to clear both, or one would point to
  // a destroyed processor.
  EXPECT_EQ(first, VyThreadUtilsImpl::TaskProcessor::Get());
  initializer.Uninit();
  EXPECT_EQ(nullptr, VyQtThreadUtilsImpl::m_pProcessor);
  EXPECT_EQ(nullptr, VyThreadUtilsImpl::TaskProcessor::Get());

  struct Gate : CVyTARVOQTGate
  {
    bool SuppressServices() const override { return true; }
    bool SuppressInlineTasks() const override { return false; }
  } gate;
  SetVyTARVOQTGate(&gate);
  initializer.Init();
  EXPECT_EQ(nullptr, VyQtThreadUtilsImpl::m_pProcessor);
  // The gate lives on this test's stack and must not stay registered.
  SetVyTARVOQTGate(nullptr);
}
