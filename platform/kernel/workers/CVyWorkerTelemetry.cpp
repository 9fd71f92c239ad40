/*
 * Moves the state of a worker or task through one atomic, using an unconditional store for
 * awaiting and a guarded exchange for the rest.
 */
#include "CVyWorkerTelemetry.h"

bool CVyWorkerTelemetry::enterAwaitState()
{
  m_state.store(kAwait, std::memory_order_release);
  return true;
}

bool CVyWorkerTelemetry::enterBusyState()
{
  if (!enterUnless(kBusy, kAborted))
    return false;
  m_busyCount.fetch_add(1, std::memory_order_relaxed);
  return true;
}

bool CVyWorkerTelemetry::enterFinishedState()
{
  return enterUnless(kFinished, kAborted);
}

bool CVyWorkerTelemetry::enterAbortedState()
{
  return enterUnless(kAborted, kFinished);
}

bool CVyWorkerTelemetry::enterUnless(int next, int blocking)
{
  int expected = m_state.load(std::memory_order_acquire);
  do
  {
    // A failed exchange reloads expected, so a blocking state set meanwhile by another thread is
    // still noticed.
    if (expected == blocking)
      return false;
  } while (!m_state.compare_exchange_weak(expected, next, std::memory_order_acq_rel));
  return true;
}
