#pragma once
#include "CVyCommand.h"

// CONVERTSHAPE: one shape, picked or selected before, becomes a block of size 1 and rotation
// 0 based at its position; it and every shape of its name in model space and the layouts
// are replaced by references of that block with their own size and rotation.
class CVyCommandConvertShape : public CVyCommand
{
public:
  CVyCommandConvertShape()
  {
    AddFlags(0x2);
    AddFlags(0x78);
  }
  OdString globalName() const override { return L"_CONVERTSHAPE"; }
  OdString localName() const override;
  int GetHelpId() const override { return 0; }
  int Execute(CVyCommandContext* context) override;
};
