/*
 * Declares the pair of commands that show and hide the properties palette.
 */
#pragma once
#include "CVyCommand.h"

// PROPERTIES: shows the host's properties palette.
class CVyCommandProperties : public CVyCommand
{
public:
  CVyCommandProperties() { SetFlags(0x4000007); }
  OdString globalName() const override { return L"_PROPERTIES"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1271; }
};

// HIDEPROPERTIES: its twin, which hides the palette.
class CVyCommandPropertiesclose : public CVyCommand
{
public:
  // The same flags as in CVyCommandProperties; change both together so that the twins keep
  // behaving alike.
  CVyCommandPropertiesclose() { SetFlags(0x4000007); }
  OdString globalName() const override { return L"_HIDEPROPERTIES"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
};
