#pragma once
#include "CVyCommand.h"
#include "CVyCommandReset.h"
#include "VyModifyHelpIds.h"
#include "VyTrimExtendContainer.h"

// TRIM: cuts away the picked stretches of curves between the nearest cutting edges.
class CVyCommandTrim : public CVyCommand, public CVyCommandReset
{
public:
  CVyCommandTrim();

  OdString globalName() const override { return L"_TRIM"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kTrim; }
  // Forgets every document's projection.
  void ResetToDefaults(CVyCommandContext* context) override;

private:
  CVyTrimExtendContainer m_container;
};
