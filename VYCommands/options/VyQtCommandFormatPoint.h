#pragma once
#include "CVyCommand.h"

// POINTFORMAT: the "Points" page of the Options dialog, where PDMODE and PDSIZE are edited.
class CVyQtCommandFormatPoint : public CVyCommand
{
public:
  OdString globalName() const override { return L"_POINTFORMAT"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override { return ExecuteOptionsDialog(context); }
  int GetHelpId() const override { return 1971; }
  // -5001 without a context, otherwise 5100 once the dialog closed.
  int ExecuteOptionsDialog(CVyCommandContext* context);
  // The point format dialog in place of the Options page; kVyNormal once it closed. Nothing
  // calls it but tests.
  int ExecuteOld(CVyCommandContext* context);
};
