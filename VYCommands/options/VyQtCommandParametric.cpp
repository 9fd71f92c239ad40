/*
 * Opens the Options dialog at a constraint page, directly or after asking for a tab number, and
 * ends normally whatever result the dialog gives.
 */
#include "VyQtCommandParametric.h"

#include "CVyUserIO.h"
#include "VyQtCommandOptions.h"

OdString CVyQtCommandParametric::localName() const
{
  return VyOptionsOpening::LocalName("CVyQtCommandUnits", "CONSTRAINTOPTIONS");
}

int CVyQtCommandParametric::Execute(CVyCommandContext* context)
{
  return ExecuteOptionsDialog(context);
}

int CVyQtCommandParametric::ExecuteOptionsDialog(CVyCommandContext* context)
{
  // The dialog gets help topic 1924 here, while GetHelpId answers 4006 for the command itself.
  VyOptionsOpening::Open(context, 322, false, 1924);
  return kVyNormal;
}

OdString CVyQtCommandPlusParametric::localName() const
{
  return VyOptionsOpening::LocalName("CVyQtCommandUnits", "+CONSTRAINTSETTINGS");
}

int CVyQtCommandPlusParametric::ExecuteOptionsDialog(CVyCommandContext* context)
{
  if (!GetVyUserIO(context))
    return kVyError;
  int index = 0;
  const int r = VyOptionsOpening::AskTabIndex(context, "CVyQtCommandUnits", index);
  if (r == kVyCancel)
    return r;
  if (r != kVyNormal)
    return kVyNormal;
  // A typed 1 opens 323; 0, 2 or a negative number opens 322.
  VyOptionsOpening::Open(context, index == 1 ? 323 : 322, true, 0);
  return kVyNormal;
}
