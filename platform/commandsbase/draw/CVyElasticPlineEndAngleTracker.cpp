/*
 * Previews an arc about a fixed centre, deriving both its end and its angle from the cursor.
 */
#include "CVyElasticPlineEndAngleTracker.h"

#include "VyPlineArcs.h"

CVyElasticPlineEndAngleTracker::CVyElasticPlineEndAngleTracker(CVyEdInputTracker* chained, CVyDocument* document,
    const OdDbObjectId& polyline, const OdGePoint3d& start, const OdGePoint3d& center)
  : CVyElasticPlineSegmentTracker(chained, document, polyline), m_start(start), m_center(center)
{
}

void CVyElasticPlineEndAngleTracker::setValue(const OdGePoint3d& point)
{
  OdGePoint3d end;
  double angle = 0.0;
  // SetArc gets the computed end, not the cursor, which need not lie at the arc's radius.
  if (VyPlineArcs::EndAngleArc(m_start, m_center, point, Normal(), end, angle))
    SetArc(m_start, end, VyPlineArcs::AngleBulge(angle));
  PassOn(point);
}
