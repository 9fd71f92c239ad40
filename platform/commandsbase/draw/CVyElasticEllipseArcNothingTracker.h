#pragma once
#include "CVyElasticEllipseTracker.h"

// The preview of an elliptical arc's start prompt: the whole ellipse the arc is cut from.
class CVyElasticEllipseArcNothingTracker : public CVyElasticEllipseTracker
{
public:
  CVyElasticEllipseArcNothingTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& center,
                                     const OdGeVector3d& majorAxis, double radiusRatio);

protected:
  bool Compute(const OdGePoint3d& cursor, Shape& shape) const override;

private:
  Shape m_shape;
};
