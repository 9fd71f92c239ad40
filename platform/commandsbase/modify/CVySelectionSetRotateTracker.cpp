/*
 * Turns the cursor point into an angle about the axis and hands the base tracker a rotation matrix
 * for its single transform slot, from which the preview is drawn.
 */
#include "CVySelectionSetRotateTracker.h"

CVySelectionSetRotateTracker::CVySelectionSetRotateTracker(CVyDocument* document, const std::vector<OdDbObjectId>& ids,
                                                           const OdGePoint3d& basePoint, double angleOffset,
                                                           const OdGeVector3d& referenceDirection,
                                                           const OdGeVector3d& axis, bool drawInAllViewports)
  : CVySelectionSetTransformTracker(document, ids, basePoint, drawInAllViewports, 1), m_offset(angleOffset),
    m_reference(referenceDirection), m_axis(axis.isZeroLength() ? OdGeVector3d::kZAxis : axis.normal())
{
}

double CVySelectionSetRotateTracker::AngleAt(const OdGePoint3d& point) const
{
  // Both vectors are flattened onto the plane across the axis, so height along it has no effect:
  // with axis Z, reference X and offset 0, a cursor at (0,5,3) from the base gives 90 degrees.
  const OdGeVector3d v = (point - GetBasePoint()).orthoProject(m_axis);
  const OdGeVector3d r = m_reference.orthoProject(m_axis);
  if (v.isZeroLength() || r.isZeroLength())
    return m_offset;
  return r.angleTo(v, m_axis) + m_offset;
}

void CVySelectionSetRotateTracker::setValue(const OdGePoint3d& point)
{
  SetTransform(OdGeMatrix3d::rotation(AngleAt(point), m_axis, GetBasePoint()), 0);
}
