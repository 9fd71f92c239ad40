#include "CVyQtUnitLineEdit.h"

#include "CVyUserIO.h"

#include <cmath>

CVyQtUnitLineEdit::CVyQtUnitLineEdit(QWidget* parent, int unitType) : QLineEdit(parent), m_unitType(unitType) {}

void CVyQtUnitLineEdit::setValue(double value, bool formatted)
{
  if (formatted && m_io && m_unitType == 0)
    setText(m_io->GetUnitsFormatter().FormatDistance(value).toQString());
  else
    setText(QString::number(value, 'g', 12));
}

double CVyQtUnitLineEdit::getValue(bool* ok) const
{
  const QString typed = text().trimmed();
  double value = 0.0;
  bool read = false;
  if (m_io && m_unitType == 0)
    read = m_io->GetUnitsFormatter().ParseDistance(typed, value);
  else
    value = typed.toDouble(&read);
  read = read && std::isfinite(value);
  if (ok)
    *ok = read;
  return read ? value : 0.0;
}
