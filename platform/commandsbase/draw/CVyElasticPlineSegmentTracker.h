#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbObjectId.h"
#include "OdDbPolyline.h"

// Base of the previews of the polyline input: the next segment of the polyline being drawn,
// from its last vertex, as a polyline of two vertices in the same plane with the same
// properties. The derived tracker sets the segment for each cursor position.
class CVyElasticPlineSegmentTracker : public CVyEdInputTracker
{
public:
  CVyElasticPlineSegmentTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdDbObjectId& polyline);

  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  // The segment as last set; no vertices before the first cursor position.
  const OdDbPolyline* Preview() const { return m_preview.get(); }

protected:
  // The polyline's last vertex (world) and the widths stored there.
  const OdGePoint3d& LastVertex() const { return m_last; }
  double LastStartWidth() const { return m_startWidth; }
  double LastEndWidth() const { return m_endWidth; }
  OdGeVector3d Normal() const;

  // The X axis of the document's working plane.
  OdGeVector3d UcsXAxis() const;

  // The segment from the last vertex to the (world) end point.
  void SetSegment(const OdGePoint3d& end, double bulge, double startWidth, double endWidth);
  // The arc segment from start to end with the widths of the last vertex.
  void SetArc(const OdGePoint3d& start, const OdGePoint3d& end, double bulge);
  void PassOn(const OdGePoint3d& cursor);

private:
  OdSmartPtr<OdDbPolyline> m_preview;
  CVyEdInputTracker* m_chained;
  OdGePoint3d m_last;
  double m_startWidth = 0.0;
  double m_endWidth = 0.0;
};
