/*
 * Follows a distance request: input points overwrite the first point until an acceptance freezes
 * it, and overwrite the second from then on.
 */
#include "CVyArrayDistTracker.h"

#include "CVyTrackerContext.h"

void CVyArrayDistTracker::Update(CVyTrackerContext* context, CVyHitTestInfo* info)
{
  if (!context || !info)
    return;
  if (info->HasInputPoint())
  {
    if (m_picked)
    {
      m_second = context->GetCurrentPoint();
      m_secondSet = true;
    }
    else
      m_first = context->GetCurrentPoint();
  }
  else if (info->IsInputPointAccepted())
    m_picked = true;
}
