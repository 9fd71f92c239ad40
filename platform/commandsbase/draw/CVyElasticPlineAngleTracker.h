#pragma once
#include "CVyElasticPlineSegmentTracker.h"

// The arc of a total angle from the last vertex to the cursor.
class CVyElasticPlineAngleTracker : public CVyElasticPlineSegmentTracker
{
public:
  CVyElasticPlineAngleTracker(CVyEdInputTracker* chained, CVyDocument* document,
    const OdDbObjectId& polyline, double angle);

  void setValue(const OdGePoint3d& point) override;

private:
  double m_angle;
};
