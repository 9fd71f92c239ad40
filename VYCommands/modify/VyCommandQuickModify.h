#pragma once
#include "CVyCommand.h"
#include "VyCommandQuickModifyCommands.h"
#include "VyModifyHelpIds.h"

// QUICKMODIFY: base point, copy, move, rotate and scale of one selection from one prompt.
class CVyCommandQuickModify : public CVyCommand, public CVyCommandQuickModifyCommands
{
public:
  CVyCommandQuickModify() { AddFlags(2); }

  OdString globalName() const override { return L"_QUICKMODIFY"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kQuickModify; }
};
