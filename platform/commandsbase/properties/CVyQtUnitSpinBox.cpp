#include "CVyQtUnitSpinBox.h"

CVyQtUnitSpinBox::CVyQtUnitSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
  connect(this, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &CVyQtUnitSpinBox::vyValueChanged);
}

QValidator::State CVyQtUnitSpinBox::validate(QString& text, int& position) const
{
  if (m_emptyIsDefault && text.trimmed().isEmpty())
    return QValidator::Intermediate;
  return QDoubleSpinBox::validate(text, position);
}

double CVyQtUnitSpinBox::valueFromText(const QString& text) const
{
  if (m_emptyIsDefault && text.trimmed().isEmpty())
    return m_default;
  return QDoubleSpinBox::valueFromText(text);
}
