/*
 * Previews the second pick of a corner trim. Update drops the last result, looks for a boundary
 * under the cursor and, for a single object, has TrimCalculator cut both curves to their corner.
 * DrawDDTracker only paints what the latest Update stored, so the path and the preview must be
 * settled there.
 */
#include "VyPTCornerTrimTracker.h"

#include "CVyInputPointManager.h"
#include "CVySelectionSet.h"
#include "CVyTrackerContext.h"
#include "VyPowerTrimSelHelper.h"
#include "VyTrimCalculator.h"

void CVyPTCornerTrimTracker::Update(CVyTrackerContext* context, CVyHitTestInfo* hit)
{
  if (!StartUpdate(context, hit))
    return;
  m_secondPath = OdDbFullSubentPath();
  m_preview.clear();
  m_bShowArrow = false;
  m_bShowPickBox = true;
  std::unique_ptr<CVySelectionSet> set = EntitiesUnderCursor(context, hit);
  if (!set)
    return;
  m_cursorPoint = context->GetInputPointManager()->CurrentPoint();
  const int code = SelHelper::FindBoundary(set.get(), m_secondPath, false, 0x79, true, false);
  if (code == SelHelper::kLocked)
  {
    m_bShowLock = true;
    return;
  }
  // A path of several ids gets no preview, but it stays in m_secondPath and is still highlighted.
  if (code != SelHelper::kFound || m_secondPath.objectIds().size() != 1)
    return;
  TrimResults first, second;
  if (TrimCalculator::CornerTrim(m_firstCurveId, m_firstPickPoint, m_secondPath.objectIds().front(), m_cursorPoint,
                                 first, second))
  {
    m_preview = first;
    m_preview.insert(m_preview.end(), second.begin(), second.end());
  }
}

void CVyPTCornerTrimTracker::DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo*) const
{
  if (!DrawingAccepted(context))
    return;
  if (!m_secondPath.isEmpty() && m_secondPath.objectIds().front() != m_firstCurveId)
    context->Highlight(m_secondPath, 4);
  for (const OdDbEntityPtr& piece : m_preview)
    context->Draw(piece.get());
}
