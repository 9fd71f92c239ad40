#pragma once
#include "CVyCommand.h"

// EXIT: asks about the active drawing and ends the application; the main window asks about
// the other drawings when it handles the quit event.
class CVyCommandQuit : public CVyCommand
{
public:
  CVyCommandQuit();
  OdString globalName() const override { return L"_EXIT"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1707; }
  int Execute(CVyCommandContext* context) override;
};
