#pragma once
#include "CVySelectionSetTransformTracker.h"

// The selection displaced by the vector from the base point to the cursor. With several
// copies, copy i is displaced i+1 times the vector (repeat), or the copies share the vector
// evenly so that the last one is at the cursor (no repeat).
class CVySelectionSetTranslateTracker : public CVySelectionSetTransformTracker
{
public:
  CVySelectionSetTranslateTracker(CVyDocument* document, const std::vector<OdDbObjectId>& ids,
                                  const OdGePoint3d& basePoint, int count, bool repeat);

  void setValue(const OdGePoint3d& point) override;

private:
  bool m_repeat;
};
