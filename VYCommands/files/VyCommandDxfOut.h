#pragma once
#include "CVyCommand.h"
#include "CVyCommandSaveBase.h"

// EXPORTDXF: a DXF copy of the active drawing; the drawing keeps its own file.
class CVyCommandDxfOut : public CVyCommand, public CVyCommandSaveBase
{
public:
  CVyCommandDxfOut();
  OdString globalName() const override { return L"_EXPORTDXF"; }
  OdString localName() const override;
  int GetHelpId() const override { return 2102; }
  int Execute(CVyCommandContext* context) override;
};
