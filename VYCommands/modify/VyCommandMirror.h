#pragma once
#include "CVyCommand.h"
#include "VyModifyHelpIds.h"

// MIRROR: mirrors a selection about a line in the working plane, as copies or in place.
class CVyCommandMirror : public CVyCommand
{
public:
  CVyCommandMirror();

  OdString globalName() const override { return L"_MIRROR"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override { return MirrorFlip(context, false); }
  int GetHelpId() const override { return VyModifyHelpIds::kMirror; }

  // The engine of MIRROR and FLIP; flip mirrors in place without asking.
  static int MirrorFlip(CVyCommandContext* context, bool flip);
};
