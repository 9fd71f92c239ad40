/*
 * Declares the command that empties the current selection; its flags are set at construction.
 */
#pragma once
#include "CVyCommand.h"

class CVyCommandDeselectAll : public CVyCommand
{
public:
  CVyCommandDeselectAll()
  {
    AddFlags(0x15800000);
  }

  OdString globalName() const override { return L"_DESELECTALL"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
};
