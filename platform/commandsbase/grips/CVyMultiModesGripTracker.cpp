#include "CVyMultiModesGripTracker.h"

void CVyMultiModesGripTracker::GetCurrentPrompt(const CVyGripPointExArray&, CVyKeywordArray&, CVyString&, CVyString&)
{
  // No grip of this build offers further modes.
}
