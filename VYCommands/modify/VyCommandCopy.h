#pragma once
#include "CVyAssignToActiveLayer.h"
#include "CVyCommand.h"
#include "CVyCommandReset.h"
#include "VyCopyPlacement.h"
#include "VyModifyHelpIds.h"

// COPY: copies a selection once or repeatedly from a base point, or by a displacement that
// each document remembers, also as rows of evenly spaced copies, with Undo of placements.
class CVyCommandCopy : public CVyCommand, public CVyAssignToActiveLayer, public CVyCommandReset
{
public:
  CVyCommandCopy();

  OdString globalName() const override { return L"_COPY"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kCopy; }
  void ResetToDefaults(CVyCommandContext* context) override;

private:
  struct Run;

  CVyCopyPlacement::Memory m_memory;
};
