#include "CVyUserIOTracker.h"

#include "CVyEdInputTracker.h"
#include "CVyTrackerContext.h"
#include "OdError.h"

void CVyUserIOTracker::Update(CVyTrackerContext*, CVyHitTestInfo* info)
{
  if (!m_tracker || !info)
    return;
  // A position the drawing cannot hold keeps the preview it had, as for a request's tracker.
  try
  {
    m_tracker->setValue(info->point);
  }
  catch (const OdError&)
  {
  }
}

void CVyUserIOTracker::DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo*) const
{
  if (m_tracker && context && m_tracker->IsPreviewEnabled())
    context->Draw(m_tracker->drawable());
}
