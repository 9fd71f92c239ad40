#pragma once
#include "CVyCommand.h"

// DIGITIZE: shows the application's digitize mode and switches it (Enter toggles, ON and OFf
// set it). The module does not register it.
class CVyCommandDigitize : public CVyCommand
{
public:
  CVyCommandDigitize() { AddFlags(0x4000); }
  OdString globalName() const override { return L"_DIGITIZE"; }
  OdString localName() const override;
  // kVyError without user input, else kVyNormal, also after a cancel.
  int Execute(CVyCommandContext* context) override;
};
