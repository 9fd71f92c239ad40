#pragma once
#include "CVyCommand.h"

// Runs the pending input of the active quiescent user input inside a running command.
// Its names are the reverse of the usual form: the global one has no underscore.
class CVyCommandDummyIO : public CVyCommand
{
public:
  CVyCommandDummyIO();

  OdString globalName() const override { return L"DUMMYIO"; }
  OdString localName() const override { return L"_DUMMYIO"; }
  int GetHelpId() const override { return 0; }
  int Execute(CVyCommandContext* context) override;
};
