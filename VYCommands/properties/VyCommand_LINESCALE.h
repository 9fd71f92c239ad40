#pragma once
#include "CVyCommand.h"

// LINESCALE: the drawing's global linestyle scale, greater than zero.
class CVyCommand_LINESCALE : public CVyCommand
{
public:
  OdString globalName() const override { return L"_LINESCALE"; }
  OdString localName() const override { return L"LINESCALE"; }
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1973; }
};
