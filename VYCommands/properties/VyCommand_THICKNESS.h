#pragma once
#include "CVyCommand.h"

// THICKNESS: the thickness of new entities, any real.
class CVyCommand_THICKNESS : public CVyCommand
{
public:
  OdString globalName() const override { return L"_THICKNESS"; }
  OdString localName() const override { return L"THICKNESS"; }
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 0; }
};
