#pragma once
#include "VyCommandNew.h"

// SMARTNEW: a new drawing from the quick-new template, without asking.
class CVyCommandSmartNew : public CVyCommandNew
{
public:
  OdString globalName() const override { return L"_SMARTNEW"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1724; }
  int Execute(CVyCommandContext* context) override;
};
