#pragma once
#include "CVyString.h"

#include <vector>

class CVyLayoutManagerReactor;

// The host's layout manager: the list of reactors told about layout changes.
class CVyLayoutManager
{
public:
  // A reactor is added once; adding it again changes nothing.
  void addReactor(CVyLayoutManagerReactor* reactor);
  void removeReactor(CVyLayoutManagerReactor* reactor);
  bool hasReactor(const CVyLayoutManagerReactor* reactor) const;
  size_t reactorCount() const { return m_reactors.size(); }

  void FireLayoutCreated(const CVyString& name);
  void FireLayoutToBeRemoved(const CVyString& name);
  void FireLayoutRemoved(const CVyString& name);
  void FireLayoutRenamed(const CVyString& oldName, const CVyString& newName);
  void FireLayoutSwitched(const CVyString& name);

private:
  template <class Fn>
  void Fire(Fn fn);
  std::vector<CVyLayoutManagerReactor*> m_reactors;
};
