#pragma once
#include "CVyTracker.h"

class CVyEdInputTracker;

// Puts an elastic tracker into the deferred tracker list of a point request: the tracker gets
// every cursor position and its preview is drawn with the other trackers'. Not owned.
class CVyUserIOTracker : public CVyTracker
{
public:
  explicit CVyUserIOTracker(CVyEdInputTracker* tracker) : m_tracker(tracker) {}

  void Update(CVyTrackerContext* context, CVyHitTestInfo* info) override;
  void DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const override;

private:
  CVyEdInputTracker* m_tracker;
};
