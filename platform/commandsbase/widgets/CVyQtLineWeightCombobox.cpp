#include "CVyQtLineWeightCombobox.h"

#include "CVyUtils.h"

#include <QCoreApplication>

CVyQtLineWeightCombobox::CVyQtLineWeightCombobox(QWidget* parent, OdDbDatabase*) : QComboBox(parent)
{
  static const int kWeights[] = {OdDb::kLnWtByBlock, OdDb::kLnWtByLayer, OdDb::kLnWtByLwDefault, 0, 5, 9, 13, 15,
                                 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  addItem(QString());
  for (int weight : kWeights)
    addItem(CVyUtils::LineWeightToDisplayString(OdDb::LineWeight(weight)).toQString(), weight);
}

void CVyQtLineWeightCombobox::showCustomText(bool show)
{
  setItemText(0, show ? QCoreApplication::translate("CVyQtLineWeightCombobox", "<Active>") : QString());
}

OdDb::LineWeight CVyQtLineWeightCombobox::getCurrentValue() const
{
  const QVariant data = currentData();
  return data.isValid() ? OdDb::LineWeight(data.toInt()) : OdDb::kLnWtByLayer;
}

bool CVyQtLineWeightCombobox::setCurrentValue(OdDb::LineWeight weight)
{
  const int found = findData(int(weight));
  if (found < 0)
    return false;
  setCurrentIndex(found);
  return true;
}
