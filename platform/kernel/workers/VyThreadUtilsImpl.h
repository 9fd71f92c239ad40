#pragma once
#include "VyThreadUtils.h"

namespace VyThreadUtilsImpl
{
// What the kernel's task service hands its work to. There is at most one processor; the
// kernel finds it through Get(). The first processor constructed becomes the current one.
class TaskProcessor
{
public:
  TaskProcessor();
  virtual ~TaskProcessor();
  TaskProcessor(const TaskProcessor&) = delete;
  TaskProcessor& operator=(const TaskProcessor&) = delete;

  static TaskProcessor* Get();

  virtual void RunTask(VyThreadUtils::Task* task) = 0;
  virtual bool RunSimpleTask(VyThreadUtils::SimpleTask* task, int timeoutMs) = 0;
  virtual void AbortTask(VyThreadUtils::Task* task) = 0;
  virtual void SetProgressor(VyThreadUtils::Task* task, int value, const CVyString& label) = 0;
  virtual bool ExecuteInMainThread(VyThreadUtils::Task* task, const VyThreadUtils::MainThreadFunction& function,
                                   bool wait) = 0;
  virtual VyThreadUtils::Task* GetCurrentTaskForCurrentThread() = 0;
  virtual bool IsInsideMainThread() const = 0;
  virtual bool SuppressInlineTasks() const = 0;
};
}  // namespace VyThreadUtilsImpl
