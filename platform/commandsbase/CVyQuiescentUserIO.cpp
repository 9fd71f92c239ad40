/*
 * Tracks at most one active object through a pointer that does not own it; the destructor clears
 * that pointer so it cannot dangle.
 */
#include "CVyQuiescentUserIO.h"

namespace
{
CVyQuiescentUserIO* g_activeIO = nullptr;
}

CVyQuiescentUserIO::CVyQuiescentUserIO(std::function<int()> pendingInput)
  : m_pendingInput(std::move(pendingInput))
{
}

CVyQuiescentUserIO::~CVyQuiescentUserIO()
{
  Deactivate();
}

CVyQuiescentUserIO* CVyQuiescentUserIO::GetActiveIO()
{
  return g_activeIO;
}

void CVyQuiescentUserIO::Activate()
{
  g_activeIO = this;
}

void CVyQuiescentUserIO::Deactivate()
{
  // Another object may have become active meanwhile, and it must stay so.
  if (g_activeIO == this)
    g_activeIO = nullptr;
}

int CVyQuiescentUserIO::Execute()
{
  Deactivate();
  if (m_ran || !m_pendingInput)
    return kVyNone;
  // Set before the call, so that a nested Execute does not run the input again.
  m_ran = true;
  return m_pendingInput();
}
