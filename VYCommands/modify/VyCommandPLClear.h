#pragma once
#include "CVyCommand.h"

// CLEARLWPOLYLINE: removes coincident neighbouring vertices (and a closing vertex that lies on
// the first) from the lightweight polylines of a selection; the shapes stay the same.
class CVyCommandPLClear : public CVyCommand
{
public:
  CVyCommandPLClear() = default;

  OdString globalName() const override { return L"_CLEARLWPOLYLINE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 2419; }
};
