/*
 * Starts the quick modify engine, inherited from the second base class, once the context is known
 * to have a user input object.
 */
#include "VyCommandQuickModify.h"

#include "CVyUserIO.h"

#include <QCoreApplication>

OdString CVyCommandQuickModify::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandQuickModify", "QUICKMODIFY",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandQuickModify::Execute(CVyCommandContext* context)
{
  if (!GetVyUserIO(context))
    return kVyError;
  return handleQuickModify(context);
}
