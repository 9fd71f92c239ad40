#pragma once
#include "CVyElasticEllipseTracker.h"

// The preview of an elliptical arc's end prompt in angle mode: the arc from the start angle to
// the angle of the cursor, both counted from the major axis.
class CVyElasticEllipseArcTracker : public CVyElasticEllipseTracker
{
public:
  CVyElasticEllipseArcTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& center,
                              const OdGeVector3d& majorAxis, double radiusRatio, double startAngle);

protected:
  bool Compute(const OdGePoint3d& cursor, Shape& shape) const override;
  // The arc's end for the cursor direction, counter-clockwise from the plane's X axis.
  virtual double EndAngle(double direction) const;

  OdGeVector3d m_minor;
  Shape m_shape;
};
