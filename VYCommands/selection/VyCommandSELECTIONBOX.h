/*
 * Declares the command that asks for the pick box size in pixels and keeps it in PICKBOX.
 */
#pragma once
#include "CVyCommand.h"

class CVyCommandSELECTIONBOX : public CVyCommand
{
public:
  CVyCommandSELECTIONBOX()
  {
    AddFlags(0x1);
  }

  OdString globalName() const override { return L"_SELECTIONBOX"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1544; }
};
