/*
 * Previews the arc that leaves the start along a given tangent and ends at the cursor.
 */
#include "CVyElasticPlineArcTracker.h"

#include "OdGeMatrix3d.h"
#include "VyPlineArcs.h"

CVyElasticPlineArcTracker::CVyElasticPlineArcTracker(CVyEdInputTracker* chained, CVyDocument* document,
    const OdDbObjectId& polyline, const OdGeVector3d& tangent, const OdGePoint3d& start)
  : CVyElasticPlineSegmentTracker(chained, document, polyline), m_tangent(tangent), m_start(start)
{
  // The tangent arrives in plane coordinates but is used with world points, so it is converted
  // once here. Normal() is ready because the base constructor has run.
  m_tangent.transformBy(OdGeMatrix3d::planeToWorld(Normal()));
}

void CVyElasticPlineArcTracker::setValue(const OdGePoint3d& point)
{
  double bulge = 0.0;
  if (VyPlineArcs::TangentBulge(m_start, m_tangent, point, Normal(), bulge))
    SetArc(m_start, point, bulge);
  PassOn(point);
}
