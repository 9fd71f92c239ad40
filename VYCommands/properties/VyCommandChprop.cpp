/*
 * Collects the entities for the property loop from the pre-selection or, when that is empty, from
 * a selection prompt, and clears the set once the loop has ended.
 */
#include "VyCommandChprop.h"

#include "CVySelectionSetImpl.h"
#include "CVyUserIO.h"

#include <QCoreApplication>

#include <memory>

OdString CVyCommandChprop::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandChprop", "MODIFYPROPERTIES",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandChprop::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  std::unique_ptr<CVySelectionSet> owned(CreateVySelectionSet(context));
  // The cast relies on CreateVySelectionSet making a CVySelectionSetImpl; owned keeps the object
  // alive on every return path.
  CVySelectionSetImpl* set = static_cast<CVySelectionSetImpl*>(owned.get());
  set->TakeOverPreselection(io);
  if (set->IsEmpty())
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    const int result = io->GetSelection(CVyString(), set);
    // Selecting nothing is a normal end, while cancel and other results are passed on.
    if (result == kVyNone || (result == kVyNormal && set->IsEmpty()))
      return kVyNormal;
    if (result != kVyNormal)
      return result;
  }
  const int result = DoProperties(context, io, set);
  set->Clear();
  return result;
}
