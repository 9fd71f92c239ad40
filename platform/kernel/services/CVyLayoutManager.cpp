/*
 * Passes layout changes on to the attached reactors, with one method for each kind of change.
 * m_reactorsOn is tested at each call, so an event fired while it is off is dropped, not kept for
 * later.
 */
#include "CVyLayoutManager.h"
#include "CVyLayoutManagerReactor.h"

void CVyLayoutManager::FireLayoutCreated(const CVyString& name)
{
  if (m_reactorsOn)
    m_reactors.fire([&](CVyLayoutManagerReactor* r) { r->LayoutCreated(name); });
}

void CVyLayoutManager::FireLayoutToBeRemoved(const CVyString& name)
{
  if (m_reactorsOn)
    m_reactors.fire([&](CVyLayoutManagerReactor* r) { r->LayoutToBeRemoved(name); });
}

// Nothing here pairs this with FireLayoutToBeRemoved; the caller has to fire both.
void CVyLayoutManager::FireLayoutRemoved(const CVyString& name)
{
  if (m_reactorsOn)
    m_reactors.fire([&](CVyLayoutManagerReactor* r) { r->LayoutRemoved(name); });
}

void CVyLayoutManager::FireLayoutRenamed(const CVyString& oldName, const CVyString& newName)
{
  if (m_reactorsOn)
    m_reactors.fire([&](CVyLayoutManagerReactor* r) { r->LayoutRenamed(oldName, newName); });
}

void CVyLayoutManager::FireLayoutSwitched(const CVyString& name)
{
  if (m_reactorsOn)
    m_reactors.fire([&](CVyLayoutManagerReactor* r) { r->LayoutSwitched(name); });
}
