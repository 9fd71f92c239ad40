/*
 * Fills the list with the drawing's text styles, takes out those that stand for shape files or
 * have no name, and then selects the current style. Without a drawing the list stays empty.
 */
#include "CVyQtTextStyleCombobox.h"

#include "OdDbDatabase.h"
#include "OdDbTextStyleTable.h"

CVyQtTextStyleCombobox::CVyQtTextStyleCombobox(OdDbDatabase* database, QWidget* parent)
  : CVyQtSymbolTableComboBox(database, parent)
{
  if (!database)
    return;
  fillFromTable(database->getTextStyleTableId(), false);
  // Runs from the last row up, because removeItem moves the later rows down by one and a forward
  // loop would skip the row after each removed one.
  for (int row = count() - 1; row >= 0; --row)
  {
    OdDbTextStyleTableRecordPtr style =
      OdDbTextStyleTableRecord::cast(itemData(row).value<OdDbObjectId>().openObject().get());
    if (style && (style->isShapeFile() || style->getName().isEmpty()))
      removeItem(row);
  }
  setCurrentRecordId(database->getTEXTSTYLE());
}
