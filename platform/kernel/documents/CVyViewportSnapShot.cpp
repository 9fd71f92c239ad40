/*
 * Carries a view's centre, height and direction from one moment to another; applying does nothing
 * until a view was taken, and taking from null cancels an earlier one.
 */
#include "CVyViewportSnapShot.h"
#include "CVyView.h"

void CVyViewportSnapShot::InitializeFromView(const CVyView* view)
{
  m_taken = view != nullptr;
  if (!view)
    return;
  m_center = view->GetCenter();
  m_height = view->GetHeight();
  m_direction = view->GetViewDirection();
}

void CVyViewportSnapShot::ApplyToView(CVyView* view) const
{
  if (!view || !m_taken)
    return;
  view->SetCenter(m_center);
  view->SetHeight(m_height);
  view->SetViewDirection(m_direction);
}
