/*
 * Runs a group of commands that open the Options dialog at a given start id through the shared
 * Open helper. They drop the dialog's result, so closing it by cancel also ends as kVyNormal. Two
 * commands do more: one asks for a number and maps it to a start id, and the entity snap command
 * may hand over to CVyCommandESnap instead of showing a dialog.
 */
#include "VyQtCommandDraftingOptions.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "VyCommandESnap.h"
#include "VyQtCommandOptions.h"

using VyOptionsOpening::LocalName;
using VyOptionsOpening::Open;

OdString CVyQtCommandDraftingOptions::localName() const
{
  return LocalName("CVyQtCommandDraftingOptions", "DRAFTINGOPTIONS");
}

int CVyQtCommandDraftingOptions::Execute(CVyCommandContext* context)
{
  Open(context, 304, true, 1922);
  return kVyNormal;
}

OdString CVyQtCommandPlusDSettings::localName() const
{
  return LocalName("CVyQtCommandPlusDSettings", "+DRAFTINGOPTIONS");
}

// Index 2 gives 310, while numbers outside 0 to 6 pass unchanged, so 319 stays 319 and -1 stays
// -1.
int CVyQtCommandPlusDSettings::StartId(int index)
{
  static const int kPages[] = {307, 312, 310, 305, 309, 333, 315};
  return index >= 0 && index <= 6 ? kPages[index] : index;
}

int CVyQtCommandPlusDSettings::Execute(CVyCommandContext* context)
{
  int index = 0;
  const int r = VyOptionsOpening::AskTabIndex(context, "CVyQtCommandPlusDSettings", index);
  // Cancel and error go back to the caller. Any other answer that is not normal ends the command
  // quietly, without a dialog.
  if (r == kVyCancel || r == kVyError)
    return r;
  if (r != kVyNormal)
    return kVyNormal;
  Open(context, StartId(index), false, 0);
  return kVyNormal;
}

OdString CVyQtCommandESnap::localName() const
{
  return LocalName("CVyQtCommandESnap", "ENTITYSNAP");
}

int CVyQtCommandESnap::Execute(CVyCommandContext* context)
{
  CVyDatabase* db = GetActiveVyDatabase(context);
  const int state = db ? db->getCMDACTIVE() : 0;
  // Bit 4 is enough by itself, but bit 32 counts only when the context wants no dialogs. Without
  // an active database the state is 0 and the page opens.
  if ((state & 4) || ((state & 32) && context && !context->DialogsWanted()))
  {
    CVyCommandESnap twin;
    return twin.Execute(context);
  }
  Open(context, 305, true, 1935);
  return kVyNormal;
}

OdString CVyQtCommandDDGrips::localName() const
{
  return LocalName("CVyQtCommandDDGrips", "ENTITYGRIPS");
}

int CVyQtCommandDDGrips::Execute(CVyCommandContext* context)
{
  Open(context, 319, true, 1980);
  return kVyNormal;
}

OdString CVyQtCommandCBOptions::localName() const
{
  return LocalName("CVyQtCommandCBOptions", "CBOPTIONS");
}

int CVyQtCommandCBOptions::Execute(CVyCommandContext* context)
{
  Open(context, 324, true, 1924);
  return kVyNormal;
}

OdString CVyCommandAutocompleteOptions::localName() const
{
  return LocalName("CVyCommandAutocompleteOptions", "AUTOCOMPLETEOPTIONS");
}

int CVyCommandAutocompleteOptions::Execute(CVyCommandContext* context)
{
  // The 0 leaves the dialog's own help id in place, and false opens it without a parent widget.
  Open(context, 279, false, 0);
  return kVyNormal;
}
