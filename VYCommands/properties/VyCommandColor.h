#pragma once
#include "CVyCommand.h"

// -LINECOLOR: the active colour, the colour of new entities, asked on the command line.
class CVyCommandColor : public CVyCommand
{
public:
  CVyCommandColor() { SetFlags(1); }
  OdString globalName() const override { return L"_-LINECOLOR"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1956; }
};
