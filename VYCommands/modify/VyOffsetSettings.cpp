/*
 * Reads and writes the gap type as an application setting, fetching the application services anew
 * on each call.
 */
#include "VyOffsetSettings.h"

#include "CVyApplicationServices.h"
#include "CVySystemServices.h"

namespace
{
const wchar_t* const kGapTypeSetting = L"OFFSETGAPTYPE";

CVyApplicationServices* application()
{
  CVySystemServices* services = GetVySystemServices();
  return services ? services->GetApplicationServices() : nullptr;
}
} // namespace

// Without application services the answer is 0, Natural.
int VyOffsetSettings::GapType()
{
  CVyApplicationServices* app = application();
  return app ? app->GetInt(kGapTypeSetting) : 0;
}

void VyOffsetSettings::SetGapType(int code)
{
  if (CVyApplicationServices* app = application())
    app->SetInt(kGapTypeSetting, code);
}
