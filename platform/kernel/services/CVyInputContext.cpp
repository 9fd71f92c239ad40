#include "CVyInputContext.h"
#include "CVyInputContextReactor.h"

#include <algorithm>

namespace
{
std::vector<CVyInputContextReactor*>& reactors()
{
  static std::vector<CVyInputContextReactor*> list;
  return list;
}
} // namespace

void CVyInputContext::addReactor(CVyInputContextReactor* reactor)
{
  if (reactor && !hasReactor(reactor))
    reactors().push_back(reactor);
}

void CVyInputContext::removeReactor(CVyInputContextReactor* reactor)
{
  auto& list = reactors();
  list.erase(std::remove(list.begin(), list.end(), reactor), list.end());
}

bool CVyInputContext::hasReactor(const CVyInputContextReactor* reactor)
{
  const auto& list = reactors();
  return std::find(list.begin(), list.end(), reactor) != list.end();
}

void CVyInputContext::FireEndGetPoint(int result, CVyUserIO* userIO, const OdGePoint3d& point)
{
  const std::vector<CVyInputContextReactor*> copy = reactors();
  for (CVyInputContextReactor* reactor : copy)
    if (hasReactor(reactor))
      reactor->EndGetPoint(result, userIO, point);
}
