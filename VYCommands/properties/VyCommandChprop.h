#pragma once
#include "VyCommandChange.h"

// MODIFYPROPERTIES: the property editing loop on the pre-selection, or on a new selection.
class CVyCommandChprop : public CVyCommandChange
{
public:
  OdString globalName() const override { return L"_MODIFYPROPERTIES"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1277; }
};
