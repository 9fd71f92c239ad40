/*
 * Fills the list from the drawing's layer table and then selects the current layer; without a
 * drawing the list stays empty.
 */
#include "CVyQtLayerStandardComboBox.h"

#include "OdDbDatabase.h"

CVyQtLayerStandardComboBox::CVyQtLayerStandardComboBox(OdDbDatabase* database, QWidget* parent)
  : CVyQtSymbolTableComboBox(database, parent)
{
  if (!database)
    return;
  fillFromTable(database->getLayerTableId(), false);
  // Comes after the fill, because the selection searches the rows already present.
  setCurrentRecordId(database->getCLAYER());
}
