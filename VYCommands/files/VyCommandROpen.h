#pragma once
#include "CVyCommand.h"

// REPLACEOPEN: a drawing file in place of the active drawing.
class CVyCommandROpen : public CVyCommand
{
public:
  CVyCommandROpen();
  OdString globalName() const override { return L"_REPLACEOPEN"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1709; }
  int Execute(CVyCommandContext* context) override;
};
