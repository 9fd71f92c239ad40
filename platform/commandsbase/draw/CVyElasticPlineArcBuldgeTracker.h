#pragma once
#include "CVyElasticPlineSegmentTracker.h"

// The segment of a polyline from start to end turned into the arc through the cursor: the
// preview of converting a segment to an arc.
class CVyElasticPlineArcBuldgeTracker : public CVyElasticPlineSegmentTracker
{
public:
  CVyElasticPlineArcBuldgeTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdDbObjectId& polyline,
                                  int segment, const OdGePoint3d& start, const OdGePoint3d& end);

  void setValue(const OdGePoint3d& point) override;

private:
  OdGePoint3d m_start;
  OdGePoint3d m_end;
};
