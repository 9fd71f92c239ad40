#pragma once
#include "VyProgressorUtils.h"

#include <atomic>
#include <functional>

// The kernel's task service: background tasks that run on the task processor's worker
// threads and end on the main thread with one notification, and simple tasks that only do one
// piece of work on a thread of their own. Without a processor, tasks run inline.
namespace VyThreadUtils
{
class Task;
using MainThreadFunction = std::function<void(Task*)>;

class Task : public VyProgressorUtils::Progressible
{
public:
  // The run state of a task, kept by the kernel and the processor.
  class TaskImpl
  {
  public:
    static TaskImpl* GetImpl(Task* task) { return task ? &task->m_impl : nullptr; }

    std::atomic<bool> m_workerRun{false};  // the body runs on a worker thread
    std::atomic<bool> m_active{false};     // queued or running, not yet ended
    std::atomic<bool> m_aborted{false};
  };

  Task() = default;
  ~Task() override = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  // The work, on a worker thread (or inline). It should look at IsAborted() now and then.
  virtual void Run() = 0;
  // One of these runs on the main thread once the body has returned.
  virtual void OnFinished() {}
  virtual void OnAborted() {}

  bool IsAborted() const { return m_impl.m_aborted.load(); }
  bool IsActive() const { return m_impl.m_active.load(); }
  bool IsWorkerRun() const { return m_impl.m_workerRun.load(); }
  // Asks the task to stop. With `wait`, on the main thread, returns once the task is no
  // longer active and what it left for the main thread has been delivered.
  void Abort(bool wait);

  // For the body: progress in the status bar (0 to 100, other values: busy) and work that
  // must run on the main thread. ExecuteInMainThread answers whether the function ran (with
  // `wait`) or was queued.
  void SetProgress(int value, const CVyString& label);
  bool ExecuteInMainThread(const MainThreadFunction& function, bool wait);
  static bool StaticExecuteInMainThread(Task* task, const MainThreadFunction& function, bool wait);
  // The task that the calling worker thread runs, or none.
  static Task* GetCurrentTask();

private:
  TaskImpl m_impl;
};

class SimpleTask
{
public:
  virtual ~SimpleTask() = default;
  virtual void Execute() = 0;
};

// Queues the task to the processor; without one it runs inline. A task that is none or
// still active is refused (false).
bool RunTask(Task* task);
// Runs the task on the calling thread, body then notification, unless the processor says
// that inline tasks are suppressed now; then it is queued like RunTask.
bool RunInlineTask(Task* task);
// Runs the simple task on a thread of its own and waits up to about `timeoutMs`; true when it
// finished in time. Without a processor it runs inline.
bool RunSimpleTask(SimpleTask* task, int timeoutMs);
// Runs the body and the end notification on the calling thread.
void RunTaskHere(Task* task);
bool IsInsideMainThread();
}  // namespace VyThreadUtils
