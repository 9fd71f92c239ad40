/*
 * Declares the command that flips the lowest bit of PICKSTYLE at each run, without a question.
 */
#pragma once
#include "CVyCommand.h"

class CVyCommandTogglePickStyle : public CVyCommand
{
public:
  CVyCommandTogglePickStyle()
  {
    SetFlags(0x1);
  }

  OdString globalName() const override { return L"_TOGGLEPICKSTYLE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
};
