#include "VyCommandHatch.h"
#include "CVyApplicationServices.h"
#include "CVyHatchPatternManager.h"
#include "CVySystemServices.h"

QStringList CVyCommandHatch::LoadPredefPatterns(int measurement)
{
  CVyHatchPatternManager* manager = GetVySystemServices()->GetApplicationServices()->GetHatchPatternManager();
  QStringList names = manager->PredefinedNames(measurement);
  if (names.isEmpty())
  {
    manager->RetrievePredefined(QStringLiteral("*"), measurement);
    names = manager->PredefinedNames(measurement);
  }
  for (QString& name : names)
  {
    name.remove(QStringLiteral("_eng"));
    if (name.endsWith(QLatin1String("_iso")))
      name.remove(QStringLiteral("_iso"));
  }
  return names;
}
