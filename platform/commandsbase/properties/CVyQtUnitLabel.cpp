#include "CVyQtUnitLabel.h"

#include "CVyUserIO.h"
#include "OdDbLinetypeTable.h"

#include <QCoreApplication>

CVyQtUnitLabel::CVyQtUnitLabel(QWidget* parent) : QLabel(parent) {}

void CVyQtUnitLabel::setValue(double value)
{
  m_value = value;
  setText(m_io ? m_io->DistanceToString(value).toQString() : QString::number(value, 'f', 4));
}

QString CVyQtLineTypeComboBoxBase::returnDisplayString(const OdDbObjectId& id)
{
  OdDbLinetypeTableRecordPtr linetype = OdDbObjectPtr(id.openObject());
  if (!linetype)
    return QString();
  const QString name = linetype->getName().toQString();
  for (const char* fixed : {"ByLayer", "ByBlock", "Continuous"})
    if (name.compare(QLatin1String(fixed), Qt::CaseInsensitive) == 0)
      return QCoreApplication::translate("CVyQtLineTypeComboBoxBase", fixed);
  return name;
}
