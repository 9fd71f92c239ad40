#pragma once
#include "CVyCommand.h"

// LINESTYLE: the linestyle manager dialog; in scripts and where the host wants no dialog,
// -LINESTYLE.
class CVyQtCommandLinetype : public CVyCommand
{
public:
  CVyQtCommandLinetype() { SetFlags(1); }
  OdString globalName() const override { return L"_LINESTYLE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1907; }

  // The profile entry of the dialog's details state.
  static const char* const kDetailsKey;
};
