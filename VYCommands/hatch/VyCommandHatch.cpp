/*
 * Supplies the names of the predefined hatch patterns and runs the prompt shown during a hatch
 * preview. The prompt changes two settings for its own duration and reduces the many ways it can
 * end to a back flag and a result code.
 */
#include "VyCommandHatch.h"
#include "CVyApplicationServices.h"
#include "CVyHatchPatternManager.h"
#include "CVyDocument.h"
#include "CVyDynamicInputTracker.h"
#include "CVyKeywordArray.h"
#include "CVySpaceTracker.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyResultCodes.h"

QStringList CVyCommandHatch::LoadPredefPatterns(int measurement)
{
  CVyHatchPatternManager* manager = GetVySystemServices()->GetApplicationServices()->GetHatchPatternManager();
  QStringList names = manager->PredefinedNames(measurement);
  // The patterns are fetched only when the manager has no names yet for this measurement; later
  // calls use what is there.
  if (names.isEmpty())
  {
    manager->RetrievePredefined(QStringLiteral("*"), measurement);
    names = manager->PredefinedNames(measurement);
  }
  for (QString& name : names)
  {
    // "_eng" is removed wherever it occurs, "_iso" only if the name ends with it: "ANSI31_eng"
    // becomes "ANSI31". The list is a copy, so the manager's own names keep their suffixes.
    name.remove(QStringLiteral("_eng"));
    if (name.endsWith(QLatin1String("_iso")))
      name.remove(QStringLiteral("_iso"));
  }
  return names;
}

int CVyCommandHatch::previewPrompt(CVyUserIO* io, bool& back, const QString& prompt)
{
  back = false;
  if (!io)
    return kVyError;
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  CVyApplicationServices* settings = GetVySystemServices()->GetApplicationServices();
  // Both settings are saved here and written back after the prompt. A new return between these
  // points would leave them at 0.
  const int rightClick = settings->GetInt(L"RIGHTCLICK");
  settings->SetInt(L"RIGHTCLICK", 0);
  const int dynMode = settings->GetInt(L"DYNMODE");
  settings->SetInt(L"DYNMODE", 0);
  CVyDynamicInputTracker* dynamic = CVyDynamicInputTracker::GetTracker(io->GetDocument());
  if (dynamic)
    dynamic->setTrackerVisibility(false);
  CVySpaceTracker space;
  std::vector<CVyTracker*> trackers{&space};
  OdGePoint3d point;
  // The picked point is not used; only the way the prompt ended matters.
  const int result = io->GetPoint(io->FormatPrompt(CVyString(prompt)), nullptr, nullptr, point, nullptr, CVyString(),
                                  0, &trackers);
  const CVyString keyword = result == kVyKeyword ? io->GetInputKeyword() : CVyString();
  if (dynamic)
    dynamic->setTrackerVisibility(true);
  settings->SetInt(L"DYNMODE", dynMode);
  settings->SetInt(L"RIGHTCLICK", rightClick);
  // A picked point, a cancel and a typed keyword all mean back and are reported as normal.
  if (result == kVyNormal || result == kVyCancel || (result == kVyKeyword && !keyword.isEmpty()))
  {
    back = true;
    return kVyNormal;
  }
  // Any other ending, an empty keyword included, counts as back only if the space bar was pressed;
  // otherwise the caller gets the prompt's own result code.
  back = space.IsSpacePressed();
  return back ? kVyNormal : result;
}
