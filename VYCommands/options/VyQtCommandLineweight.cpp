/*
 * Opens the Options dialog at start id 266, or returns kVyError when there is no active database.
 */
#include "VyQtCommandLineweight.h"

#include "CVyDocument.h"
#include "VyQtCommandOptions.h"

OdString CVyQtCommandLineweight::localName() const
{
  return VyOptionsOpening::LocalName("CVyQtCommandLineweight", "LINEWEIGHT");
}

int CVyQtCommandLineweight::Execute(CVyCommandContext* context)
{
  if (!GetActiveVyDatabase(context))
    return kVyError;
  VyOptionsOpening::Open(context, 266, false, 0);
  return kVyNormal;
}
