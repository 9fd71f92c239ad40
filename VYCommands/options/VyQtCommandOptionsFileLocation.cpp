/*
 * Runs the commands that open the Options dialog at a fixed or typed place. Each fixed command
 * hands its section id to the inherited ExecuteOptionsDialog, where the virtual GetHelpId supplies
 * the help topic of the command being run. The command that asks for a number turns it into a
 * start id first.
 */
#include "VyQtCommandOptionsFileLocation.h"

#include "CVyUserIO.h"
#include "VyQtCommandOptions.h"

using VyOptionsOpening::LocalName;

int CVyQtCommandOptionsFileLocation::ExecuteOptionsDialog(CVyCommandContext* context, int sectionId)
{
  // The dialog's result is dropped, so the command also ends normally when the dialog is
  // cancelled.
  VyOptionsOpening::Open(context, sectionId, false, GetHelpId());
  return kVyNormal;
}

OdString CVyQtCommandOptionsFileLocation::localName() const
{
  return LocalName("CVyQtCommandOptionsFileLocation", "FILELOCATIONS");
}

OdString CVyQtCommandOptionsSystemOptions::localName() const
{
  return LocalName("CVyQtCommandOptionsSystemOptions", "SYSTEMOPTIONS");
}

OdString CVyQtCommandOptionsUserPreferences::localName() const
{
  return LocalName("CVyQtCommandOptionsUserPreferences", "USERPREFERENCES");
}

OdString CVyQtCommandOptionsDrawingSettings::localName() const
{
  return LocalName("CVyQtCommandOptionsDrawingSettings", "DRAWINGSETTINGS");
}

OdString CVyQtCommandOptionsPlusDrawingSettings::localName() const
{
  return LocalName("CVyQtCommandOptionsPlusDrawingSettings", "+DRAWINGSETTINGS");
}

int CVyQtCommandOptionsPlusDrawingSettings::StartId(int index)
{
  static const int kRoots[] = {344, 349, 350, 351, 362, 363, 367, 368, 369};
  // Index 1 reads kRoots[0], 344, and 9 reads kRoots[8], 369; 0, 10 or a negative number gives 343
  // without touching the array.
  return index >= 1 && index <= 9 ? kRoots[index - 1] : 343;
}

int CVyQtCommandOptionsPlusDrawingSettings::Execute(CVyCommandContext* context)
{
  int index = 0;
  const int r = VyOptionsOpening::AskTabIndex(context, "CVyQtCommandOptionsPlusDrawingSettings", index);
  if (r == kVyCancel || r == kVyError)
    return r;
  if (r != kVyNormal)
    return kVyNormal;
  VyOptionsOpening::Open(context, StartId(index), false, 0);
  return kVyNormal;
}

OdString CVyQtCommandOptionsDraftingStyles::localName() const
{
  return LocalName("CVyQtCommandOptionsDraftingStyles", "DRAFTINGSTYLES");
}

OdString CVyQtCommandOptionsProfiles::localName() const
{
  return LocalName("CVyQtCommandOptionsProfiles", "PROFILES");
}
