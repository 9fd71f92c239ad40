#pragma once
#include "CVyElasticRectangTracker.h"

// The preview of the corner stage of RECTANGLE: the shape of the record with the cursor as
// the point that ends the input.
class CVyElasticRectangExtendedTracker : public CVyElasticRectangTracker
{
public:
  CVyElasticRectangExtendedTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& first,
                                   OdGePoint3d second, OdGePoint3d third, OdGePoint3d center, double firstChamfer,
                                   double secondChamfer, double elevation, double filletRadius, double thickness,
                                   double lineWidth, double rotation, int mode);

  void setValue(const OdGePoint3d& point) override;
};
