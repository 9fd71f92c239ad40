#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbPolyline.h"

// The preview of RING: the ring of the given diameters centred on the cursor, in the working
// plane at the height where the ring will be placed.
class CVyDonutTracker : public CVyEdInputTracker
{
public:
  CVyDonutTracker(CVyEdInputTracker* chained, CVyDocument* document, double insideDiameter, double outsideDiameter);

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  const OdDbPolyline* Preview() const { return m_polyline.get(); }

private:
  OdDbPolylinePtr m_polyline;
  CVyEdInputTracker* m_chained;
  double m_inside;
  double m_outside;
};
