#pragma once
#include "CVyCommand.h"
#include "VyModifyHelpIds.h"

// SPLIT: cuts one curve at two points, dropping the part between them, or in two at one point.
class CVyCommandBreak : public CVyCommand
{
public:
  CVyCommandBreak() = default;

  OdString globalName() const override { return L"_SPLIT"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kSplit; }
  // SPLIT@POINT: the second split point is always the first.
  virtual bool IsAtPoint() const { return false; }
};
