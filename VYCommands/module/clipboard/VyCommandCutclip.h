#pragma once
#include "VyCommandCopyclipBase.h"

// CUT: the selection goes to the clipboard and leaves the drawing.
class CVyCommandCutclip : public CVyCommandCopyclipBase
{
public:
  CVyCommandCutclip();

  OdString globalName() const override { return L"_CUT"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 3011; }
};
