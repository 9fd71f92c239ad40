#include "CVyOleLinkEnabler.h"

#include <algorithm>
#include <vector>

namespace
{
// The enablers alive, oldest first. One that ends out of turn leaves the others in force.
std::vector<CVyOleLinkEnabler*>& enablers()
{
  static std::vector<CVyOleLinkEnabler*> alive;
  return alive;
}
} // namespace

CVyOleLinkEnabler::CVyOleLinkEnabler(OdDbDatabase* database) : m_database(database)
{
  enablers().push_back(this);
}

CVyOleLinkEnabler::~CVyOleLinkEnabler()
{
  auto& alive = enablers();
  alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
}

CVyOleLinkEnabler* CVyOleLinkEnabler::get()
{
  const auto& alive = enablers();
  return alive.empty() ? nullptr : alive.back();
}
