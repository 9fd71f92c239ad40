#pragma once
#include "CVyCommand.h"
#include "VyModifyHelpIds.h"

// MARKDIVISIONS: divides a picked curve into equal segments and marks the division points with points or blocks.
class CVyCommandDivide : public CVyCommand
{
public:
  CVyCommandDivide() { AddFlags(2); }

  OdString globalName() const override { return L"_MARKDIVISIONS"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kMarkDivisions; }
};
