/*
 * Turns an angle in radians into display text. formatA brings the angle into one turn and then
 * picks the writer for the unit: decimals for degrees, grads and radians, degMinSec for split
 * degrees, and surveyor, which puts the letters from bearing around a degMinSec text. Zeros are
 * suppressed while the text still has its point, so the decimal separator is replaced last.
 */
#include "OdUnitsFormatter.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

double inOneTurn(double a)
{
  // fmod keeps the sign: -pi/2 stays -pi/2 and becomes 3pi/2 by the added turn.
  a = std::fmod(a, 2.0 * kPi);
  if (a < 0.0)
    a += 2.0 * kPi;
  // A tiny negative angle plus a full turn can round to the full turn itself, which has to read as
  // 0.
  return a >= 2.0 * kPi ? 0.0 : a;
}

QString suppressZeros(QString text, int dimzin)
{
  // Without a point the zeros are significant, so "100" stays. With both flags "0.500" becomes
  // ".5", while "0.000" becomes "0" and keeps that digit.
  if ((dimzin & 8) && text.contains('.'))
  {
    while (text.endsWith('0'))
      text.chop(1);
    if (text.endsWith('.'))
      text.chop(1);
  }
  if ((dimzin & 4) && text.startsWith(QLatin1String("0.")))
    text.remove(0, 1);
  return text;
}

QString decimals(double value, int precision, int dimzin)
{
  return suppressZeros(QString::number(value, 'f', std::clamp(precision, 0, 8)), dimzin);
}

QString degMinSec(double degrees, int precision, int dimzin)
{
  if (precision <= 0)
    return QStringLiteral("%1d").arg(std::llround(degrees));
  if (precision <= 2)
  {
    // Rounding the total before splitting carries over: 29.9999 degrees give 1800 minutes and so
    // 30d0', not 29d60'.
    const long long minutes = std::llround(degrees * 60.0);
    return QStringLiteral("%1d%2'").arg(minutes / 60).arg(minutes % 60);
  }
  const int secDigits = std::clamp(precision - 4, 0, 4);
  const double scale = std::pow(10.0, secDigits);
  // The same carry, in units of the last seconds digit. With precision 5 the scale is 10: 10.5125
  // degrees are 378450 units, which split into 10 degrees, 30 minutes and 450 units, or 45
  // seconds.
  long long units = std::llround(degrees * 3600.0 * scale);
  const long long perDegree = static_cast<long long>(3600.0 * scale);
  const long long perMinute = static_cast<long long>(60.0 * scale);
  const long long deg = units / perDegree;
  units %= perDegree;
  const long long min = units / perMinute;
  const double sec = double(units % perMinute) / scale;
  return QStringLiteral("%1d%2'%3\"").arg(deg).arg(min).arg(decimals(sec, secDigits, dimzin));
}

QString surveyor(double degrees, int precision, int dimzin, bool typed)
{
  wchar_t ns, ew;
  const double off = OdUnitsFormatter::bearing(degrees, ns, ew);
  const QString blank = typed ? QString() : QStringLiteral(" ");
  return QString(QChar(ns)) + blank + degMinSec(off, precision, dimzin) + blank + QString(QChar(ew));
}
} // namespace

double OdUnitsFormatter::bearing(double degrees, wchar_t& northSouth, wchar_t& eastWest)
{
  // For 200 degrees the letters are S and W and the result is 70, written S 70d W at precision 0.
  northSouth = degrees <= 180.0 ? L'N' : L'S';
  eastWest = (degrees > 90.0 && degrees <= 270.0) ? L'W' : L'E';
  if (degrees <= 90.0)
    return 90.0 - degrees;
  if (degrees <= 180.0)
    return degrees - 90.0;
  if (degrees <= 270.0)
    return 270.0 - degrees;
  return degrees - 270.0;
}

OdString OdUnitsFormatter::formatA(double angle, int units, int precision, int dimzin, int unitMode,
                                   const wchar_t* decimalSeparator)
{
  const double a = inOneTurn(std::isfinite(angle) ? angle : 0.0);
  const double degrees = a * 180.0 / kPi;
  QString text;
  switch (units)
  {
  case kDegMinSec:
    text = degMinSec(degrees, precision, dimzin);
    break;
  case kGrads:
    text = decimals(a * 200.0 / kPi, precision, dimzin) + 'g';
    break;
  case kRadians:
    text = decimals(a, precision, dimzin) + 'r';
    break;
  case kSurveyor:
    text = surveyor(degrees, precision, dimzin, unitMode == 1);
    break;
  default:
    text = decimals(degrees, precision, dimzin);
    break;
  }
  if (decimalSeparator && *decimalSeparator)
    text.replace('.', QString::fromWCharArray(decimalSeparator));
  return OdString(text.toStdWString().c_str());
}
