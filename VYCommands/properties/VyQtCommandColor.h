#pragma once
#include "CVyCommand.h"

class OdCmColor;
class QString;

// LINECOLOR: the active colour picked in the colour picker; in scripts and where the host
// wants no dialog, -LINECOLOR.
class CVyQtCommandColor : public CVyCommand
{
public:
  CVyQtCommandColor() { SetFlags(1); }
  OdString globalName() const override { return L"_LINECOLOR"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1902; }

  // Reads the picker's text into the colour; a text that names no colour leaves it as it is.
  static void ApplyPickerText(const QString& text, OdCmColor& color);
};
