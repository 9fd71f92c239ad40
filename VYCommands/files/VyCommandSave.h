#pragma once
#include "CVyCommand.h"
#include "CVyCommandSaveBase.h"

// SAVE: the active drawing under its own name; a Save As where it has none, is of another type than the default save format or its file vanished.
class CVyCommandSave : public CVyCommand, public CVyCommandSaveBase
{
public:
  CVyCommandSave();
  OdString globalName() const override { return L"_SAVE"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1703; }
  int Execute(CVyCommandContext* context) override;
};
