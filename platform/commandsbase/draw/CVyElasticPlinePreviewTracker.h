#pragma once
#include "CVyElasticPlineSegmentTracker.h"

// The preview of the width questions of the polyline input: the next segment, from the last
// vertex to the cursor, as wide as the cursor is far from the last vertex. Once the start
// width is known only the end width follows the cursor.
class CVyElasticPlinePreviewTracker : public CVyElasticPlineSegmentTracker
{
public:
  CVyElasticPlinePreviewTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdDbObjectId& polyline);

  void setValue(const OdGePoint3d& point) override;

  // The start width entered; the end width is asked next.
  void SetStartWidth(double width) { m_startWidth = width; m_hasStartWidth = true; }
  // The values asked are half-widths.
  void SetHalfWidths(bool half) { m_scale = half ? 2.0 : 1.0; }

private:
  double m_startWidth = 0.0;
  bool m_hasStartWidth = false;
  double m_scale = 1.0;
};
