#pragma once
#include <atomic>

// The state record of a worker or of a task run by one. Changes are atomic, so the state can
// be read and changed from any thread; a finished task cannot turn aborted afterwards and an
// aborted one cannot turn finished.
class CVyWorkerTelemetry
{
public:
  enum State
  {
    kCreated,
    kAwait,
    kBusy,
    kFinished,
    kAborted
  };

  // Each returns whether the state was entered.
  bool enterAwaitState();
  bool enterBusyState();
  bool enterFinishedState();
  bool enterAbortedState();

  State state() const { return static_cast<State>(m_state.load(std::memory_order_acquire)); }
  bool isAborted() const { return state() == kAborted; }
  bool isFinished() const { return state() == kFinished; }
  // How often the busy state was entered: the number of tasks a worker took up.
  int busyCount() const { return m_busyCount.load(std::memory_order_relaxed); }

private:
  // Moves to the next state unless the state is the blocking one.
  bool enterUnless(int next, int blocking);
  std::atomic<int> m_state{kCreated};
  std::atomic<int> m_busyCount{0};
};
