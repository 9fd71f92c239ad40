#pragma once
#include "CVyCommand.h"
#include "VyModifyHelpIds.h"

// REDON: redoes a number of undone operations, all of them or the last one.
class CVyCommandMRedo : public CVyCommand
{
public:
  CVyCommandMRedo() { AddFlags(kWorksOnUndoHistory); }

  OdString globalName() const override { return L"_REDON"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kRedoN; }
};
