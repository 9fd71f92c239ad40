/*
 * Runs a task on a fresh thread and polls for its end. doCheck blocks without processing events,
 * so the queued onFinished cannot run before it returns; m_timedOut then tells that slot that the
 * clean-up is its own.
 */
#include "VyQtThreadUtilsImplAsyncChecker.h"

#include "VyQtThreadUtilsImplAsyncWorker.h"
#include "VyThreadUtils.h"

#include <QDebug>

namespace VyQtThreadUtilsImpl
{
namespace
{
const int kPollMs = 50;
}

void AsyncWorker::run()
{
  try
  {
    m_task->Execute();
  }
  catch (...)
  {
    qDebug() << "VyQtThreadUtilsImpl::AsyncWorker: the simple task threw.";
  }
}

AsyncChecker::~AsyncChecker() = default;

bool AsyncChecker::doCheck(int timeoutMs)
{
  m_worker = new AsyncWorker(m_task);
  connect(m_worker, &QThread::finished, this, &AsyncChecker::onFinished);
  m_worker->start(QThread::InheritPriority);
  if (timeoutMs >= 0)
  {
    // The limit is tested after each wait: 100 allows three polls, about 150 ms, and 0 still
    // allows one.
    int elapsed = 0;
    do
    {
      m_worker->wait(kPollMs);
      if (m_worker->isFinished())
      {
        delete m_worker;
        m_worker = nullptr;
        return true;
      }
      elapsed += kPollMs;
    } while (elapsed <= timeoutMs);
  }
  m_timedOut = true;
  return false;
}

void AsyncChecker::onFinished()
{
  if (!m_timedOut)
    return;
  deleteLater();
  // The signal is emitted while the thread is still winding up, and a QThread must not be deleted
  // while it runs.
  m_worker->wait();
  delete m_worker;
  m_worker = nullptr;
}
}  // namespace VyQtThreadUtilsImpl
