/*
 * Keeps registered grip handlers in one shared list of unowned pointers and gives the first, in
 * order of registration, that claims a grip.
 */
#include "CVyCustomGrip.h"

#include <algorithm>

namespace
{
std::vector<CVyCustomGrip*>& registry()
{
  // Built on first use, so registering during static initialization works.
  static std::vector<CVyCustomGrip*> grips;
  return grips;
}
} // namespace

CVyCustomGrip* CVyCustomGrip::GetCustomGrip(const OdDbGripData* grip)
{
  if (!grip)
    return nullptr;
  for (CVyCustomGrip* custom : registry())
    if (custom->Handles(grip))
      return custom;
  return nullptr;
}

void CVyCustomGrip::Register(CVyCustomGrip* customGrip)
{
  if (customGrip && std::find(registry().begin(), registry().end(), customGrip) == registry().end())
    registry().push_back(customGrip);
}

void CVyCustomGrip::Unregister(CVyCustomGrip* customGrip)
{
  auto& grips = registry();
  grips.erase(std::remove(grips.begin(), grips.end(), customGrip), grips.end());
}
