#pragma once
#include "CVyElasticRectangTracker.h"

// The preview of RECTANGLE's rotation question: the rectangle from the first point to the
// given corner, turned about the first point towards the cursor.
class CVyElasticRectangRotationTracker : public CVyElasticRectangTracker
{
public:
  CVyElasticRectangRotationTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& first,
                                   OdGePoint3d corner, double firstChamfer, double secondChamfer, double elevation,
                                   double filletRadius, double thickness, double lineWidth, double rotation,
                                   bool angleDirection, double angleBase);

  void setValue(const OdGePoint3d& point) override;

private:
  // The sides of the rectangle along its own axes.
  double m_horizontal = 0.0;
  double m_vertical = 0.0;
};
