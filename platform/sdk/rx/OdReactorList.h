#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

// The reactors an object tells of its changes. Each is held once, in the order added. A
// reactor may add or remove reactors while it is told: a notification walks a copy of the
// list and skips those removed meanwhile.
template <class Reactor>
class OdReactorList
{
public:
  // False when the reactor is null or already held.
  bool add(Reactor* reactor)
  {
    if (!reactor || contains(reactor))
      return false;
    m_reactors.push_back(reactor);
    return true;
  }

  // False when the reactor was not held.
  bool remove(const Reactor* reactor)
  {
    const auto it = std::find(m_reactors.begin(), m_reactors.end(), reactor);
    if (it == m_reactors.end())
      return false;
    m_reactors.erase(it);
    return true;
  }

  bool contains(const Reactor* reactor) const
  {
    return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
  }

  size_t size() const { return m_reactors.size(); }
  const std::vector<Reactor*>& items() const { return m_reactors; }

  template <class Fn>
  void fire(Fn fn) const
  {
    const std::vector<Reactor*> reactors = m_reactors;
    for (Reactor* reactor : reactors)
      if (contains(reactor))
        fn(reactor);
  }

private:
  std::vector<Reactor*> m_reactors;
};
