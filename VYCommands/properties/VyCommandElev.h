#pragma once
#include "CVyCommand.h"

// ZPLANE: the elevation and the thickness that new entities take, both asked, both written
// only when both are answered.
class CVyCommandElev : public CVyCommand
{
public:
  CVyCommandElev() { SetFlags(1); }

  OdString globalName() const override { return L"_ZPLANE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 3023; }
};
