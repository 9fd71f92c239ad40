/*
 * Declares the command that gathers a selection at a prompt and records it as one action.
 */
#pragma once
#include "CVyCommand.h"

class CVyCommandSelect : public CVyCommand
{
public:
  CVyCommandSelect()
  {
    AddFlags(0x4008002);
  }

  OdString globalName() const override { return L"_SELECT"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 3009; }
};
