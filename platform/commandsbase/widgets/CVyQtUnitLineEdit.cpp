#include "CVyQtUnitLineEdit.h"
#include "CVyUserIO.h"

#include <cmath>

CVyQtUnitLineEdit::CVyQtUnitLineEdit(QWidget* parent) : QLineEdit(parent)
{
  connect(this, &QLineEdit::editingFinished, this, [this] {
    if (takeText())
      emit valueChanged(m_value);
  });
}

// The text read into the value; false when it does not read.
bool CVyQtUnitLineEdit::takeText()
{
  if (!isValidValue())
    return false;
  m_value = getValue();
  return true;
}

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
  if (!m_io || m_type == kNumber)
    return QString::number(value);
  const CVyUnitsFormatter& units = m_io->GetUnitsFormatter();
  return m_type == kAngle ? formatAngle(units, value) : units.FormatDistance(value).toQString();
}

// An angle of the field is an amount of turning: it keeps its sign and a full turn, which the
// formatter of directions would fold into 0 to 360 degrees. Bearings make no sense for it;
// such drawings see degrees, minutes and seconds.
QString CVyQtUnitLineEdit::formatAngle(const CVyUnitsFormatter& drawing, double value)
{
  CVyUnitsFormatter units = drawing;
  if (units.AngularUnitsMode() == CVyUnitsFormatter::kSurveyor)
    units.SetAngularUnits(CVyUnitsFormatter::kDegMinSec, units.AngularPrecision());
  const QString sign = value < 0.0 ? QStringLiteral("-") : QString();
  const double magnitude = std::fabs(value);
  const double fullTurn = 6.283185307179586;
  if (magnitude < fullTurn - 1e-12)
    return sign + units.FormatAngle(magnitude).toQString();
  const int precision = units.AngularPrecision();
  switch (units.AngularUnitsMode())
  {
  case CVyUnitsFormatter::kGrads:
    return sign + QString::number(magnitude * 200.0 / M_PI, 'f', precision) + 'g';
  case CVyUnitsFormatter::kRadians:
    return sign + QString::number(magnitude, 'f', precision) + 'r';
  default:
    return sign + QString::number(magnitude * 180.0 / M_PI, 'f', precision);
  }
}

void CVyQtUnitLineEdit::setValue(double value, bool show)
{
  const bool changed = value != m_value;
  m_value = value;
  if (show)
    setText(format(value));
  if (changed)
    emit valueChanged(value);
}

double CVyQtUnitLineEdit::getValue() const
{
  // The text shown for the stored value stands for it at full precision.
  if (text() == format(m_value))
    return m_value;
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
