#pragma once
#include "CVyEdInputTracker.h"
#include "OdGeArrays.h"
#include "OdGePoint2d.h"

// The preview of SIMPLEPOLYGON: the closed regular polygon whose first side runs from the
// first corner (working-plane coordinates) to the cursor, counter-clockwise. A cursor on the
// first corner keeps what was shown.
class CVyNgonTracker : public CVyEdInputTracker
{
public:
  CVyNgonTracker(CVyEdInputTracker* chained, CVyDocument* document, int sides, const OdGePoint2d& firstCorner);

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  // The corners shown, in world coordinates: the first corner, then the cursor, and on.
  const OdGePoint3dArray& Corners() const { return m_corners; }

private:
  CVyEdInputTracker* m_chained;
  unsigned m_sides;
  OdGePoint2d m_first;
  OdGePoint3dArray m_corners;
};
