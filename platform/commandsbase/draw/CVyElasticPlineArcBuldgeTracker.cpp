/*
 * Bends the segment between two fixed ends so that it passes through the cursor.
 */
#include "CVyElasticPlineArcBuldgeTracker.h"

#include "VyPlineArcs.h"

CVyElasticPlineArcBuldgeTracker::CVyElasticPlineArcBuldgeTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                                 const OdDbObjectId& polyline, int,
                                                                 const OdGePoint3d& start, const OdGePoint3d& end)
  : CVyElasticPlineSegmentTracker(chained, document, polyline), m_start(start), m_end(end)
{
}

void CVyElasticPlineArcBuldgeTracker::setValue(const OdGePoint3d& point)
{
  double bulge = 0.0;
  // When the three points yield no bulge the previous arc is kept, and the chained tracker still
  // gets the cursor.
  if (VyPlineArcs::ThreePointBulge(m_start, point, m_end, Normal(), bulge))
    SetArc(m_start, m_end, bulge);
  PassOn(point);
}
