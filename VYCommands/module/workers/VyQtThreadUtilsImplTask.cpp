/*
 * Runs a kernel task inside its pool wrapper and reports its end to the processor. runBody claims
 * the wrapper, marks the current thread as working for the task and calls ProcessTask, which runs
 * the body between queued start and stop requests for the progress display. An abort competes for
 * the same m_phase: the first atomic change away from kQueued decides which side reports.
 */
#include "VyQtThreadUtilsImplTask.h"

#include "VyQtThreadUtilsImplTaskProcessor.h"
#include "VyStartStopHelper.h"
#include "VyThreadUtils.h"

#include <memory>

namespace VyQtThreadUtilsImpl
{
Task::Task(TaskProcessor* processor, const Data& data) : m_processor(processor), m_data(data)
{
}

Task::~Task() = default;

void Task::runBody(const IVyWorkerThreads*)
{
  int expected = kQueued;
  if (!m_phase.compare_exchange_strong(expected, kRunning))
    return;
  VyThreadUtils::Task* task = m_data.task;
  auto* impl = VyThreadUtils::Task::TaskImpl::GetImpl(task);
  m_wasWorkerRun = impl->m_workerRun.exchange(true);
  m_onWorker = true;
  m_processor->SetSystemOutputForThread(task);
  // Covers an exception thrown before ProcessTask reaches its own leaveWorker call; after that
  // call it does nothing.
  StartStopHelper restore({}, [&] { leaveWorker(); });
  ProcessTask(true);
}

// Before the end is announced: whoever hears of it sees the task off the worker.
void Task::leaveWorker()
{
  if (!m_onWorker)
    return;
  m_onWorker = false;
  m_processor->SetSystemOutputForThread(nullptr);
  VyThreadUtils::Task::TaskImpl::GetImpl(m_data.task)->m_workerRun = m_wasWorkerRun;
}

void Task::ProcessTask(bool withProgress)
{
  VyThreadUtils::Task* task = m_data.task;
  // Lives until after the end is queued, so StopProgress is posted behind that notification.
  std::unique_ptr<StartStopHelper> bracket;
  if (withProgress)
  {
    const auto* progressor = task->GetProgressor();
    const CVyString label = progressor->GetDefaultProgressLabel();
    TaskProcessor* processor = m_processor;
    std::function<void()> start;
    if (!label.isEmpty() || progressor->GetDefaultProgressorMode() != 0)
      start = [processor] { QMetaObject::invokeMethod(processor, "StartProgress", Qt::QueuedConnection); };
    bracket.reset(new StartStopHelper(
      start, [processor] { QMetaObject::invokeMethod(processor, "StopProgress", Qt::QueuedConnection); }));
    if (!label.isEmpty())
      m_processor->SetProgressor(task, -1, label);
  }
  try
  {
    task->Run();
  }
  catch (...)
  {
    // A body that throws still ends its task: aborted.
    VyThreadUtils::Task::TaskImpl::GetImpl(task)->m_aborted = true;
    leaveWorker();
    m_phase = kEnded;
    m_processor->SetAborted(m_data);
    throw;
  }
  leaveWorker();
  m_phase = kEnded;
  if (task->IsAborted())
    m_processor->SetAborted(m_data);
  else
    m_processor->SetFinishded(m_data);
}

void Task::abortKernelTask()
{
  int expected = kQueued;
  // On failure the exchange stores the phase it found in `expected`: kRunning passes the abort on,
  // kEnded needs nothing more.
  if (m_phase.compare_exchange_strong(expected, kEnded))
  {
    VyThreadUtils::Task::TaskImpl::GetImpl(m_data.task)->m_aborted = true;
    m_processor->SetAborted(m_data);
  }
  else if (expected == kRunning)
  {
    m_data.task->Abort(false);
  }
}
}  // namespace VyQtThreadUtilsImpl
