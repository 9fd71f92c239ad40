#pragma once
#include "CVyCommand.h"
#include "VyModifyHelpIds.h"

// STRETCH: moves the stretch points of the entities that a crossing window or polygon
// catches; an entity with all its points caught moves whole.
class CVyCommandStretch : public CVyCommand
{
public:
  CVyCommandStretch();

  OdString globalName() const override { return L"_STRETCH"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kStretch; }
};
