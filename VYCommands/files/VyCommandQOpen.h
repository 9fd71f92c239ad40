#pragma once
#include "CVyCommand.h"

// SMARTOPEN: a drawing file by typed name, with a code page, in a new document.
class CVyCommandQOpen : public CVyCommand
{
public:
  CVyCommandQOpen();
  OdString globalName() const override { return L"_SMARTOPEN"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1709; }
  int Execute(CVyCommandContext* context) override;
};
