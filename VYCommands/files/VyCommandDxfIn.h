#pragma once
#include "CVyCommand.h"

// IMPORTDXF: DXF files, each in a document of its own.
class CVyCommandDxfIn : public CVyCommand
{
public:
  CVyCommandDxfIn();
  OdString globalName() const override { return L"_IMPORTDXF"; }
  OdString localName() const override;
  int GetHelpId() const override { return 2101; }
  int Execute(CVyCommandContext* context) override;
};
