#pragma once
#include "CVyCommand.h"

// SOLID: a strip of filled three- and four-sided solids, each from the last two corners of
// the one before, in a plane parallel to the UCS through the first corner.
class CVyCommandSolid : public CVyCommand
{
public:
  OdString globalName() const override { return L"_SOLID"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1110; }
  int Execute(CVyCommandContext* context) override;
};
