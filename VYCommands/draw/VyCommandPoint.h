#pragma once
#include "CVyCommand.h"

// POINT: one point, or with Multiple one point per answer until Enter.
class CVyCommandPoint : public CVyCommand
{
public:
  OdString globalName() const override { return L"_POINT"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1102; }
  int Execute(CVyCommandContext* context) override;

  // Asks for one position with the formatted prompt and places a point there.
  int getOnePoint(const CVyString& prompt, CVyCommandContext* context);
};
