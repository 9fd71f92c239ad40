#pragma once
#include "CVyCommand.h"

// OPEN: a drawing file in a new document, which "_DOCINIT" asks for.
class CVyCommandOpen : public CVyCommand
{
public:
  CVyCommandOpen();
  OdString globalName() const override { return L"_OPEN"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1702; }
  int Execute(CVyCommandContext* context) override;
};
