/*
 * Declares the command that replaces the current selection through a prompt; its help topic is
 * that of SELECT.
 */
#pragma once
#include "CVyCommand.h"

class CVyCommandPSelect : public CVyCommand
{
public:
  CVyCommandPSelect()
  {
    AddFlags(0x4000000);
    AddFlags(0x4000);
  }

  OdString globalName() const override { return L"_PSELECT"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 3009; }
};
