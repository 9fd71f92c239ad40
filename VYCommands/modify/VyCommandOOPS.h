#pragma once
#include "CVyCommand.h"
#include "VyModifyHelpIds.h"

// UNDELETE: brings back what the last deleting command erased, symbol-table records first.
class CVyCommandOOPS : public CVyCommand
{
public:
  CVyCommandOOPS() { AddFlags(2); }

  OdString globalName() const override { return L"_UNDELETE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kUndelete; }
};
