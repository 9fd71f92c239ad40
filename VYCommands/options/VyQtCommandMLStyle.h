#pragma once
#include "CVyCommand.h"

// RICHLINESTYLE: the Options dialog at the rich line entry of its Drafting Styles tab, where
// the RichLine style page manages the multiline styles.
class CVyQtCommandMLStyle : public CVyCommand
{
public:
  OdString globalName() const override { return L"_RICHLINESTYLE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1253; }
  virtual int ExecuteOld(CVyCommandContext* context);
};
