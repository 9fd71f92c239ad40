#include "CVyQtUnitLineEdit.h"
#include "CVyUserIO.h"

#include <cmath>

CVyQtUnitLineEdit::CVyQtUnitLineEdit(QWidget* parent) : QLineEdit(parent) {}

bool CVyQtUnitLineEdit::parse(const QString& text, double& value) const
{
  if (m_io && m_type != kNumber)
  {
    const CVyUnitsFormatter& units = m_io->GetUnitsFormatter();
    return m_type == kAngle ? units.ParseAngle(text, value) : units.ParseDistance(text, value);
  }
  bool ok = false;
  value = text.trimmed().toDouble(&ok);
  return ok;
}

QString CVyQtUnitLineEdit::format(double value) const
{
  if (m_io && m_type != kNumber)
  {
    const CVyUnitsFormatter& units = m_io->GetUnitsFormatter();
    return m_type == kAngle ? units.FormatAngle(value) : units.FormatDistance(value);
  }
  return QString::number(value);
}

void CVyQtUnitLineEdit::setValue(double value, bool show)
{
  m_value = value;
  if (show)
    setText(format(value));
}

double CVyQtUnitLineEdit::getValue() const
{
  double value = 0.0;
  if (m_hasDefault && text().trimmed().isEmpty())
    return m_default;
  if (parse(text(), value))
    return value;
  return m_value;
}

bool CVyQtUnitLineEdit::isValidValue() const
{
  double value = 0.0;
  return (m_hasDefault && text().trimmed().isEmpty()) || (parse(text(), value) && std::isfinite(value));
}

void CVyQtUnitLineEdit::forceEditingFinish()
{
  if (isValidValue())
    m_value = getValue();
}
