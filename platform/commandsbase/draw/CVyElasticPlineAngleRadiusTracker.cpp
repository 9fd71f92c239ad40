/*
 * Previews an arc of fixed angle and radius, aiming its chord from the start point towards the
 * cursor.
 */
#include "CVyElasticPlineAngleRadiusTracker.h"

#include "VyPlineArcs.h"

CVyElasticPlineAngleRadiusTracker::CVyElasticPlineAngleRadiusTracker(CVyEdInputTracker* chained, CVyDocument* document,
    const OdDbObjectId& polyline, double angle, const OdGePoint3d& start, double radius)
  : CVyElasticPlineSegmentTracker(chained, document, polyline), m_angle(angle), m_start(start), m_radius(radius)
{
}

void CVyElasticPlineAngleRadiusTracker::setValue(const OdGePoint3d& point)
{
  // With the cursor on the start there is no chord direction, so the previous arc stays.
  if (!point.isEqualTo(m_start))
  {
    const OdGeVector3d x = UcsXAxis();
    // The direction is measured from the UCS X axis about the normal, and ChordEnd gets the same
    // axis and normal as its reference.
    const double direction = x.angleTo(point - m_start, Normal());
    SetArc(m_start, VyPlineArcs::ChordEnd(m_start, m_angle, m_radius, direction, x, Normal()),
           VyPlineArcs::AngleBulge(m_angle));
  }
  PassOn(point);
}
