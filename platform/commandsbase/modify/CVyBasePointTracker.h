#pragma once
#include "CVyEdInputTracker.h"
#include "CVyTracker.h"

// Marks a point with a small cross while the prompts of a command run; kept in each prompt's
// tracker list, it moves only when told (SetPoint).
class CVyBasePointTracker : public CVyEdInputTracker, public CVyTracker
{
public:
  explicit CVyBasePointTracker(const OdGePoint3d& point, CVyDocument* document = nullptr);

  void SetPoint(const OdGePoint3d& point) { m_point = point; }
  const OdGePoint3d& GetPoint() const { return m_point; }
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // As an entry of a tracker list: the cross with every cursor event.
  void DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const override;

private:
  OdGePoint3d m_point;
};
