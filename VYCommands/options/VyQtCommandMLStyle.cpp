/*
 * Opens the Options dialog at start id 119 with the main widget as parent; without an active
 * database it shows nothing and still returns kVyNormal.
 */
#include "VyQtCommandMLStyle.h"

#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "VyQtCommandOptions.h"

OdString CVyQtCommandMLStyle::localName() const
{
  return VyOptionsOpening::LocalName("CVyQtCommandMLStyle", "RICHLINESTYLE");
}

int CVyQtCommandMLStyle::Execute(CVyCommandContext* context)
{
  if (!GetActiveVyDatabase(context))
    return kVyNormal;
  VyOptionsOpening::Open(context, 119, true, 1253);
  return kVyNormal;
}

int CVyQtCommandMLStyle::ExecuteOld(CVyCommandContext* context)
{
  GetVyUserIO(context);
  GetActiveVyDatabase(context);
  return kVyNormal;
}
