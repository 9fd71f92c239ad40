#pragma once
#include "CVyCommand.h"

// The whole Options dialog on the tab shown last ("_OPTIONS"), or at a typed place
// ("_+OPTIONS": a tab position 0 to 6, or a section or page id).
class CVyQtCommandOptions : public CVyCommand
{
public:
  OdString globalName() const override { return L"_OPTIONS"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1905; }
};

class CVyQtCommandPlusOptions : public CVyCommand
{
public:
  OdString globalName() const override { return L"_+OPTIONS"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1905; }
};

namespace VyOptionsOpening
{
// Opens the dialog on the context's drawing at the start id; a help topic of 0 leaves the
// dialog's own. The dialog's result.
int Open(CVyCommandContext* context, int startId, bool mainWindowParent, int helpId);
// Asks "Tab Index" (translated in `translationContext`); the typed number in `index`.
// kVyError without a user-input service.
int AskTabIndex(CVyCommandContext* context, const char* translationContext, int& index);
// The translated local name of a command ("Command Name: ..." comment).
OdString LocalName(const char* translationContext, const char* name);
} // namespace VyOptionsOpening
