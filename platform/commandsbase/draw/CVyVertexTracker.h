#pragma once
#include "CVyTracker.h"
#include "OdGePoint3d.h"

#include <memory>

// The marker of a current vertex: a small square drawn at a world point, or nothing while
// there is no point.
class CVyVertexTracker : public CVyTracker
{
public:
  void DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const override;

  // The marker goes to the point; null takes it away.
  void SetMarker(const OdGePoint3d* point);
  const OdGePoint3d* Marker() const { return m_marker.get(); }

private:
  std::unique_ptr<OdGePoint3d> m_marker;
};
