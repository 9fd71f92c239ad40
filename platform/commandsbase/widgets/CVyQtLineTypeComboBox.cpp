/*
 * Lists the linestyle records of a drawing, each row carrying the record's id as item data. fill
 * builds the rows and takes their texts from returnDisplayString; setCurrentValue and
 * getLinetypeTableRecord then work on the stored ids, so translated texts never take part in a
 * lookup. The derived class only calls fill once on construction.
 */
#include "CVyQtLineTypeComboBox.h"

#include "CVyMetaTypes.h"
#include "OdDbDatabase.h"
#include "OdDbLinetypeTable.h"

#include <QCoreApplication>

CVyQtLineTypeComboBoxBase::CVyQtLineTypeComboBoxBase(QWidget* parent) : CVyQtComboBox(parent) {}

QString CVyQtLineTypeComboBoxBase::returnDisplayString(const OdDbObjectId& id)
{
  OdDbLinetypeTableRecordPtr linetype = OdDbObjectPtr(id.openObject());
  if (!linetype)
    return QString();
  const QString name = linetype->getName().toQString();
  // The three fixed names match in any case and are shown translated, so a record named "BYLAYER"
  // gets the text of "ByLayer"; other names are shown as stored.
  for (const char* fixed : {"ByLayer", "ByBlock", "Continuous"})
    if (name.compare(QLatin1String(fixed), Qt::CaseInsensitive) == 0)
      return QCoreApplication::translate("CVyQtLineTypeComboBoxBase", fixed);
  return name;
}

void CVyQtLineTypeComboBoxBase::fill(OdDbDatabase* database)
{
  // clear and the first addItem change the current row, which listeners must not take for a user's
  // choice. The earlier blocking state is put back at the end, so a caller that had blocked
  // signals itself keeps them blocked.
  const bool blocked = blockSignals(true);
  clear();
  if (database)
  {
    std::vector<OdDbObjectId> ids{database->getLinetypeByLayerId(), database->getLinetypeByBlockId()};
    OdDbLinetypeTablePtr table = database->getLinetypeTableId().safeOpenObject();
    // The first two entries are compared by id, so ByLayer and ByBlock are not listed twice when
    // the table iterates over them too.
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      if (it->getRecordId() != ids[0] && it->getRecordId() != ids[1])
        ids.push_back(it->getRecordId());
    for (const OdDbObjectId& id : ids)
      addItem(returnDisplayString(id), QVariant::fromValue(id));
  }
  blockSignals(blocked);
}

void CVyQtLineTypeComboBoxBase::setCurrentValue(const OdDbObjectId& id)
{
  for (int row = 0; row < count(); ++row)
    if (itemData(row).value<OdDbObjectId>() == id)
    {
      setCurrentIndex(row);
      return;
    }
  setCurrentIndex(-1);
}

OdDbObjectId CVyQtLineTypeComboBoxBase::getLinetypeTableRecord() const
{
  return currentIndex() < 0 ? OdDbObjectId() : currentData().value<OdDbObjectId>();
}

CVyQtLineTypeComboBox::CVyQtLineTypeComboBox(OdDbDatabase* database, QWidget* parent)
  : CVyQtLineTypeComboBoxBase(parent)
{
  fill(database);
}
