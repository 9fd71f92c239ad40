#pragma once
#include "CVyElasticEllipseArcTracker.h"

// The preview of an elliptical arc's total-angle prompt: the arc that sweeps from the start
// angle by the angle the cursor gives about the centre, measured from ANGBASE in the sense of
// ANGDIR as the angle request measures it.
class CVyElasticEllipseArcIncludedAngleTracker : public CVyElasticEllipseArcTracker
{
public:
  CVyElasticEllipseArcIncludedAngleTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                           const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                           double radiusRatio, double startAngle, bool angleDirection,
                                           double angleBase);

protected:
  double EndAngle(double direction) const override;

private:
  bool m_clockwise;
  double m_angleBase;
};
