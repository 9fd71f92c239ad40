#pragma once
#include "CVyCommand.h"
#include "VyModifyHelpIds.h"

// U: undoes the last operation of the drawing.
class CVyCommandU : public CVyCommand
{
public:
  CVyCommandU() { AddFlags(kWorksOnUndoHistory); }

  OdString globalName() const override { return L"_U"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kU; }
};
