/*
 * Previews a straight segment of fixed direction whose length is the cursor's distance from the
 * last vertex.
 */
#include "CVyElasticPlineLengthTracker.h"

#include "OdGeMatrix3d.h"

CVyElasticPlineLengthTracker::CVyElasticPlineLengthTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                           const OdDbObjectId& polyline,
                                                           const OdGeVector3d& direction)
  : CVyElasticPlineSegmentTracker(chained, document, polyline), m_direction(direction)
{
  m_direction.transformBy(OdGeMatrix3d::planeToWorld(Normal()));
  // Unit length makes the product in setValue a true distance. A zero direction cannot be
  // normalized and is left alone; the segment then collapses onto the last vertex.
  if (m_direction.length() > 0.0)
    m_direction.normalize();
}

void CVyElasticPlineLengthTracker::setValue(const OdGePoint3d& point)
{
  const double length = LastVertex().distanceTo(point);
  SetSegment(LastVertex() + m_direction * length, 0.0, LastStartWidth(), LastEndWidth());
  PassOn(point);
}
