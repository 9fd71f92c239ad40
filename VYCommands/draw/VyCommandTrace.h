#pragma once
#include "CVyCommand.h"

// TRACE: a chain of wide straight segments, each a trace of the width given, centred on its
// segment, with mitred joints; a segment is drawn once the point after it is known.
class CVyCommandTrace : public CVyCommand
{
public:
  CVyCommandTrace() { SetFlags(1); }
  OdString globalName() const override { return L"_TRACE"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1146; }
  int Execute(CVyCommandContext* context) override;
};
