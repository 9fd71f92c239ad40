/*
 * Runs a worker thread as prologue, body and epilogue, logging what the body throws, and supplies
 * the blocking waits used by pool code.
 */
#include "CVyWorkerThread.h"

#include "CVyString.h"
#include "OdError.h"

#include <QDebug>
#include <QReadWriteLock>
#include <QSemaphore>
#include <QWaitCondition>

namespace
{
const unsigned long kWaitSliceMs = 50;
}

CVyWorkerThread::CVyWorkerThread(QObject* parent) : QThread(parent)
{
}

CVyWorkerThread::~CVyWorkerThread() = default;

void CVyWorkerThread::run()
{
  runPrologue();
  // An exception must not leave QThread::run: it would end the process.
  try
  {
    runBody();
  }
  catch (const OdError& e)
  {
    qDebug() << "CVyWorkerThread::run: exception caught: OdError '"
             << CVyString(e.description()).ToQString() << "'.";
  }
  catch (const std::exception& e)
  {
    qDebug() << "CVyWorkerThread::run: exception caught: '" << e.what() << "'.";
  }
  catch (...)
  {
    qDebug() << "CVyWorkerThread::run: unknown exception caught.";
  }
  // Reached after a normal body and after a caught exception alike, so clean-up placed here is not
  // skipped when work fails.
  runEpilogue();
}

bool CVyWorkerThread::waitCondition(const IVyWorkerThreads*, QWaitCondition& condition,
                                    QReadWriteLock& lock, const IVyWorkerThreads::Predicate& predicate)
{
  // Timeout and wake-up both lead back to the predicate, so a missed wake-up costs about 50 ms;
  // there is no overall time limit.
  while (!predicate())
    condition.wait(&lock, kWaitSliceMs);
  return true;
}

bool CVyWorkerThread::acquireSemaphore(const IVyWorkerThreads*, QSemaphore& semaphore, int permits)
{
  if (permits <= 0)
    return true;
  semaphore.acquire(permits);
  return true;
}
