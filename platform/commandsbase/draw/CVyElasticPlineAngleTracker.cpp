/*
 * Keeps the arc's angle fixed while its chord stretches from the last vertex to the cursor.
 */
#include "CVyElasticPlineAngleTracker.h"

#include "VyPlineArcs.h"

CVyElasticPlineAngleTracker::CVyElasticPlineAngleTracker(CVyEdInputTracker* chained, CVyDocument* document,
    const OdDbObjectId& polyline, double angle)
  : CVyElasticPlineSegmentTracker(chained, document, polyline), m_angle(angle)
{
}

void CVyElasticPlineAngleTracker::setValue(const OdGePoint3d& point)
{
  // A chord of no length is skipped and the former arc stays.
  if (!point.isEqualTo(LastVertex()))
    SetArc(LastVertex(), point, VyPlineArcs::AngleBulge(m_angle));
  PassOn(point);
}
