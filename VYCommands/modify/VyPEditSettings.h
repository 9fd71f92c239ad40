#pragma once
#include "CVyHistoryStack.h"

// The settings of EDITPOLYLINE that one drawing keeps from run to run while it is open: the
// join type (Extend, Add or both), the gap tolerance of a join and the widths of the last taper.
struct PEditSettings
{
  bool joinExtend = true;
  bool joinAdd = false;
  double gapTolerance = 0.0;
  double taperStartWidth = 0.0;
  double taperEndWidth = 0.0;
};

// The drawing's command record that holds the settings: one record, never pushed or popped.
class CVyPEditCommandHistory : public CVyHistoryStack
{
public:
  static constexpr const wchar_t* kName = L"PEDIT_COMMAND_DATA";

  bool IsEmpty() const override { return false; }
  void* Top() override { return &m_settings; }
  void Push(CVyHistoryItem&) override {}
  void Pop() override {}
  int GetStackDepth() const override { return 1; }

private:
  PEditSettings m_settings;
};
