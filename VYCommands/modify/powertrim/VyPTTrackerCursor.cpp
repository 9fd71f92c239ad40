/*
 * Keeps the three glyph flags of the cursor and draws the glyphs they switch on. Derived trackers
 * call StartUpdate first, fetch the candidates with EntitiesUnderCursor and set the flags.
 * DrawTracker later reads the flags without changing them.
 */
#include "VyPTTrackerCursor.h"

#include "CVyCursor.h"
#include "CVyDocument.h"
#include "CVyInputPointManager.h"
#include "CVySelectionSet.h"
#include "CVyTrackerContext.h"
#include "CVyView.h"

#include <QPainter>

CVyPTTrackerCursor::CVyPTTrackerCursor() : m_lockImage(QStringLiteral(":/images/lockedlayer.png")) {}

bool CVyPTTrackerCursor::StartUpdate(CVyTrackerContext* context, CVyHitTestInfo* hit)
{
  if (!context || !context->IsTrackingEnabled() || !hit)
    return false;
  // Only the lock flag is reset here; the arrow and the pick box keep their values until a derived
  // Update sets them.
  m_bShowLock = false;
  return true;
}

bool CVyPTTrackerCursor::DrawingAccepted(const CVyTrackerContext* context)
{
  return context && context->IsTrackingEnabled() && context->GetView();
}

std::unique_ptr<CVySelectionSet> CVyPTTrackerCursor::EntitiesUnderCursor(CVyTrackerContext* context,
                                                                         const CVyHitTestInfo* hit)
{
  // The context and the hit are used unchecked, so StartUpdate must have accepted them before this
  // is called.
  CVyInputPointManager* manager = context->GetInputPointManager();
  if (!manager || !hit->IsValid() || hit->IsKeyEvent())
    return nullptr;
  auto set = std::make_unique<CVySelectionSet>();
  set->SetDocument(context->GetDocument());
  manager->GetEntitiesUnderCursor(2, *set);
  return set;
}

void CVyPTTrackerCursor::Update(CVyTrackerContext* context, CVyHitTestInfo* hit)
{
  StartUpdate(context, hit);
}

void CVyPTTrackerCursor::DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo* hit) const
{
  if (!DrawingAccepted(context))
    return;
  if (m_bShowPickBox)
    CVyCursor::DrawBox(hit, context, CVyCursor::GetPickboxSize(), false);
  if (m_bShowArrow)
    CVyCursor::DrawArrow(hit, context);
  CVyDocument* document = context->GetDocument();
  CVyView* view = document ? document->GetActiveView() : nullptr;
  QPainter* painter = context->GetPainter();
  // These checks come after the box and the arrow, so a missing view or painter costs only the
  // lock icon.
  if (!m_bShowLock || !view || !painter || !context->GetInputPointManager())
    return;
  // 20 pixels right of and below the cursor.
  const OdGePoint3d d = view->WorldToPixel(context->GetInputPointManager()->CurrentPoint());
  painter->drawImage(QPoint(int(d.x + 20.0), int(d.y + 20.0)), m_lockImage);
}
