#pragma once
#include "CVyCommand.h"
#include "VyModifyHelpIds.h"

// MARKLENGTHS: marks points at a given spacing along a picked curve, from the end nearer to the pick, with points or blocks.
class CVyCommandMeasure : public CVyCommand
{
public:
  CVyCommandMeasure() { AddFlags(2); }

  OdString globalName() const override { return L"_MARKLENGTHS"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kMarkLengths; }
};
