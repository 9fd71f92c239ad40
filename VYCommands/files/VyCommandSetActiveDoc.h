#pragma once
#include "CVyCommand.h"

// SETACTIVEDOCUMENT: makes the open document of a typed path name or document number active.
class CVyCommandSetActiveDoc : public CVyCommand
{
public:
  CVyCommandSetActiveDoc();
  OdString globalName() const override { return L"_SETACTIVEDOCUMENT"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
};
