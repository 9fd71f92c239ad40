#pragma once
#include "CVyCommand.h"
#include "CVyCommandSaveBase.h"

// SAVEALL: every open drawing that was changed, in place, and a Save As for those never saved.
class CVyCommandSaveAll : public CVyCommand, public CVyCommandSaveBase
{
public:
  CVyCommandSaveAll();
  OdString globalName() const override { return L"_SAVEALL"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1705; }
  int Execute(CVyCommandContext* context) override;
};
