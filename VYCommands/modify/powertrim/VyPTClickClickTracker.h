#pragma once
#include "OdDbFullSubentPath.h"
#include "VyPTTrackerCursor.h"
#include "VyPowerTrimGeo.h"

// The second input of a click trim: highlights the cutting edge under the cursor and shows the
// curve trimmed to it, or to the cursor point where there is none.
class CVyPTClickClickTracker : public CVyPTTrackerCursor
{
public:
  CVyPTClickClickTracker(const OdDbObjectId& curve, const OdGePoint3d& pick) : m_curveId(curve), m_pickPoint(pick) {}
  void Update(CVyTrackerContext* context, CVyHitTestInfo* hit) override;
  void DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo* hit) const override;
  CVyString GetName() const override { return CVyString(L"CVyPowerTrimClickClickTracker"); }

  const OdDbFullSubentPath& BoundaryPath() const { return m_boundaryPath; }
  const OdGePoint3d& CursorPoint() const { return m_cursorPoint; }
  const TrimResults& Preview() const { return m_preview; }

private:
  OdDbObjectId m_curveId;
  OdGePoint3d m_pickPoint;
  TrimResults m_preview;
  OdDbFullSubentPath m_boundaryPath;
  OdGePoint3d m_cursorPoint;
};
