#pragma once
#include "CVyElasticEllipseArcTracker.h"

// The preview of an elliptical arc's end prompt in parametric mode: the cursor's angle is read
// as the parameter of the end point.
class CVyElasticEllipseArcParamTracker : public CVyElasticEllipseArcTracker
{
public:
  CVyElasticEllipseArcParamTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& center,
                                   const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis, double radiusRatio,
                                   double startAngle);

protected:
  double EndAngle(double direction) const override;
};
