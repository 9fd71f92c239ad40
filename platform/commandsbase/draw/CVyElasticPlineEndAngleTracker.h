#pragma once
#include "CVyElasticPlineSegmentTracker.h"

// The arc about a centre from the start point towards the direction of the cursor.
class CVyElasticPlineEndAngleTracker : public CVyElasticPlineSegmentTracker
{
public:
  CVyElasticPlineEndAngleTracker(CVyEdInputTracker* chained, CVyDocument* document,
    const OdDbObjectId& polyline, const OdGePoint3d& start, const OdGePoint3d& center);

  void setValue(const OdGePoint3d& point) override;

private:
  OdGePoint3d m_start;
  OdGePoint3d m_center;
};
