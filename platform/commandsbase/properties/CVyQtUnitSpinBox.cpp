/*
 * Turns text into a value and back for a spin box whose angles stay in radians inside and in
 * degrees on screen. The three overrides must agree on the unit: validate, valueFromText and
 * textFromValue each branch on unit type 1 and leave other types to QDoubleSpinBox.
 */
#include "CVyQtUnitSpinBox.h"

#include <QLineEdit>
#include <cmath>

CVyQtUnitSpinBox::CVyQtUnitSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
  connect(this, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &CVyQtUnitSpinBox::vyValueChanged);
}

namespace
{
const double kDegree = M_PI / 180.0;
}

QValidator::State CVyQtUnitSpinBox::validate(QString& text, int& position) const
{
  if (m_emptyIsDefault && text.trimmed().isEmpty())
    return QValidator::Intermediate;
  if (m_unitType != 1)
    return QDoubleSpinBox::validate(text, position);
  bool ok = false;
  const double radians = text.trimmed().toDouble(&ok) * kDegree;
  // An empty text or a lone minus sign may still become a number, so typing can go on.
  if (!ok)
    return text.trimmed().isEmpty() || text.trimmed() == QLatin1String("-") ? QValidator::Intermediate
                                                                            : QValidator::Invalid;
  // Half a unit of the last decimal, in radians, makes up for rounded limits. With 2 decimals a
  // maximum of pi/2 is held as 1.57; typing 90 gives 1.5708, which passes only because the limit
  // becomes 1.575.
  const double slack = 0.5 * std::pow(10.0, -decimals());
  return radians >= minimum() - slack && radians <= maximum() + slack ? QValidator::Acceptable
                                                                       : QValidator::Intermediate;
}

double CVyQtUnitSpinBox::valueFromText(const QString& text) const
{
  if (m_emptyIsDefault && text.trimmed().isEmpty())
    return m_default;
  if (m_unitType == 1)
    return text.trimmed().toDouble() * kDegree;
  return QDoubleSpinBox::valueFromText(text);
}

QString CVyQtUnitSpinBox::textFromValue(double value) const
{
  if (m_unitType == 1)
    return QString::number(value / kDegree, 'g', 10);
  return QDoubleSpinBox::textFromValue(value);
}

bool CVyQtUnitSpinBox::isValidValue() const
{
  QString text = lineEdit()->text();
  int position = 0;
  return validate(text, position) == QValidator::Acceptable;
}
