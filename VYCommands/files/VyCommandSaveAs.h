#pragma once
#include "CVyCommand.h"
#include "CVyCommandSaveBase.h"

// SAVEAS: the active drawing under a name and format asked for.
class CVyCommandSaveAs : public CVyCommand, public CVyCommandSaveBase
{
public:
  CVyCommandSaveAs();
  OdString globalName() const override { return L"_SAVEAS"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1704; }
  int Execute(CVyCommandContext* context) override;
};
