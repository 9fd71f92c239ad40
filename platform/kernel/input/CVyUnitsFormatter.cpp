/*
 * Turns typed text into lengths and angles and turns the numbers back into text. Parsing tries one
 * form after another, and the output value is written only once a form has been accepted. Compound
 * forms are rounded to whole counts of their smallest shown unit before they are split into feet,
 * inches, minutes or seconds, so a rounded part carries over. The angle settings serve both
 * directions, while the length settings affect only the output.
 */
#include "CVyUnitsFormatter.h"

#include "OdUnitsFormatter.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

// Brings an angle into one turn, 0 included and 2π excluded: -π/2 becomes 3π/2. fmod keeps the
// sign of its input, hence the added turn.
double normalizedAngle(double a)
{
  a = std::fmod(a, 2.0 * kPi);
  if (a < 0.0)
    a += 2.0 * kPi;
  // fmod of a tiny negative value can round up to a full turn.
  return a >= 2.0 * kPi ? 0.0 : a;
}

bool parseReal(const QString& text, double& value)
{
  // Qt accepts "inf" and "nan"; a person never means them.
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (!ok || !std::isfinite(v))
    return false;
  value = v;
  return true;
}

// Whole and fractional inches with the denominator a power of two: "2 1/2".
QString fractionText(double value, int precision)
{
  // Precision gives the denominator as a power of two, from 1 at 0 up to 256 at 8.
  const int den = 1 << std::clamp(precision, 0, 8);
  // Rounding the whole value to units first lets a fraction carry: at precision 4, 2.999 is 48
  // sixteenths and comes out as 3, not as 2 16/16.
  long long units = std::llround(value * den);
  long long whole = units / den;
  long long num = units % den;
  int d = den;
  // The denominator is a power of two, so halving while the numerator is even reduces fully: 8/16
  // ends as 1/2.
  while (num && num % 2 == 0)
  {
    num /= 2;
    d /= 2;
  }
  if (num == 0)
    return QString::number(whole);
  const QString frac = QStringLiteral("%1/%2").arg(num).arg(d);
  return whole ? QStringLiteral("%1 %2").arg(whole).arg(frac) : frac;
}

QString dmsText(double degrees, int precision)
{
  // Precision picks the parts shown: 0 gives degrees, 1 and 2 add minutes, 3 and 4 add whole
  // seconds, and from 5 on each step adds a decimal of seconds.
  if (precision <= 0)
    return QStringLiteral("%1d").arg(std::llround(degrees));
  if (precision <= 2)
  {
    long long minutes = std::llround(degrees * 60.0);
    return QStringLiteral("%1d%2'").arg(minutes / 60).arg(minutes % 60);
  }
  const int secDigits = std::max(0, precision - 4);
  const double scale = std::pow(10.0, secDigits);
  // Counting in the smallest shown part of a second keeps 60 out of the output: 29.99999 degrees
  // at precision 4 is 107999.964 seconds, rounded to 108000, which splits into 30d0'0".
  long long secUnits = std::llround(degrees * 3600.0 * scale);
  const long long perDeg = static_cast<long long>(3600.0 * scale);
  const long long deg = secUnits / perDeg;
  secUnits %= perDeg;
  const long long perMin = static_cast<long long>(60.0 * scale);
  const long long min = secUnits / perMin;
  const double sec = double(secUnits % perMin) / scale;
  return QStringLiteral("%1d%2'%3\"").arg(deg).arg(min).arg(QString::number(sec, 'f', secDigits));
}

// "30d15'10\"", "30°15'", "30d", also a bare number of degrees when allowBare.
bool parseDms(const QString& text, double& degrees)
{
  static const QRegularExpression re(QStringLiteral(
    "^(\\d+(?:\\.\\d*)?|\\.\\d+)\\s*[d\\x{00B0}]\\s*(?:(\\d+(?:\\.\\d*)?|\\.\\d+)\\s*')?\\s*"
    "(?:(\\d+(?:\\.\\d*)?|\\.\\d+)\\s*\")?$"),
                                     QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch())
    return false;
  const double d = m.captured(1).toDouble();
  const double mi = m.captured(2).isEmpty() ? 0.0 : m.captured(2).toDouble();
  const double s = m.captured(3).isEmpty() ? 0.0 : m.captured(3).toDouble();
  // Only the degrees may run past their usual range; 30d75' is refused rather than carried.
  if (mi >= 60.0 || s >= 60.0)
    return false;
  degrees = d + mi / 60.0 + s / 3600.0;
  return std::isfinite(degrees);
}
} // namespace

void CVyUnitsFormatter::SetLinearUnits(int lunits, int luprec)
{
  m_lunits = std::clamp(lunits, int(kScientific), int(kFractional));
  m_luprec = std::clamp(luprec, 0, 8);
}

void CVyUnitsFormatter::SetAngularUnits(int aunits, int auprec)
{
  m_aunits = std::clamp(aunits, int(kDegrees), int(kSurveyor));
  m_auprec = std::clamp(auprec, 0, 8);
}

void CVyUnitsFormatter::SetAngleBase(double angbase, bool clockwise)
{
  m_angbase = std::isfinite(angbase) ? normalizedAngle(angbase) : 0.0;
  m_clockwise = clockwise;
}

bool CVyUnitsFormatter::ParseDistance(const QString& typed, double& value) const
{
  const QString text = typed.trimmed();
  if (text.isEmpty() || text.size() > 64)
    return false;
  if (parseReal(text, value))
    return true;

  // Groups: 1 sign, 2 feet, 3 dash after feet, 4 whole inches, 5 and 6 the fraction, 7 decimal
  // inches, 8 the inch mark. Each may be empty, so the checks below refuse what the pattern lets
  // through, such as a sign alone.
  static const QRegularExpression re(QStringLiteral(
    "^([+-]?)\\s*(?:(\\d+(?:\\.\\d*)?|\\.\\d+)\\s*')?\\s*(-?)\\s*"
    "(?:(?:(\\d+)\\s*[- ]\\s*)?(\\d+)\\s*/\\s*(\\d+)|(\\d+(?:\\.\\d*)?|\\.\\d+))?\\s*(\"?)$"));
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch())
    return false;
  const bool feet = !m.captured(2).isEmpty();
  const bool fraction = !m.captured(5).isEmpty();
  const bool decimalInches = !m.captured(7).isEmpty();
  const bool inches = fraction || decimalInches;
  if (!feet && !inches)
    return false;
  // The dash only separates feet from inches: "1'-2\"", never "--2".
  if (!m.captured(3).isEmpty() && !(feet && inches))
    return false;
  if (!m.captured(8).isEmpty() && !inches)
    return false;
  double total = feet ? m.captured(2).toDouble() * 12.0 : 0.0;
  if (fraction)
  {
    const double den = m.captured(6).toDouble();
    if (den == 0.0)
      return false;
    // A missing whole part reads as 0, so 5/8 gives 0.625; 1'2-1/2" gives 12 + 2 + 0.5 = 14.5.
    total += m.captured(4).toDouble() + m.captured(5).toDouble() / den;
  }
  else if (decimalInches)
    total += m.captured(7).toDouble();
  if (!std::isfinite(total))
    return false;
  // The leading sign covers feet and inches together: -1'6" is -18.
  value = m.captured(1) == QLatin1String("-") ? -total : total;
  return true;
}

// Reads a compass bearing: a single letter, or N or S, an angle of 0 to 90 degrees, and E or W.
// The angle is measured from north or south towards the last letter, so N30E is 90 - 30 = 60
// degrees in the world and S30W is 270 - 30 = 240.
bool CVyUnitsFormatter::parseBearing(const QString& text, double& value) const
{
  const QString t = text.toUpper();
  double world = 0.0;
  if (t == QLatin1String("N"))
    world = 0.5 * kPi;
  else if (t == QLatin1String("S"))
    world = 1.5 * kPi;
  else if (t == QLatin1String("E"))
    world = 0.0;
  else if (t == QLatin1String("W"))
    world = kPi;
  else
  {
    if (t.size() < 3)
      return false;
    const QChar ns = t.front();
    const QChar ew = t.back();
    if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W'))
      return false;
    const QString middle = t.mid(1, t.size() - 2).trimmed();
    double degrees = 0.0;
    if (!parseDms(middle, degrees) && !parseReal(middle, degrees))
      return false;
    if (degrees < 0.0 || degrees > 90.0)
      return false;
    const double a = degrees * kPi / 180.0;
    if (ns == 'N')
      world = ew == 'E' ? 0.5 * kPi - a : 0.5 * kPi + a;
    else
      world = ew == 'E' ? 1.5 * kPi + a : 1.5 * kPi - a;
  }
  value = WorldToUserAngle(world);
  return true;
}

bool CVyUnitsFormatter::ParseAngle(const QString& typed, double& value) const
{
  QString text = typed.trimmed();
  if (text.isEmpty() || text.size() > 64)
    return false;
  if (parseBearing(text, value))
    return true;
  double sign = 1.0;
  if (text.startsWith('-') || text.startsWith('+'))
  {
    sign = text.startsWith('-') ? -1.0 : 1.0;
    text = text.mid(1).trimmed();
    if (text.startsWith('-') || text.startsWith('+'))
      return false;
  }
  double v = 0.0;
  double degrees = 0.0;
  // Degree marks are tried first, then the letters r and g: 50g is 50 * π / 200, a quarter of π.
  // Only an unmarked number depends on the angular units, and it means degrees in the modes other
  // than grads and radians.
  const QChar last = text.isEmpty() ? QChar() : text.back().toLower();
  if (parseDms(text, degrees))
    v = degrees * kPi / 180.0;
  else if ((last == 'r' || last == 'g') && parseReal(text.left(text.size() - 1).trimmed(), v))
    v = last == 'r' ? v : v * kPi / 200.0;
  else if (parseReal(text, v))
  {
    if (m_aunits == kGrads)
      v = v * kPi / 200.0;
    else if (m_aunits != kRadians)
      v = v * kPi / 180.0;
  }
  else
    return false;
  if (!std::isfinite(v))
    return false;
  // Not brought into one turn: -90 in degrees stays -π/2 and 450 stays 5π/2.
  value = sign * v;
  return true;
}

double CVyUnitsFormatter::UserToWorldAngle(double userAngle) const
{
  // With base 90 degrees and clockwise angles, user 30 is world 90 - 30 = 60; WorldToUserAngle
  // takes 60 back to 30.
  return normalizedAngle(m_angbase + (m_clockwise ? -userAngle : userAngle));
}

double CVyUnitsFormatter::WorldToUserAngle(double worldAngle) const
{
  const double d = worldAngle - m_angbase;
  return normalizedAngle(m_clockwise ? -d : d);
}

CVyString CVyUnitsFormatter::FormatDistance(double value) const
{
  if (!std::isfinite(value))
    return CVyString(QStringLiteral("0"));
  const QString sign = value < 0.0 ? QStringLiteral("-") : QString();
  const double v = std::fabs(value);
  // Feet and fractions are counted in whole numbers; lengths beyond them are shown plainly.
  if (v > 1e12 && m_lunits != kScientific)
    return CVyString(QString::number(value, 'E', m_luprec));
  switch (m_lunits)
  {
  case kScientific:
    return CVyString(QString::number(value, 'E', m_luprec));
  case kEngineering:
  {
    // Counting in the last shown decimal carries inches into feet: 11.99996 at precision 4 becomes
    // 120000 counts, hence 1'-0.0000".
    const double scale = std::pow(10.0, m_luprec);
    const double units = std::round(v * scale);
    const double perFoot = 12.0 * scale;
    const double feet = std::floor(units / perFoot);
    const double inches = (units - feet * perFoot) / scale;
    return CVyString(QStringLiteral("%1%2'-%3\"").arg(sign).arg(feet, 0, 'f', 0).arg(
      QString::number(inches, 'f', m_luprec)));
  }
  case kArchitectural:
  {
    const int den = 1 << std::clamp(m_luprec, 0, 8);
    // 14.5 at precision 4 is 232 sixteenths; 192 make a foot, which leaves 40 sixteenths, shown as
    // 1'-2 1/2".
    const long long units = std::llround(v * den);
    const long long perFoot = 12LL * den;
    const long long feet = units / perFoot;
    const double inches = double(units % perFoot) / den;
    if (feet == 0)
      return CVyString(QStringLiteral("%1%2\"").arg(sign, fractionText(inches, m_luprec)));
    return CVyString(
      QStringLiteral("%1%2'-%3\"").arg(sign).arg(feet).arg(fractionText(inches, m_luprec)));
  }
  case kFractional:
    return CVyString(sign + fractionText(v, m_luprec));
  default:
    return CVyString(QString::number(value, 'f', m_luprec));
  }
}

CVyString CVyUnitsFormatter::FormatReal(double value, int mode, int precision, int) const
{
  // A copy takes the requested mode and precision, so the drawing's own settings stay as they are.
  CVyUnitsFormatter units(*this);
  units.SetLinearUnits(mode < 0 ? m_lunits : mode, precision < 0 ? m_luprec : precision);
  return units.FormatDistance(value);
}

CVyString CVyUnitsFormatter::FormatAngle(double userAngle) const
{
  if (!std::isfinite(userAngle))
    userAngle = 0.0;
  // Output is confined to one turn, so -90 degrees is shown as 270.
  const double a = normalizedAngle(userAngle);
  const double degrees = a * 180.0 / kPi;
  switch (m_aunits)
  {
  case kDegMinSec:
    return CVyString(dmsText(degrees, m_auprec));
  case kGrads:
    return CVyString(QString::number(a * 200.0 / kPi, 'f', m_auprec) + 'g');
  case kRadians:
    return CVyString(QString::number(a, 'f', m_auprec) + 'r');
  case kSurveyor:
  {
    // Bearings are absolute, so base and sense are undone first and the letters are taken from the
    // world direction.
    const double world = UserToWorldAngle(userAngle) * 180.0 / kPi;
    wchar_t ns, ew;
    const double off = OdUnitsFormatter::bearing(world, ns, ew);
    return CVyString(QStringLiteral("%1 %2 %3").arg(QChar(ns)).arg(dmsText(off, m_auprec)).arg(QChar(ew)));
  }
  default:
    return CVyString(QString::number(degrees, 'f', m_auprec));
  }
}
