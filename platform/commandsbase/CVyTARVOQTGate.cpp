/*
 * Holds the installed gate in one atomic pointer, null until set.
 */
#include "CVyTARVOQTGate.h"

#include <atomic>

namespace
{
std::atomic<CVyTARVOQTGate*> g_gate{nullptr};
}

CVyTARVOQTGate* GetVyTARVOQTGate()
{
  return g_gate.load();
}

void SetVyTARVOQTGate(CVyTARVOQTGate* gate)
{
  g_gate.store(gate);
}
