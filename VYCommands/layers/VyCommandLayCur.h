#pragma once
#include "CVyCommand.h"

// TOACTIVELAYER: puts the selected entities on the active layer.
class CVyCommandLayCur : public CVyCommand
{
public:
  CVyCommandLayCur();
  OdString globalName() const override { return L"_TOACTIVELAYER"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 3041; }
};
