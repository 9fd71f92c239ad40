#pragma once
#include "CVyCommand.h"

// DISPLAYDIALOGS: switches file dialogs on (Yes, 1) or off (No, 0); Enter keeps FILEDIA.
class CVyCommand_FILEDIA : public CVyCommand
{
public:
  OdString globalName() const override { return L"_DISPLAYDIALOGS"; }
  OdString localName() const override { return L"DISPLAYDIALOGS"; }
  int GetHelpId() const override { return 1976; }
  int Execute(CVyCommandContext* context) override;
};
