#pragma once
#include "CVyTracker.h"

// A marker in the tracker list of the opposite-corner prompt of a click-and-drag selection:
// it draws nothing; being there says that the window is dragged, not clicked.
class CVyPickDragEnablerTracker : public CVyTracker
{
public:
  void Update(CVyTrackerContext*, CVyHitTestInfo*) override {}
  void DrawTracker(CVyTrackerContext*, const CVyHitTestInfo*) const override {}
  void DrawDDTracker(CVyTrackerContext*, const CVyHitTestInfo*) const override {}
  CVyString GetName() const override { return CVyString(L"CVyPickDragEnablerTracker"); }
};
