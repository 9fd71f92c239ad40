// Records of one drawing found, or brought over, in the tables of another.
#include "VyDlgNOptions.h"

#include "OdDbIdMapping.h"
#include "OdDbSymbolTable.h"

// The lookup goes by name: a record of the same name in the table wins, and only when there is
// none is the record cloned into that table. A null table or a record that does not open gives a
// null id, while an object that is no symbol table record throws to the caller, since that check
// stands outside the try block.
OdDbObjectId CVyDlgNOptions::FindRelativeRecord(OdSmartPtr<OdDbSymbolTable> table, OdDbObjectId record)
{
  OdDbObjectPtr object = record.openObject();
  if (!table || !object)
    return OdDbObjectId();
  OdDbSymbolTableRecordPtr source = OdDbSymbolTableRecord::cast(object.get());
  if (!source)
    throw OdError(eWrongObjectType);
  const OdDbObjectId found = table->getAt(source->getName());
  if (!found.isNull())
    return found;
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcWblock, table->database());
  try
  {
    const OdDbObjectId owner = table->objectId();
    // The record was opened only for its name; it is let go here so that it is not held open while
    // it is cloned.
    source = OdDbSymbolTableRecordPtr();
    record.database()->wblockCloneObjects(OdDbObjectIdArray{record}, owner, *mapping, OdDb::kDrcReplace, false);
  }
  catch (const OdError&)
  {
    // What the copy made is still asked of the mapping.
  }
  // The mapping is keyed by the source id, so a clone that failed before reaching this record
  // gives a null id.
  OdDbIdPair pair(record);
  return mapping->compute(pair) ? pair.value() : OdDbObjectId();
}

OdDbObjectId CVyDlgNOptions::GetRelativeId(OdSmartPtr<OdDbSymbolTable> table, OdDbObjectId record, bool pair)
{
  const OdDbObjectId result = FindRelativeRecord(table, record);
  if (!result.isNull() && pair)
  {
    // The pair is stored so that the id from m_database's table is the value: the result when the
    // table is in m_database, otherwise the result is the key and the source record the value.
    if (table->database() == m_database)
      m_styleIdMap[record] = result;
    else
      m_styleIdMap[result] = record;
  }
  return result;
}

void CVyDlgNOptions::CopyTable(CVyDatabase* source, OdDbObjectId sourceTable, OdDbObjectId targetTable,
                               OdSmartPtr<OdDbIdMapping> mapping)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(sourceTable.openObject().get());
  if (!source || !table || !mapping)
    return;
  OdDbObjectIdArray ids;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    ids.push_back(it->getRecordId());
  // As above, the source table is closed before its records are cloned; the ids gathered are
  // enough.
  table = OdDbSymbolTablePtr();
  try
  {
    mapping->setDestDb(targetTable.database());
    if (!ids.empty())
      source->wblockCloneObjects(ids, targetTable, *mapping, OdDb::kDrcReplace, false);
  }
  catch (const OdError&)
  {
    // The caller reads from the mapping what was copied.
  }
}
