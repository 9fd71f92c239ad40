#pragma once
#include <QThread>

namespace VyThreadUtils
{
class SimpleTask;
}

namespace VyQtThreadUtilsImpl
{
// The thread of one simple task.
class AsyncWorker : public QThread
{
public:
  explicit AsyncWorker(VyThreadUtils::SimpleTask* task) : m_task(task) {}

protected:
  void run() override;

private:
  VyThreadUtils::SimpleTask* m_task;  // not owned
};
}  // namespace VyQtThreadUtilsImpl
