/*
 * Previews an arc by rotating the fixed start point about the cursor by the given angle.
 */
#include "CVyElasticPlineAngleCenterTracker.h"

#include "VyPlineArcs.h"

CVyElasticPlineAngleCenterTracker::CVyElasticPlineAngleCenterTracker(CVyEdInputTracker* chained, CVyDocument* document,
    const OdDbObjectId& polyline, double angle, const OdGePoint3d& start)
  : CVyElasticPlineSegmentTracker(chained, document, polyline), m_angle(angle), m_start(start)
{
}

void CVyElasticPlineAngleCenterTracker::setValue(const OdGePoint3d& point)
{
  // A centre on the start point would give radius 0, so the previous arc stays as it was.
  if (!point.isEqualTo(m_start))
    SetArc(m_start, VyPlineArcs::Rotated(m_start, point, m_angle, Normal()), VyPlineArcs::AngleBulge(m_angle));
  PassOn(point);
}
