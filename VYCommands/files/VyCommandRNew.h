#pragma once
#include "CVyCommand.h"

// REPLACENEW: a new drawing in place of the active drawing.
class CVyCommandRNew : public CVyCommand
{
public:
  CVyCommandRNew();
  OdString globalName() const override { return L"_REPLACENEW"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1724; }
  int Execute(CVyCommandContext* context) override;
};
