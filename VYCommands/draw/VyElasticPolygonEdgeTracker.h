#pragma once
#include "VyElasticPolygonTracker.h"

// The preview of POLYGON with the stored point as the first end of a side, the cursor its other end; the polygon lies to the left of the side.
class CVyElasticPolygonEdgeTracker : public CVyElasticPolygonTracker
{
public:
  CVyElasticPolygonEdgeTracker(CVyEdInputTracker* chained, CVyDocument* document, int sides,
                       const OdGePoint3d& firstPoint);

protected:
  OdGePoint3dArray ComputeCorners(const OdGePoint3d& s, const OdGePoint3d& p, int sides) const override;
};
