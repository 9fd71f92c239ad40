/*
 * Turns each cursor point into one translation per copy and hands the matrices to the base
 * tracker, which keeps them for the preview.
 */
#include "CVySelectionSetTranslateTracker.h"

CVySelectionSetTranslateTracker::CVySelectionSetTranslateTracker(CVyDocument* document,
                                                                 const std::vector<OdDbObjectId>& ids,
                                                                 const OdGePoint3d& basePoint, int count, bool repeat)
  : CVySelectionSetTransformTracker(document, ids, basePoint, false, count), m_repeat(repeat)
{
}

void CVySelectionSetTranslateTracker::setValue(const OdGePoint3d& point)
{
  const OdGeVector3d d = point - GetBasePoint();
  const int count = GetCount();
  for (int i = 0; i < count; ++i)
  {
    // With three copies and d = (6, 0, 0), repeat displaces them by 6, 12 and 18 along X, no
    // repeat by 2, 4 and 6.
    const double factor = m_repeat ? double(i + 1) : double(i + 1) / count;
    SetTransform(OdGeMatrix3d::translation(d * factor), i);
  }
}
