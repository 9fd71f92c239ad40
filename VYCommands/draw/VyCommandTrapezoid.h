#pragma once
#include "CVyCommand.h"

// TRAPEZOID: a closed four-sided polyline from the midpoint of its first base, the direction
// and length of its axis and the lengths of its two bases, in the working plane.
class CVyCommandTrapezoid : public CVyCommand
{
public:
  OdString globalName() const override { return L"_TRAPEZOID"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1138; }
  int Execute(CVyCommandContext* context) override;
};
