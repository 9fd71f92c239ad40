/*
 * Remembers the cursor on each Update and draws a closed rectangle from it when asked. Drawing
 * uses the remembered cursor, not the hit-test info passed to it, so nothing appears before the
 * first Update that carries info.
 */
#include "CVyFrameTracker.h"
#include "CVyTrackerContext.h"
#include "OdDbPolyline.h"

CVyFrameTracker::CVyFrameTracker(CVySelectionSet* set, const vyt_resbufW* chain, const OdGePoint3d& corner,
                                 bool window)
  : m_set(set), m_chain(chain), m_corner(corner), m_window(window)
{
}

void CVyFrameTracker::Update(CVyTrackerContext*, CVyHitTestInfo* info)
{
  if (!info)
    return;
  m_cursor = info->cursor;
  m_hasCursor = true;
}

void CVyFrameTracker::DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo*) const
{
  if (!context || !m_hasCursor)
    return;
  OdSmartPtr<OdDbPolyline> frame = OdDbPolyline::createObject();
  // The corners go round in order so that the sides do not cross: corner (0,0) and cursor (4,3)
  // give (0,0), (4,0), (4,3), (0,3). Heights are dropped.
  frame->addVertexAt(0, OdGePoint2d(m_corner.x, m_corner.y));
  frame->addVertexAt(1, OdGePoint2d(m_cursor.x, m_corner.y));
  frame->addVertexAt(2, OdGePoint2d(m_cursor.x, m_cursor.y));
  frame->addVertexAt(3, OdGePoint2d(m_corner.x, m_cursor.y));
  frame->setClosed(true);
  context->Draw(frame.get());
}

bool CVyFrameTracker::DoCustomSelection(CVyView*, const std::vector<OdGePoint3d>*)
{
  return false;
}
