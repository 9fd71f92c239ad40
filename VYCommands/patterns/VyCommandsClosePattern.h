#pragma once
#include "CVyCommand.h"

// CLOSEPATTERN: ends the in-place editing of a pattern's items, saving the edited copies into
// the item block or throwing them away.
class CVyCommandsClosePattern : public CVyCommand
{
public:
  OdString globalName() const override { return L"_CLOSEPATTERN"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 0; }
};
