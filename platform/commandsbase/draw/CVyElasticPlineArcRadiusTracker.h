#pragma once
#include "CVyElasticPlineSegmentTracker.h"

// The counter-clockwise arc of a radius, at most a half circle, from the start point to the
// cursor. The radius is read on every move.
class CVyElasticPlineArcRadiusTracker : public CVyElasticPlineSegmentTracker
{
public:
  CVyElasticPlineArcRadiusTracker(CVyEdInputTracker* chained, CVyDocument* document,
    const OdDbObjectId& polyline, const double& radius, const OdGePoint3d& start);

  void setValue(const OdGePoint3d& point) override;

private:
  const double& m_radius;
  OdGePoint3d m_start;
};
