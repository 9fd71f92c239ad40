#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbPolyline.h"
#include "OdGeArrays.h"
#include "OdGeMatrix3d.h"

// The preview of a mask outline while its corners are picked: the corners entered so far,
// on to the cursor and closed back to the first corner, in the working plane at the height of
// the first corner (where the mask will lie).
class CVyWipeoutTracker : public CVyEdInputTracker
{
public:
  CVyWipeoutTracker(CVyEdInputTracker* chained, CVyDocument* document, OdGePoint3dArray corners,
                    bool linetypeGeneration);

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  const OdDbPolyline* Preview() const { return m_polyline.get(); }

private:
  OdDbPolylinePtr m_polyline;
  CVyEdInputTracker* m_chained;
  OdGePoint3dArray m_corners;
  OdGeMatrix3d m_toPlane;
  unsigned m_fixed = 0;
};
