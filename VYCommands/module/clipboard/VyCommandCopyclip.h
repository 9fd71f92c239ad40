#pragma once
#include "VyCommandCopyclipBase.h"

// CLIPBOARDCOPY: the selection goes to the clipboard. When the module goes, so does a drawing
// copy that it left on the clipboard.
class CVyCommandCopyclip : public CVyCommandCopyclipBase
{
public:
  CVyCommandCopyclip();
  ~CVyCommandCopyclip() override;

  OdString globalName() const override { return L"_CLIPBOARDCOPY"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
};
