#pragma once
#include "CVyCommand.h"

// INSERTSHAPE: a shape of a shape file loaded into the drawing, placed by name with its
// position, height and rotation; "?" lists the shape names that match a pattern instead.
class CVyCommandShape : public CVyCommand
{
public:
  OdString globalName() const override { return L"_INSERTSHAPE"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1159; }
  int Execute(CVyCommandContext* context) override;
};
