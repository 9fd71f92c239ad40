#include "VyCommandOOPS.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDbSymbolTable.h"

#include <QCoreApplication>

OdString CVyCommandOOPS::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandOOPS", "UNDELETE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandOOPS::Execute(CVyCommandContext* context)
{
  if (!GetVyUserIO(context))
    return kVyError;
  CVyDatabase* db = context->getDocument()->GetDatabase();
  // A copy: un-erasing adds nothing to the record, but reactors may erase on their own.
  const std::vector<OdDbObjectId> ids = db->erasedObjects();
  // Layers, block definitions and styles first, so that what refers to them comes back to them.
  for (bool records : {true, false})
    for (OdDbObjectId id : ids)
    {
      OdDbObjectPtr object = id.openObject(OdDb::kForWrite, true);
      if (object && object->isErased() && (!records || OdDbSymbolTableRecord::cast(object.get())))
        object->erase(false);
    }
  return kVyNormal;
}
