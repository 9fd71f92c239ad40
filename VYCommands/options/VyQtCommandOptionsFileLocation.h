#pragma once
#include "CVyCommand.h"

// The commands that open the Options dialog at a tab or section: each passes its section id
// and its own help topic.
class CVyQtCommandOptionsFileLocation : public CVyCommand
{
public:
  OdString globalName() const override { return L"_FILELOCATIONS"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override { return ExecuteOptionsDialog(context, 1); }
  int GetHelpId() const override { return 1974; }

  int ExecuteOptionsDialog(CVyCommandContext* context, int sectionId);
};

class CVyQtCommandOptionsSystemOptions : public CVyQtCommandOptionsFileLocation
{
public:
  OdString globalName() const override { return L"_SYSTEMOPTIONS"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override { return ExecuteOptionsDialog(context, 36); }
  int GetHelpId() const override { return 1962; }
};

class CVyQtCommandOptionsUserPreferences : public CVyQtCommandOptionsFileLocation
{
public:
  OdString globalName() const override { return L"_USERPREFERENCES"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override { return ExecuteOptionsDialog(context, 44); }
  int GetHelpId() const override { return 1963; }
};

class CVyQtCommandOptionsDrawingSettings : public CVyQtCommandOptionsFileLocation
{
public:
  OdString globalName() const override { return L"_DRAWINGSETTINGS"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override { return ExecuteOptionsDialog(context, 81); }
  int GetHelpId() const override { return 1964; }
};

// Asks a "Tab Index" and opens the root entry of the Drawing Settings tree it names.
class CVyQtCommandOptionsPlusDrawingSettings : public CVyQtCommandOptionsFileLocation
{
public:
  OdString globalName() const override { return L"_+DRAWINGSETTINGS"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1964; }
  // The start id of a typed index: 1 to 9 the root entries, any other "Behavior".
  static int StartId(int index);
};

class CVyQtCommandOptionsDraftingStyles : public CVyQtCommandOptionsFileLocation
{
public:
  OdString globalName() const override { return L"_DRAFTINGSTYLES"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override { return ExecuteOptionsDialog(context, 95); }
  int GetHelpId() const override { return 1965; }
};

class CVyQtCommandOptionsProfiles : public CVyQtCommandOptionsFileLocation
{
public:
  OdString globalName() const override { return L"_PROFILES"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override { return ExecuteOptionsDialog(context, 127); }
  int GetHelpId() const override { return 1967; }
};
