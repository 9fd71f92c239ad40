#pragma once
#include "CVyTracker.h"
#include "OdGePoint3d.h"

// Marks one point (the current vertex of a vertex-editing loop) with a small square while the
// prompts run; kept in each prompt's tracker list, it moves only when told (SetPoint).
class CVyVertexTracker : public CVyTracker
{
public:
  CVyVertexTracker() = default;

  void SetPoint(const OdGePoint3d& point) { m_point = point; }
  const OdGePoint3d& GetPoint() const { return m_point; }

  void Update(CVyTrackerContext* context, CVyHitTestInfo* info) override;
  void DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const override;

private:
  OdGePoint3d m_point;
  double m_size = 1.0;
};
