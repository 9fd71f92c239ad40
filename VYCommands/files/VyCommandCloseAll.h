#pragma once
#include "CVyCommand.h"

// CLOSEALL: closes every open drawing, each after the save question; a cancel stops it.
class CVyCommandCloseAll : public CVyCommand
{
public:
  CVyCommandCloseAll();
  OdString globalName() const override { return L"_CLOSEALL"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1014; }
  int Execute(CVyCommandContext* context) override;
};
