#pragma once
#include "CVyElasticRectangTracker.h"

// The rectangle from a fixed corner to the cursor, with its sides along the working plane's
// axes and the chamfers, fillet, elevation, thickness, width and rotation given.
class CVyElasticRectangCornerPointTracker : public CVyElasticRectangTracker
{
public:
  CVyElasticRectangCornerPointTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& first,
                                      const OdGePoint3d& second, double firstChamfer, double secondChamfer,
                                      double elevation, double filletRadius, double thickness, double lineWidth,
                                      double rotation);

  void setValue(const OdGePoint3d& point) override;
};
