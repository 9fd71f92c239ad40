#pragma once
#include "CVyCommand.h"

// The constraint pages of the Options dialog: "Geometric" (322), or by a typed "Tab Index"
// "Dimensional" (323) for 1 and "Geometric" for any other number.
class CVyQtCommandParametric : public CVyCommand
{
public:
  CVyQtCommandParametric() { AddFlags(0x20000001); }
  OdString globalName() const override { return L"_CONSTRAINTOPTIONS"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 4006; }
  int ExecuteOptionsDialog(CVyCommandContext* context);
};

class CVyQtCommandPlusParametric : public CVyCommand
{
public:
  CVyQtCommandPlusParametric() { AddFlags(0x20000001); }
  OdString globalName() const override { return L"_+CONSTRAINTSETTINGS"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override { return ExecuteOptionsDialog(context); }
  int GetHelpId() const override { return 4006; }
  int ExecuteOptionsDialog(CVyCommandContext* context);
};
