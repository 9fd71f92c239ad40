#pragma once
#include "CVySelectionSetTransformTracker.h"

// The selection scaled about the base point by the cursor's distance from it divided by the
// reference length. A cursor on the base point keeps the preview shown last.
class CVySelectionSetScaleTracker : public CVySelectionSetTransformTracker
{
public:
  CVySelectionSetScaleTracker(CVyDocument* document, const std::vector<OdDbObjectId>& ids,
                              const OdGePoint3d& basePoint, double referenceLength);

  void setValue(const OdGePoint3d& point) override;
  double FactorAt(const OdGePoint3d& point) const;

private:
  double m_referenceLength;
};
