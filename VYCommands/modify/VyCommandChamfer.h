#pragma once
#include "CVyCommand.h"

// CHAMFER: bevels the corner between two lines, or every vertex of a polyline, by two
// distances or by a length and an angle, once or repeatedly, with Undo inside the command.
class CVyCommandChamfer : public CVyCommand
{
public:
  OdString globalName() const override { return L"_CHAMFER"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1219; }
};
