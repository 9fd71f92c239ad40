/*
 * Previews an arc from the start to the cursor, reading the radius through a reference whose
 * target must outlive the tracker.
 */
#include "CVyElasticPlineArcRadiusTracker.h"

#include "VyPlineArcs.h"

CVyElasticPlineArcRadiusTracker::CVyElasticPlineArcRadiusTracker(CVyEdInputTracker* chained, CVyDocument* document,
    const OdDbObjectId& polyline, const double& radius, const OdGePoint3d& start)
  : CVyElasticPlineSegmentTracker(chained, document, polyline), m_radius(radius), m_start(start)
{
}

void CVyElasticPlineArcRadiusTracker::setValue(const OdGePoint3d& point)
{
  double bulge = 0.0;
  // Where no bulge results, the last arc stays.
  if (VyPlineArcs::RadiusBulge(m_start, point, m_radius, Normal(), bulge))
    SetArc(m_start, point, bulge);
  PassOn(point);
}
