#pragma once
#include "CVyString.h"
#include "OdReactorList.h"

class CVyLayoutManagerReactor;

// The host's layout manager: the list of reactors told about layout changes.
class CVyLayoutManager
{
public:
  // A reactor is added once; adding it again changes nothing.
  void addReactor(CVyLayoutManagerReactor* reactor) { m_reactors.add(reactor); }
  void removeReactor(CVyLayoutManagerReactor* reactor) { m_reactors.remove(reactor); }
  bool hasReactor(const CVyLayoutManagerReactor* reactor) const { return m_reactors.contains(reactor); }
  size_t reactorCount() const { return m_reactors.size(); }
  // While off, the reactors hear nothing (layouts changed for a moment and put back).
  void SetReactorsOn(bool on) { m_reactorsOn = on; }
  bool AreReactorsOn() const { return m_reactorsOn; }

  void FireLayoutCreated(const CVyString& name);
  void FireLayoutToBeRemoved(const CVyString& name);
  void FireLayoutRemoved(const CVyString& name);
  void FireLayoutRenamed(const CVyString& oldName, const CVyString& newName);
  void FireLayoutSwitched(const CVyString& name);

private:
  OdReactorList<CVyLayoutManagerReactor> m_reactors;
  bool m_reactorsOn = true;
};
