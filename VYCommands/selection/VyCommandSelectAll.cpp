/*
 * Selects everything into the current selection and reports it. Without a current selection it
 * fails with kVyError and prints nothing.
 */
#include "VyCommandSelectAll.h"
#include "CVyCommandContext.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"

#include <QCoreApplication>

OdString CVyCommandSelectAll::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandSelectAll", "SELECTALL",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandSelectAll::Execute(CVyCommandContext* context)
{
  CVySelectionSet* current = context ? context->GetCurrentSelection() : nullptr;
  if (!current)
    return kVyError;
  const int flags = current->GetSelectionFlags();
  // The extra flags are meant for this one call, so the earlier flags are put back straight after
  // it; otherwise later selections would run with them too.
  current->SetSelectionFlags(flags | CVySelectionSet::kSelectAllFlags);
  current->SelectAll(static_cast<const vyt_resbufW*>(nullptr));
  current->SetSelectionFlags(flags);
  GetVySystemServices()->Print(
    CVyString(QCoreApplication::translate("CVyCommandSelectAll", "Everything has been selected")), 0, 0);
  return kVyNormal;
}
