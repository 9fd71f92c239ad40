#pragma once

#include "CVyTracker.h"

// Records whether Ctrl is held on each cursor event. Arc previews of the same prompt read the
// latch through IsControlPressed() on every move, and the command reads it once the prompt has
// returned, so that what is drawn runs the way the preview showed.
class CVyControlTracker : public CVyTracker
{
public:
  void Update(CVyTrackerContext* context, CVyHitTestInfo* info) override;
  const bool* IsControlPressed() const { return &m_ctrl; }

private:
  bool m_ctrl = false;
};
