#include "VyCommandTogglePickStyle.h"
#include "CVyApplicationServices.h"
#include "CVySystemServices.h"

OdString CVyCommandTogglePickStyle::localName() const
{
  return L"TOGGLEPICKSTYLE";
}

int CVyCommandTogglePickStyle::Execute(CVyCommandContext*)
{
  CVyApplicationServices* settings = GetVySystemServices()->GetApplicationServices();
  // Only the group bit switches; the hatch and boundary bit stays. The setting keeps to 0 to
  // 3, so that the bit always switches.
  const int value = settings->GetInt(L"PICKSTYLE") & 3;
  settings->SetInt(L"PICKSTYLE", (value | 2) == 3 ? value & ~1 : value | 1);
  return kVyNormal;
}
