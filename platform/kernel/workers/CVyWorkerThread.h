#pragma once
#include "CVyWorkerTelemetry.h"
#include "IVyWorkerThreads.h"

#include <QThread>

// A QThread whose run is split into overridable stages: runPrologue, runBody, runEpilogue,
// with message stages around each unit of work that runBody does. It carries the thread's
// own state record. Nothing thrown by the stages leaves the thread.
class CVyWorkerThread : public QThread
{
public:
  explicit CVyWorkerThread(QObject* parent = nullptr);
  ~CVyWorkerThread() override;

  CVyWorkerTelemetry& telemetry() { return m_telemetry; }
  const CVyWorkerTelemetry& telemetry() const { return m_telemetry; }

  // Returns once `predicate` holds. The caller holds `lock` for writing; each wait releases it
  // and holds it again before the predicate is tested. Waits are bounded and the predicate is
  // tested again after each, so a wake-up that fell before the wait only delays the return.
  static bool waitCondition(const IVyWorkerThreads* pool, QWaitCondition& condition,
                            QReadWriteLock& lock, const IVyWorkerThreads::Predicate& predicate);
  static bool acquireSemaphore(const IVyWorkerThreads* pool, QSemaphore& semaphore, int permits);

protected:
  void run() final;

  virtual void runPrologue() {}
  virtual void runMessagePrologue() {}
  virtual void runBody() = 0;
  virtual void runMessageEpilogue() {}
  virtual void runMessageErrorEpilogue() {}
  virtual void runEpilogue() {}

public:
  virtual void abortCurrentTask() {}
  virtual void beginAbort() {}
  virtual void endAbort() {}

private:
  CVyWorkerTelemetry m_telemetry;
};
