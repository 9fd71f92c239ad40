#pragma once
#include "VyCommandMLedit.h"

// EDITRICHLINE: the editing option chosen in a picture dialog, then the option loop of
// -EDITRICHLINE on the command line. Where nobody can answer a dialog it runs -EDITRICHLINE.
class CVyQtCommandMLEdit : public CVyCommandMLedit
{
public:
  OdString globalName() const override { return L"_EDITRICHLINE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1246; }
};
