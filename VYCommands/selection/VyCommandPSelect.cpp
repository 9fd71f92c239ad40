/*
 * Replaces the current selection with what the user selects at a prompt. The old selection is
 * cleared before the question, so an answer of kVyNone leaves it empty and counts as normal. With
 * other results the gathered set is merged and the result passed on.
 */
#include "VyCommandPSelect.h"
#include "CVyCommandContext.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "VySelectionPrompt.h"

#include <QCoreApplication>
#include <memory>

OdString CVyCommandPSelect::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandPSelect", "PSELECT",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandPSelect::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVySelectionSet* current = context ? context->GetCurrentSelection() : nullptr;
  if (!io || !current)
    return kVyError;
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  current->ClearAndUnhighlight();
  const int result = VySelectionPrompt::Ask(io, set.get());
  if (result == kVyNone)
    return kVyNormal;
  current->Merge(*set, CVySelectionSet::MergeOptions());
  return result;
}
