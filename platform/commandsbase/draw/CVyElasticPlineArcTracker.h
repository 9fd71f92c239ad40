#pragma once
#include "CVyElasticPlineSegmentTracker.h"

// The arc that leaves the start point along a start tangent (plane coordinates of the
// polyline's normal) and ends at the cursor: the tangent arc of the polyline input.
class CVyElasticPlineArcTracker : public CVyElasticPlineSegmentTracker
{
public:
  CVyElasticPlineArcTracker(CVyEdInputTracker* chained, CVyDocument* document,
    const OdDbObjectId& polyline, const OdGeVector3d& tangent, const OdGePoint3d& start);

  void setValue(const OdGePoint3d& point) override;

private:
  OdGeVector3d m_tangent;
  OdGePoint3d m_start;
};
