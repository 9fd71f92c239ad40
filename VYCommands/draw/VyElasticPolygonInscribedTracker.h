#pragma once
#include "VyElasticPolygonTracker.h"

// The preview of POLYGON with the stored point as the centre, the cursor a corner.
class CVyElasticPolygonInscribedTracker : public CVyElasticPolygonTracker
{
public:
  CVyElasticPolygonInscribedTracker(CVyEdInputTracker* chained, CVyDocument* document, int sides,
                       const OdGePoint3d& center);

protected:
  OdGePoint3dArray ComputeCorners(const OdGePoint3d& s, const OdGePoint3d& p, int sides) const override;
};
