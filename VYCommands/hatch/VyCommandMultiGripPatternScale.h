#pragma once
#include "CVyCommand.h"

// GRIPPATTERNSCALE: from the hot grip of a hatch turned to its pattern scale, sets the scale of
// the hatch's pattern to the distance from the grip (or a typed value).
class CVyCommandMultiGripPatternScale : public CVyCommand
{
public:
  CVyCommandMultiGripPatternScale();
  OdString globalName() const override { return L"_GRIPPATTERNSCALE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
};
