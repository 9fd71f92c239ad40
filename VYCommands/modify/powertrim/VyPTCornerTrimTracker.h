#pragma once
#include "OdDbFullSubentPath.h"
#include "VyPTTrackerCursor.h"
#include "VyPowerTrimGeo.h"

// The second input of a corner trim: highlights the second curve under the cursor and shows
// both curves cut or lengthened to their corner.
class CVyPTCornerTrimTracker : public CVyPTTrackerCursor
{
public:
  CVyPTCornerTrimTracker(const OdDbObjectId& curve, const OdGePoint3d& pick)
    : m_firstCurveId(curve), m_firstPickPoint(pick)
  {
  }
  void Update(CVyTrackerContext* context, CVyHitTestInfo* hit) override;
  void DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo* hit) const override;
  CVyString GetName() const override { return CVyString(L"CVyPowerTrimCornerTrimTracker"); }

  const OdDbFullSubentPath& SecondPath() const { return m_secondPath; }
  const OdGePoint3d& CursorPoint() const { return m_cursorPoint; }
  const TrimResults& Preview() const { return m_preview; }

private:
  OdDbObjectId m_firstCurveId;
  OdGePoint3d m_firstPickPoint;
  TrimResults m_preview;
  OdDbFullSubentPath m_secondPath;
  OdGePoint3d m_cursorPoint;
};
