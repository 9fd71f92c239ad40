/*
 * Works out on each update what a click at the cursor would trim, with the same calculator calls
 * the command uses afterwards. Update fills the edge, the cursor point and the preview; drawing
 * only reads them, and the command takes over edge and point once the input ends.
 */
#include "VyPTClickClickTracker.h"

#include "CVyInputPointManager.h"
#include "CVySelectionSet.h"
#include "CVyTrackerContext.h"
#include "VyPowerTrimSelHelper.h"
#include "VyTrimCalculator.h"

void CVyPTClickClickTracker::Update(CVyTrackerContext* context, CVyHitTestInfo* hit)
{
  if (!StartUpdate(context, hit))
    return;
  // Cleared before the early return below, so no outdated edge or preview survives when there is
  // no selection set.
  m_boundaryPath = OdDbFullSubentPath();
  m_preview.clear();
  m_bShowArrow = true;
  m_bShowPickBox = false;
  std::unique_ptr<CVySelectionSet> set = EntitiesUnderCursor(context, hit);
  if (!set)
    return;
  m_cursorPoint = context->GetInputPointManager()->CurrentPoint();
  // Any entity under the cursor may be the edge here; the curve itself is none.
  int code = SelHelper::FindBoundary(set.get(), m_boundaryPath, true, 0, false, false);
  if (!m_boundaryPath.isEmpty() && m_boundaryPath.objectIds().front() == m_curveId)
  {
    m_boundaryPath = OdDbFullSubentPath();
    code = SelHelper::kNothing;
  }
  m_bShowPickBox = !m_boundaryPath.isEmpty();
  // Codes other than these two leave the preview empty.
  if (code == SelHelper::kNothing)
    TrimCalculator::TrimToPoint(m_curveId, m_pickPoint, m_cursorPoint, m_preview);
  else if (code == SelHelper::kFound)
    TrimCalculator::TrimToBoundary(m_curveId, m_pickPoint, m_boundaryPath, m_preview);
}

void CVyPTClickClickTracker::DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo*) const
{
  if (!DrawingAccepted(context))
    return;
  for (const OdDbEntityPtr& piece : m_preview)
    context->Draw(piece.get());
  if (!m_boundaryPath.isEmpty())
    context->Highlight(m_boundaryPath, 8);
}
