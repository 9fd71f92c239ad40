#pragma once
#include "CVyCommand.h"
#include "VyModifyHelpIds.h"

// EXPLODE: breaks block references, wipeouts, notes and other compound entities into their
// parts in the block that owns them; references to other drawings, blocks that may not be
// exploded and block arrays stay, and one line tells how many.
class CVyCommandExplode : public CVyCommand
{
public:
  CVyCommandExplode() { AddFlags(2); }

  OdString globalName() const override { return L"_EXPLODE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kExplode; }
};
