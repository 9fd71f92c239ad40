#include "CVyQtLineTypeStandardComboBox.h"

#include "OdDbDatabase.h"

CVyQtLineTypeStandardComboBox::CVyQtLineTypeStandardComboBox(OdDbDatabase* database, QWidget* parent)
  : CVyQtLineTypeComboBox(database, parent)
{
  if (database)
    setCurrentValue(database->getCELTYPE());
}
