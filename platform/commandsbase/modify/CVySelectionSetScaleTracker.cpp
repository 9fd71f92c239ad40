/*
 * Turns the cursor's distance from the base point into a uniform scale and stores it in the base
 * tracker's single slot.
 */
#include "CVySelectionSetScaleTracker.h"

CVySelectionSetScaleTracker::CVySelectionSetScaleTracker(CVyDocument* document, const std::vector<OdDbObjectId>& ids,
                                                         const OdGePoint3d& basePoint, double referenceLength)
  : CVySelectionSetTransformTracker(document, ids, basePoint, false, 1),
    m_referenceLength(referenceLength > 0.0 ? referenceLength : 1.0)
{
}

double CVySelectionSetScaleTracker::FactorAt(const OdGePoint3d& point) const
{
  // The constructor replaces a reference length of zero or less with 1, so this cannot divide by
  // zero. Length 4 and distance 10 give 2.5.
  return point.distanceTo(GetBasePoint()) / m_referenceLength;
}

void CVySelectionSetScaleTracker::setValue(const OdGePoint3d& point)
{
  const double factor = FactorAt(point);
  // A zero factor collapses the entities; the command refuses it too.
  if (factor > 1e-10)
    SetTransform(OdGeMatrix3d::scaling(factor, GetBasePoint()), 0);
}
