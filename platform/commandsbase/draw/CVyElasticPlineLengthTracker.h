#pragma once
#include "CVyElasticPlineSegmentTracker.h"

// The preview of the length question of the polyline input: a straight segment from the last
// vertex along the polyline's end direction (plane coordinates of its normal), as long as the
// cursor is far from the last vertex, with the widths stored at the last vertex.
class CVyElasticPlineLengthTracker : public CVyElasticPlineSegmentTracker
{
public:
  CVyElasticPlineLengthTracker(CVyEdInputTracker* chained, CVyDocument* document,
    const OdDbObjectId& polyline,                       const OdGeVector3d& direction);

  void setValue(const OdGePoint3d& point) override;

private:
  OdGeVector3d m_direction;
};
