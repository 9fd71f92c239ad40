#pragma once
#include "CVyCommand.h"
#include "VyModifyHelpIds.h"

// DELETE: erases the selected entities; a revision cloud kept as a block takes its own block
// definition with it.
class CVyCommandErase : public CVyCommand
{
public:
  CVyCommandErase() { AddFlags(2); }

  OdString globalName() const override { return L"_DELETE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kDelete; }
};
