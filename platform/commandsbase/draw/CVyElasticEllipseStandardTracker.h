#pragma once
#include "CVyElasticEllipseTracker.h"

// The preview of the other-axis prompt: the ellipse whose other half-axis is as long as the
// cursor is far from the centre.
class CVyElasticEllipseStandardTracker : public CVyElasticEllipseTracker
{
public:
  CVyElasticEllipseStandardTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& center,
                                   const OdGePoint3d& axisEnd, const OdGeVector3d& axisVector);

protected:
  bool Compute(const OdGePoint3d& cursor, Shape& shape) const override;

private:
  OdGePoint3d m_center;
  OdGeVector3d m_axis;
};
