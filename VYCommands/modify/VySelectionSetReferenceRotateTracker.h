#pragma once
#include "CVySelectionSetRotateTracker.h"

// The preview of ROTATE's new angle after a reference angle: a rotate preview whose offset
// takes the reference away, shown in every viewport.
class CVySelectionSetReferenceRotateTracker : public CVySelectionSetRotateTracker
{
public:
  using CVySelectionSetRotateTracker::CVySelectionSetRotateTracker;
  bool IsDrawInAllViewports() const override { return true; }
};
