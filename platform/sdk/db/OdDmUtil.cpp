/*
 * Finds an arrow block by name in a drawing's block table, first as given, then with a leading
 * underscore.
 */
#include "OdDmUtil.h"

#include "OdDbDatabase.h"
#include "OdDbSymbolTable.h"

OdDbObjectId OdDmUtil::getArrowId(const OdString& name, OdDbDatabase* db)
{
  if (!db || name.isEmpty())
    return OdDbObjectId();
  const OdDbObjectId id = OdDbSymbolTable::findRecord(db->getBlockTableId(), name);
  if (!id.isNull() || name[0] == L'_')
    return id;
  return OdDbSymbolTable::findRecord(db->getBlockTableId(), OdString(L"_") + name);
}
