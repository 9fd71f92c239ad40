#pragma once
#include "CVyWorkerTask.h"

#include <atomic>

class IVyWorkerThreads;
namespace VyThreadUtils
{
class Task;
}

namespace VyQtThreadUtilsImpl
{
class TaskProcessor;

// What a wrapper carries to the main thread.
struct Data
{
  VyThreadUtils::Task* task = nullptr;  // not owned
};

// The pool's task for one queued kernel task. It makes sure that the kernel task ends with
// exactly one notification on the main thread, whether its body ran, threw, or never ran
// because the pool aborted it first; and it passes an abort of the pool on to the kernel task.
class Task : public CVyWorkerTask
{
public:
  Task(TaskProcessor* processor, const Data& data);
  ~Task() override;

  void runBody(const IVyWorkerThreads* pool);
  void ProcessTask(bool withProgress);

  template <class T>
  void enterAbortedState(QSharedPointer<T>& self)
  {
    CVyWorkerTask::enterAbortedState(self);
    abortKernelTask();
  }

  const Data& data() const { return m_data; }

private:
  // Whoever moves the wrapper out of the queued phase reports the end: the worker after the
  // body, or an abort that came first.
  enum Phase
  {
    kQueued,
    kRunning,
    kEnded
  };
  void abortKernelTask();
  void leaveWorker();

  TaskProcessor* m_processor;
  Data m_data;
  std::atomic<int> m_phase{kQueued};
  bool m_onWorker = false; // runBody set the worker state that leaveWorker gives back
  bool m_wasWorkerRun = false;
};
}  // namespace VyQtThreadUtilsImpl
