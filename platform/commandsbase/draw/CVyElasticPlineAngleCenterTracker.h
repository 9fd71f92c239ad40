#pragma once
#include "CVyElasticPlineSegmentTracker.h"

// The arc of a total angle from the start point about the cursor as its centre.
class CVyElasticPlineAngleCenterTracker : public CVyElasticPlineSegmentTracker
{
public:
  CVyElasticPlineAngleCenterTracker(CVyEdInputTracker* chained, CVyDocument* document,
    const OdDbObjectId& polyline, double angle, const OdGePoint3d& start);

  void setValue(const OdGePoint3d& point) override;

private:
  double m_angle;
  OdGePoint3d m_start;
};
