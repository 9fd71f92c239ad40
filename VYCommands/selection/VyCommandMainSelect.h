/*
 * Declares the command that picks or windows entities from a first point; three AddFlags calls add
 * up its flags.
 */
#pragma once
#include "CVyCommand.h"

class CVyCommandMainSelect : public CVyCommand
{
public:
  CVyCommandMainSelect()
  {
    AddFlags(0x1800000);
    AddFlags(0x4000002);
    AddFlags(0xC000);
  }

  OdString globalName() const override { return L"_MAINSELECT"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 3009; }
};
