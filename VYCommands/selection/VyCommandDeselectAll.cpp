/*
 * Empties the current selection and takes its highlighting away, then reports it. The report and
 * kVyNormal come even when there is no context or no selection, so the command cannot fail for
 * want of something to clear.
 */
#include "VyCommandDeselectAll.h"
#include "CVyCommandContext.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"

#include <QCoreApplication>

OdString CVyCommandDeselectAll::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandDeselectAll", "DESELECTALL",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandDeselectAll::Execute(CVyCommandContext* context)
{
  if (CVySelectionSet* current = context ? context->GetCurrentSelection() : nullptr)
    current->ClearAndUnhighlight();
  GetVySystemServices()->Print(
    CVyString(QCoreApplication::translate("CVyCommandDeselectAll", "Everything has been deselected")), 0, 0);
  return kVyNormal;
}
