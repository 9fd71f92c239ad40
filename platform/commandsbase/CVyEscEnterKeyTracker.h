#pragma once
#include "CVyTracker.h"

class QRect;

// Rides along with a tracking input so that keys end it: Escape answers the running input with
// a cancel, Enter (the main key or the keypad's) with an empty text. Other keys pass.
class CVyEscEnterKeyTracker : public CVyTracker
{
public:
  void Update(CVyTrackerContext* context, CVyHitTestInfo* hit) override;
  CVyString GetName() const override { return CVyString(L"CVyEscEnterKeyTracker"); }
  // It shows nothing, so it covers no part of the view.
  virtual void GetExtents(const CVyTrackerContext* context, const CVyHitTestInfo* hit, QRect& extents) const {}
};
