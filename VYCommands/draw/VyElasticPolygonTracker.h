#pragma once
#include "CVyEdInputTracker.h"
#include "OdGeArrays.h"

// Base of the previews of POLYGON: a closed regular polygon that follows the cursor, worked
// out in the working plane from the point already given (the first end of a side, or the
// centre) and the cursor. Within 0.001 of that point the preview is empty and the chained
// tracker is not told.
class CVyElasticPolygonTracker : public CVyEdInputTracker
{
public:
  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  // The corners shown, in world coordinates, in the order of the preview polyline.
  const OdGePoint3dArray& Corners() const { return m_corners; }

protected:
  CVyElasticPolygonTracker(CVyEdInputTracker* chained, CVyDocument* document, int sides, const OdGePoint3d& stored);
  // The corners in working-plane coordinates, in the order they are worked out, from the
  // stored point s and the cursor p (both in working-plane coordinates).
  virtual OdGePoint3dArray ComputeCorners(const OdGePoint3d& s, const OdGePoint3d& p, int sides) const = 0;

private:
  CVyEdInputTracker* m_chained;
  int m_sides;
  OdGePoint3d m_stored;
  OdGePoint3dArray m_corners;
};
