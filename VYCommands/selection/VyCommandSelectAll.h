/*
 * Declares the command that fills the current selection with everything, without asking for
 * anything.
 */
#pragma once
#include "CVyCommand.h"

class CVyCommandSelectAll : public CVyCommand
{
public:
  CVyCommandSelectAll()
  {
    AddFlags(0x5000000);
  }

  OdString globalName() const override { return L"_SELECTALL"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
};
