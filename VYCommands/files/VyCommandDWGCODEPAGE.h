#pragma once
#include "CVyCommand.h"

// DWGCODEPAGE: reports the drawing's code page (LGCYDWGCODEPAGE); nothing can be set.
class CVyCommandDWGCODEPAGE : public CVyCommand
{
public:
  OdString globalName() const override { return L"_DWGCODEPAGE"; }
  OdString localName() const override { return L"DWGCODEPAGE"; }
  int Execute(CVyCommandContext* context) override;
  // The system variable reported.
  virtual CVyString getVarName() const { return CVyString(L"LGCYDWGCODEPAGE"); }
};
