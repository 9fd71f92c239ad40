#pragma once
#include "CVyInsertCommands.h"

// PASTE@SOURCEPOSITION: the clipboard's drawing copy at the coordinates it was copied from,
// read in the current coordinate system. Only the drawing-copy formats are read.
class CVyCommandPasteOrig : public CVyInsertCommands
{
public:
  OdString globalName() const override { return L"_PASTE@SOURCEPOSITION"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 3066; }
};
