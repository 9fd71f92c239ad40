#pragma once
#include "CVyElasticEllipseTracker.h"

// The preview of the rotation prompt: the circle on the first axis turned about that axis by
// the angle that the cursor gives about the centre.
class CVyElasticEllipseRotationTracker : public CVyElasticEllipseTracker
{
public:
  CVyElasticEllipseRotationTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& center,
                                   const OdGePoint3d& axisEnd, const OdGeVector3d& axisVector);

protected:
  bool Compute(const OdGePoint3d& cursor, Shape& shape) const override;

private:
  OdGePoint3d m_center;
  OdGeVector3d m_axis;
  double m_angleBase = 0.0;
  bool m_clockwise = false;
};
