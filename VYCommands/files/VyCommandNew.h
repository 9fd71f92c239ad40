#pragma once
#include "CVyCommand.h"

// NEW: a new drawing from a template, in a new document.
class CVyCommandNew : public CVyCommand
{
public:
  CVyCommandNew();
  OdString globalName() const override { return L"_NEW"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1701; }
  int Execute(CVyCommandContext* context) override;
};
