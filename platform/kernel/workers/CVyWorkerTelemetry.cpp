#include "CVyWorkerTelemetry.h"

bool CVyWorkerTelemetry::enterAwaitState()
{
  m_state.store(kAwait, std::memory_order_release);
  return true;
}

bool CVyWorkerTelemetry::enterBusyState()
{
  int expected = m_state.load(std::memory_order_acquire);
  do
  {
    if (expected == kAborted)
      return false;
  } while (!m_state.compare_exchange_weak(expected, kBusy, std::memory_order_acq_rel));
  m_busyCount.fetch_add(1, std::memory_order_relaxed);
  return true;
}

bool CVyWorkerTelemetry::enterFinishedState()
{
  int expected = m_state.load(std::memory_order_acquire);
  do
  {
    if (expected == kAborted)
      return false;
  } while (!m_state.compare_exchange_weak(expected, kFinished, std::memory_order_acq_rel));
  return true;
}

bool CVyWorkerTelemetry::enterAbortedState()
{
  int expected = m_state.load(std::memory_order_acquire);
  do
  {
    if (expected == kFinished)
      return false;
  } while (!m_state.compare_exchange_weak(expected, kAborted, std::memory_order_acq_rel));
  return true;
}
