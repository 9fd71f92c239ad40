#pragma once
#include "CVyCommand.h"
#include "VyModifyHelpIds.h"

// FLIP: MIRROR in place, without the question.
class CVyCommandFlip : public CVyCommand
{
public:
  OdString globalName() const override { return L"_FLIP"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kFlip; }
};
