#pragma once
#include <QObject>

namespace VyThreadUtils
{
class SimpleTask;
}

namespace VyQtThreadUtilsImpl
{
class AsyncWorker;

// Runs a simple task on its own thread and waits for it for about a time limit. After a
// time-out the checker and its worker live on until the task's thread ends; then the checker
// deletes both on the thread that made it (which must process events).
class AsyncChecker : public QObject
{
  Q_OBJECT
public:
  explicit AsyncChecker(VyThreadUtils::SimpleTask* task) : m_task(task) {}
  ~AsyncChecker() override;

  // True when the task finished within `timeoutMs` (polled in steps of 50 ms); a negative
  // limit does not wait.
  bool doCheck(int timeoutMs);

private slots:
  void onFinished();

private:
  AsyncWorker* m_worker = nullptr;
  VyThreadUtils::SimpleTask* m_task;
  bool m_timedOut = false;
};
}  // namespace VyQtThreadUtilsImpl
