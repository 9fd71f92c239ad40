#pragma once
#include "CVyCommand.h"

// LINEWEIGHT: the line weight page of the Options dialog's Drafting Styles tab, where the
// active lineweight and its display settings are edited.
class CVyQtCommandLineweight : public CVyCommand
{
public:
  CVyQtCommandLineweight() { SetFlags(0x1); }
  OdString globalName() const override { return L"_LINEWEIGHT"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1931; }
};
