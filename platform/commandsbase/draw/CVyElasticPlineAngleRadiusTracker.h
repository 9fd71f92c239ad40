#pragma once
#include "CVyElasticPlineSegmentTracker.h"

// The arc of a total angle and a radius from the start point, its chord along the direction
// of the cursor seen from the start.
class CVyElasticPlineAngleRadiusTracker : public CVyElasticPlineSegmentTracker
{
public:
  CVyElasticPlineAngleRadiusTracker(CVyEdInputTracker* chained, CVyDocument* document,
    const OdDbObjectId& polyline, double angle, const OdGePoint3d& start, double radius);

  void setValue(const OdGePoint3d& point) override;

private:
  double m_angle;
  OdGePoint3d m_start;
  double m_radius;
};
