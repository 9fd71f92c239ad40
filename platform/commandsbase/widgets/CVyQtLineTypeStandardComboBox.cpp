/*
 * Builds the linestyle list in three steps whose order gives the row order: ByLayer and ByBlock by
 * hand, then the table's records, then the selection of the drawing's current linestyle. Without a
 * drawing the list stays empty.
 */
#include "CVyQtLineTypeStandardComboBox.h"
#include "CVyUtils.h"

#include "OdDbDatabase.h"

CVyQtLineTypeStandardComboBox::CVyQtLineTypeStandardComboBox(OdDbDatabase* database, QWidget* parent)
  : CVyQtSymbolTableComboBox(database, parent)
{
  if (!database)
    return;
  addRecord(CVyUtils::LineTypeToDisplayString(database->getLinetypeByLayerId()).toQString(),
            database->getLinetypeByLayerId());
  addRecord(CVyUtils::LineTypeToDisplayString(database->getLinetypeByBlockId()).toQString(),
            database->getLinetypeByBlockId());
  // The flag skips the two names, which already have their rows.
  fillFromTable(database->getLinetypeTableId(), true);
  setCurrentRecordId(database->getCELTYPE());
}
