#pragma once
#include "CVyCommand.h"

// GRIPPATTERNROTATE: from the hot grip of a hatch turned to its pattern angle, sets the angle
// of the hatch's pattern to the direction from the grip (or a typed angle).
class CVyCommandMultiGripPatternRotate : public CVyCommand
{
public:
  CVyCommandMultiGripPatternRotate();
  OdString globalName() const override { return L"_GRIPPATTERNROTATE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
};
