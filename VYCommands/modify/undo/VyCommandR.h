#pragma once
#include "CVyCommand.h"
#include "VyModifyHelpIds.h"

// REDO: redoes the last undone operation of the drawing.
class CVyCommandR : public CVyCommand
{
public:
  CVyCommandR() { AddFlags(kWorksOnUndoHistory); }

  OdString globalName() const override { return L"_REDO"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kRedo; }
};
