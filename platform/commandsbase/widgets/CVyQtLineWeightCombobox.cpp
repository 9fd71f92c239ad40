/*
 * Puts an empty row in front of the base class's list and selects it. showCustomText changes only
 * the text of row 0, so the selection and the other rows stay put.
 */
#include "CVyQtLineWeightCombobox.h"

#include <QCoreApplication>

CVyQtLineWeightCombobox::CVyQtLineWeightCombobox(QWidget* parent, OdDbDatabase*)
  : CVyQtLineWeightComboboxBase(parent)
{
  insertItem(0, QString());
  setCurrentIndex(0);
}

void CVyQtLineWeightCombobox::showCustomText(bool show)
{
  setItemText(0, show ? QCoreApplication::translate("CVyQtLineWeightCombobox", "<Active>") : QString());
}
