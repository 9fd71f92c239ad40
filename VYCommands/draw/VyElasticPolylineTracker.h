#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbPolyline.h"
#include "OdGeArrays.h"
#include "OdGeMatrix3d.h"

// A preview for point input that other modules use: an open polyline through fixed points
// and on to the cursor, in the working plane at the height of the first point.
class CVyElasticPolylineTracker : public CVyEdInputTracker
{
public:
  CVyElasticPolylineTracker(CVyEdInputTracker* chained, CVyDocument* document, OdGePoint3dArray points);

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  const OdDbPolyline* Preview() const { return m_polyline.get(); }

private:
  unsigned m_moving = 0;
  OdDbPolylinePtr m_polyline;
  CVyEdInputTracker* m_chained;
  OdGePoint3dArray m_points;
  bool m_firstValue = true;
  OdGeMatrix3d m_toPlane;
};
