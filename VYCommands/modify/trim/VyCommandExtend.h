#pragma once
#include "CVyCommand.h"
#include "VyModifyHelpIds.h"
#include "VyTrimExtendContainer.h"

// EXTEND: lengthens the picked ends of curves up to the nearest boundary edges.
class CVyCommandExtend : public CVyCommand
{
public:
  CVyCommandExtend();

  OdString globalName() const override { return L"_EXTEND"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kExtend; }

private:
  CVyTrimExtendContainer m_container;
};
