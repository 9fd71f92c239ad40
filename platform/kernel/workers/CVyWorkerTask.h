#pragma once
#include "CVyWorkerTelemetry.h"

#include <QObject>
#include <QSharedPointer>

// Base of the tasks that worker pools run: a QObject with its state record and the three
// signals of its life. The pool moves a task through its states with the enter...State
// members, each given the task's own shared pointer.
class CVyWorkerTask : public QObject
{
  Q_OBJECT
public:
  explicit CVyWorkerTask(QObject* parent = nullptr);
  ~CVyWorkerTask() override;

  CVyWorkerTelemetry& telemetry() { return m_telemetry; }
  const CVyWorkerTelemetry& telemetry() const { return m_telemetry; }

  template <class T>
  void enterBusyState(QSharedPointer<T>&)
  {
    if (m_telemetry.enterBusyState())
      emit started();
  }
  template <class T>
  void enterFinishedState(QSharedPointer<T>&)
  {
    if (m_telemetry.enterFinishedState())
      emit finished();
  }
  // A task may be told of an abort more than once; each time that it is (still) aborted it
  // says so again. A task that has finished stays finished.
  template <class T>
  void enterAbortedState(QSharedPointer<T>&)
  {
    if (m_telemetry.enterAbortedState())
      emit aborted();
  }

signals:
  void started();
  void finished();
  void aborted();

private:
  CVyWorkerTelemetry m_telemetry;
};
