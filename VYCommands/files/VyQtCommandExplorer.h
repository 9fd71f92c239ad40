#pragma once
#include "CVyCommand.h"

// FILEMANAGER: shows the user's home folder in the desktop's file manager.
class CVyQtCommandExplorer : public CVyCommand
{
public:
  OdString globalName() const override { return L"_FILEMANAGER"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1927; }
  int Execute(CVyCommandContext* context) override;
};
