#include "CVyLayoutManager.h"
#include "CVyLayoutManagerReactor.h"

#include <algorithm>

void CVyLayoutManager::addReactor(CVyLayoutManagerReactor* reactor)
{
  if (reactor && !hasReactor(reactor))
    m_reactors.push_back(reactor);
}

void CVyLayoutManager::removeReactor(CVyLayoutManagerReactor* reactor)
{
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

bool CVyLayoutManager::hasReactor(const CVyLayoutManagerReactor* reactor) const
{
  return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
}

// A reactor may remove itself while it is told; walk a copy.
template <class Fn>
void CVyLayoutManager::Fire(Fn fn)
{
  const std::vector<CVyLayoutManagerReactor*> reactors = m_reactors;
  for (CVyLayoutManagerReactor* reactor : reactors)
    if (hasReactor(reactor))
      fn(reactor);
}

void CVyLayoutManager::FireLayoutCreated(const CVyString& name)
{
  Fire([&](CVyLayoutManagerReactor* r) { r->LayoutCreated(name); });
}

void CVyLayoutManager::FireLayoutToBeRemoved(const CVyString& name)
{
  Fire([&](CVyLayoutManagerReactor* r) { r->LayoutToBeRemoved(name); });
}

void CVyLayoutManager::FireLayoutRemoved(const CVyString& name)
{
  Fire([&](CVyLayoutManagerReactor* r) { r->LayoutRemoved(name); });
}

void CVyLayoutManager::FireLayoutRenamed(const CVyString& oldName, const CVyString& newName)
{
  Fire([&](CVyLayoutManagerReactor* r) { r->LayoutRenamed(oldName, newName); });
}

void CVyLayoutManager::FireLayoutSwitched(const CVyString& name)
{
  Fire([&](CVyLayoutManagerReactor* r) { r->LayoutSwitched(name); });
}
