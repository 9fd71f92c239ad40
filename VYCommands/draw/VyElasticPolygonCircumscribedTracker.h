#pragma once
#include "VyElasticPolygonTracker.h"

// The preview of POLYGON with the stored point as the centre, the cursor the middle of a side.
class CVyElasticPolygonCircumscribedTracker : public CVyElasticPolygonTracker
{
public:
  CVyElasticPolygonCircumscribedTracker(CVyEdInputTracker* chained, CVyDocument* document, int sides,
                       const OdGePoint3d& center);

protected:
  OdGePoint3dArray ComputeCorners(const OdGePoint3d& s, const OdGePoint3d& p, int sides) const override;
};
