/*
 * Shows the width being asked for by taking the cursor's distance from the last vertex as the
 * segment's width.
 */
#include "CVyElasticPlinePreviewTracker.h"

CVyElasticPlinePreviewTracker::CVyElasticPlinePreviewTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                             const OdDbObjectId& polyline)
  : CVyElasticPlineSegmentTracker(chained, document, polyline)
{
}

void CVyElasticPlinePreviewTracker::setValue(const OdGePoint3d& point)
{
  // With half-widths, a cursor 3 away gives a full width of 6.
  const double width = LastVertex().distanceTo(point) * m_scale;
  const double start = m_hasStartWidth ? m_startWidth * m_scale : width;
  SetSegment(point, 0.0, start, width);
  PassOn(point);
}
