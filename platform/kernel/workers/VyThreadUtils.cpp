/*
 * Starts, aborts and reports on background tasks by passing each request to the registered
 * processor, or by doing the work on the calling thread when there is none. The processor
 * registers itself on construction through one atomic pointer. Each task carries its own active
 * and aborted flags, which the start functions test and reset before the body runs.
 */
#include "VyThreadUtils.h"

#include "CVyEventHelperInfo.h"
#include "VyThreadUtilsImpl.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace
{
std::atomic<VyThreadUtilsImpl::TaskProcessor*> g_processor{nullptr};
}

VyThreadUtilsImpl::TaskProcessor::TaskProcessor()
{
  TaskProcessor* none = nullptr;
  // The exchange succeeds just when no processor is registered, so a second one leaves the first
  // in place.
  g_processor.compare_exchange_strong(none, this);
}

VyThreadUtilsImpl::TaskProcessor::~TaskProcessor()
{
  TaskProcessor* self = this;
  // Clears the pointer if it still names this object; destroying an unregistered processor does
  // not disturb the current one.
  g_processor.compare_exchange_strong(self, nullptr);
}

VyThreadUtilsImpl::TaskProcessor* VyThreadUtilsImpl::TaskProcessor::Get()
{
  return g_processor.load();
}

CVyEventHelperInfo* CVyEventHelperInfo::Get()
{
  static CVyEventHelperInfo info;
  return &info;
}

namespace VyThreadUtils
{
void Task::Abort(bool wait)
{
  m_impl.m_aborted = true;
  auto* processor = VyThreadUtilsImpl::TaskProcessor::Get();
  // Off the main thread, or without a processor, the wait is dropped and setting the flag is all
  // that happens.
  if (wait && processor && processor->IsInsideMainThread())
    processor->AbortTask(this);
}

void Task::SetProgress(int value, const CVyString& label)
{
  if (auto* processor = VyThreadUtilsImpl::TaskProcessor::Get())
    processor->SetProgressor(this, value, label);
}

bool Task::ExecuteInMainThread(const MainThreadFunction& function, bool wait)
{
  return StaticExecuteInMainThread(this, function, wait);
}

bool Task::StaticExecuteInMainThread(Task* task, const MainThreadFunction& function, bool wait)
{
  if (!task || !function)
    return false;
  if (auto* processor = VyThreadUtilsImpl::TaskProcessor::Get())
    return processor->ExecuteInMainThread(task, function, wait);
  if (!IsInsideMainThread())
    return false;
  function(task);
  return true;
}

Task* Task::GetCurrentTask()
{
  auto* processor = VyThreadUtilsImpl::TaskProcessor::Get();
  return processor ? processor->GetCurrentTaskForCurrentThread() : nullptr;
}

void RunTaskHere(Task* task)
{
  auto* impl = Task::TaskImpl::GetImpl(task);
  // The aborted flag is left alone here; RunTask and RunInlineTask clear it beforehand.
  impl->m_active = true;
  try
  {
    task->Run();
  }
  catch (...)
  {
    // The caller sees the exception; the task can be run again.
    impl->m_active = false;
    throw;
  }
  // Cleared before the notification, so OnFinished or OnAborted may start the same task again
  // without being refused as active.
  impl->m_active = false;
  if (task->IsAborted())
    task->OnAborted();
  else
    task->OnFinished();
}

bool RunTask(Task* task)
{
  if (!task || task->IsActive())
    return false;
  // An abort left from an earlier run would otherwise make the new run end as aborted.
  Task::TaskImpl::GetImpl(task)->m_aborted = false;
  if (auto* processor = VyThreadUtilsImpl::TaskProcessor::Get())
    processor->RunTask(task);
  else
    RunTaskHere(task);
  return true;
}

bool RunInlineTask(Task* task)
{
  auto* processor = VyThreadUtilsImpl::TaskProcessor::Get();
  // Checked first because RunTask makes its own null and active tests.
  if (processor && processor->SuppressInlineTasks())
    return RunTask(task);
  if (!task || task->IsActive())
    return false;
  Task::TaskImpl::GetImpl(task)->m_aborted = false;
  RunTaskHere(task);
  return true;
}

bool RunSimpleTask(SimpleTask* task, int timeoutMs)
{
  if (!task)
    return false;
  if (auto* processor = VyThreadUtilsImpl::TaskProcessor::Get())
    return processor->RunSimpleTask(task, timeoutMs);
  task->Execute();
  return true;
}

bool IsInsideMainThread()
{
  auto* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}
}  // namespace VyThreadUtils
