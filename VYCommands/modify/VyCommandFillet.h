#pragma once
#include "CVyCommand.h"

// FILLET: rounds the corner between two curves with an arc of the current radius, or every
// vertex of a polyline, once or repeatedly, with Undo inside the command.
class CVyCommandFillet : public CVyCommand
{
public:
  CVyCommandFillet();

  OdString globalName() const override { return L"_FILLET"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1221; }
};
