/*
 * Shared base for lists of symbol table records. fillFromTable walks a table and passes each kept
 * record to addRecord, which stores the id as item data; currentRecordId and setCurrentRecordId
 * read that data back, so rows are identified by id and not by text.
 */
#include "CVyQtSymbolTableComboBox.h"

#include "OdDbSymbolTable.h"

#include <QVariant>

CVyQtSymbolTableComboBox::CVyQtSymbolTableComboBox(OdDbDatabase* database, QWidget* parent)
  : CVyQtComboBox(parent), m_database(database)
{
}

OdDbObjectId CVyQtSymbolTableComboBox::currentRecordId() const
{
  const QVariant data = currentData();
  // With no current row the data is an invalid QVariant, which does not convert and gives the null
  // id.
  return data.canConvert<OdDbObjectId>() ? data.value<OdDbObjectId>() : OdDbObjectId();
}

bool CVyQtSymbolTableComboBox::setCurrentRecordId(const OdDbObjectId& id)
{
  for (int row = 0; row < count(); ++row)
    if (itemData(row).value<OdDbObjectId>() == id)
    {
      setCurrentIndex(row);
      return true;
    }
  // The selection is left as it was.
  return false;
}

void CVyQtSymbolTableComboBox::fillFromTable(const OdDbObjectId& tableId, bool skipByNames)
{
  // An id that does not open as a symbol table adds no rows.
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject().get());
  if (table.isNull())
    return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbSymbolTableRecordPtr record = it->getRecord();
    if (record.isNull())
      continue;
    const OdString name = record->getName();
    // The comparison ignores case, so "BYLAYER" is left out as well.
    if (skipByNames && (name.iCompare(OdString(L"ByLayer")) == 0 || name.iCompare(OdString(L"ByBlock")) == 0))
      continue;
    addRecord(name.toQString(), record->objectId());
  }
}

void CVyQtSymbolTableComboBox::addRecord(const QString& text, const OdDbObjectId& id)
{
  addItem(text, QVariant::fromValue(id));
}
