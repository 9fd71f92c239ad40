/*
 * Leaves the last Ctrl state unchanged while tracking is disabled.
 */
#include "VyControlTracker.h"

#include "CVyTrackerContext.h"

void CVyControlTracker::Update(CVyTrackerContext* context, CVyHitTestInfo* info)
{
  if (!context || !info || !context->IsTrackingEnabled())
    return;
  m_ctrl = info->IsCtrlPressed();
}
