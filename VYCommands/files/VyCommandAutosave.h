#pragma once
#include "CVyCommand.h"
#include "VyAutosave.h"

// AUTOSAVE: an automatic-save pass at once; the command and the automatic save's timer in one.
class CVyCommandAutosave : public CVyCommand, public CVyAutosave
{
public:
  CVyCommandAutosave();
  OdString globalName() const override { return L"_AUTOSAVE"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1730; }
  int Execute(CVyCommandContext* context) override;
};
