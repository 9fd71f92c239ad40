/*
 * Finds the curve under the cursor on each update and derives from it, the lock state and the mode
 * which cursor glyphs the base class draws.
 */
#include "VyPTInitialTracker.h"

#include "CVySelectionSet.h"
#include "CVyTrackerContext.h"
#include "VyPowerTrimSelHelper.h"

void CVyPTInitialTracker::Update(CVyTrackerContext* context, CVyHitTestInfo* hit)
{
  if (!StartUpdate(context, hit))
    return;
  m_path = OdDbFullSubentPath();
  if (std::unique_ptr<CVySelectionSet> set = EntitiesUnderCursor(context, hit))
    m_bShowLock = SelHelper::FindBoundary(set.get(), m_path, true, 0x79, true, false) == SelHelper::kLocked;
  m_bShowPickBox = m_mode == CVyCommandPowerTrim::kCornerTrim || !m_path.isEmpty() || m_bShowLock;
  // Power trim keeps the arrow even beside the pick box; in the other modes the arrow appears only
  // when the box does not.
  m_bShowArrow = !m_bShowPickBox || m_mode == CVyCommandPowerTrim::kPowerTrim;
}

void CVyPTInitialTracker::DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo*) const
{
  if (DrawingAccepted(context) && !m_path.isEmpty())
    context->Highlight(m_path, 8);
}
