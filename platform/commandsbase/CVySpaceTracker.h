#pragma once
#include "CVyTracker.h"

// A tracker of a point request that notes whether the Space key was pressed while it ran
// (the host hands the key on as the action kSpaceAction). It draws nothing.
class CVySpaceTracker : public CVyTracker
{
public:
  static const int kSpaceAction = 0x20;
  void DoAction(int action) override
  {
    if (action == kSpaceAction)
      m_spacePressed = true;
  }
  bool IsSpacePressed() const { return m_spacePressed; }

private:
  bool m_spacePressed = false;
};
