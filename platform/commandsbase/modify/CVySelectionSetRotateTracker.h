#pragma once
#include "CVySelectionSetTransformTracker.h"

// The selection turned about the axis through the base point by the angle of the cursor:
// measured counter-clockwise about the axis from the reference direction, plus the offset.
class CVySelectionSetRotateTracker : public CVySelectionSetTransformTracker
{
public:
  CVySelectionSetRotateTracker(CVyDocument* document, const std::vector<OdDbObjectId>& ids,
                               const OdGePoint3d& basePoint, double angleOffset,
                               const OdGeVector3d& referenceDirection, const OdGeVector3d& axis,
                               bool drawInAllViewports);

  void setValue(const OdGePoint3d& point) override;
  // The turn the preview shows for a cursor point; a cursor on the axis gives the offset.
  double AngleAt(const OdGePoint3d& point) const;
  const OdGeVector3d& GetAxis() const { return m_axis; }

private:
  double m_offset;
  OdGeVector3d m_reference;
  OdGeVector3d m_axis;
};
