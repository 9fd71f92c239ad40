#pragma once
#include "VyCommandCopyclipBase.h"

// COPYLINK: a copy in link mode, where nothing selected copies the whole drawing. The module
// does not register it.
class CVyCommandCopyLink : public CVyCommandCopyclipBase
{
public:
  CVyCommandCopyLink();

  OdString globalName() const override { return L"_COPYLINK"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 3089; }
};
