#pragma once
#include "CVyCommand.h"

// The commands that open the Options dialog at one page of the User Preferences and System
// Options trees.
class CVyQtCommandDraftingOptions : public CVyCommand
{
public:
  CVyQtCommandDraftingOptions() { SetFlags(0x1); }
  OdString globalName() const override { return L"_DRAFTINGOPTIONS"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1922; }
};

// Asks a "Tab Index": 0 to 6 the drafting aids' pages, any other number the start id itself.
class CVyQtCommandPlusDSettings : public CVyCommand
{
public:
  CVyQtCommandPlusDSettings() { SetFlags(0x1); }
  OdString globalName() const override { return L"_+DRAFTINGOPTIONS"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1911; }
  static int StartId(int index);
};

// The entity snap page, or the command-line twin where a script or the headless command line
// feeds the drawing.
class CVyQtCommandESnap : public CVyCommand
{
public:
  CVyQtCommandESnap() { SetFlags(0x1); }
  OdString globalName() const override { return L"_ENTITYSNAP"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1935; }
};

class CVyQtCommandDDGrips : public CVyCommand
{
public:
  CVyQtCommandDDGrips() { SetFlags(0x1); }
  OdString globalName() const override { return L"_ENTITYGRIPS"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1911; }
};

class CVyQtCommandCBOptions : public CVyCommand
{
public:
  CVyQtCommandCBOptions() { AddFlags(0x1); }
  OdString globalName() const override { return L"_CBOPTIONS"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1363; }
};

class CVyCommandAutocompleteOptions : public CVyCommand
{
public:
  OdString globalName() const override { return L"_AUTOCOMPLETEOPTIONS"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 133069; }
};
