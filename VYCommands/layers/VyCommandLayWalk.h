#pragma once
#include "CVyCommand.h"

// LAYERPREVIEW: shows the drawing with the layers chosen in a small dialog only, then puts
// layers, viewport freezes and the view back as the dialog's choices say.
class CVyCommandLayWalk : public CVyCommand
{
public:
  CVyCommandLayWalk();
  OdString globalName() const override { return L"_LAYERPREVIEW"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1989; }
};
