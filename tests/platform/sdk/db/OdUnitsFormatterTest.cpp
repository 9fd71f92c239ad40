/*
 * Checks the text OdUnitsFormatter::formatA makes from an angle in radians, by running a table of
 * units, precisions and flags through it and then one call with another decimal separator.
 */
#include "OdUnitsFormatter.h"

#include <gtest/gtest.h>

namespace
{
const double kPi = 3.14159265358979323846;

TEST(UnitsFormatter, AnglesInEachUnitWithPrecisionAndZeroSuppression)
{
  struct Case
  {
    double angle;
    // dimzin 4 drops the leading zero, so 0.5 degrees at precision 2 gives .50, while 8 drops
    // trailing zeros, so 90.00 becomes 90.
    int units, precision, dimzin, unitMode;
    const wchar_t* expected;
  };
  // A negative angle wraps into the full turn: -90 degrees reads 270.0.
  const Case cases[] = {
    {kPi / 2, OdUnitsFormatter::kDegrees, 0, 0, 0, L"90"},
    {kPi / 2, OdUnitsFormatter::kDegrees, 2, 0, 0, L"90.00"},
    {kPi / 2, OdUnitsFormatter::kDegrees, 2, 8, 0, L"90"},
    {kPi / 360, OdUnitsFormatter::kDegrees, 2, 4, 0, L".50"},
    {-kPi / 2, OdUnitsFormatter::kDegrees, 1, 0, 0, L"270.0"},
    {kPi / 4, OdUnitsFormatter::kDegMinSec, 4, 0, 0, L"45d0'0\""},
    {kPi / 2, OdUnitsFormatter::kGrads, 1, 0, 0, L"100.0g"},
    {kPi, OdUnitsFormatter::kRadians, 3, 0, 0, L"3.142r"},
    {kPi / 4, OdUnitsFormatter::kSurveyor, 0, 0, 0, L"N 45d E"},
    {kPi / 4, OdUnitsFormatter::kSurveyor, 0, 0, 1, L"N45dE"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OdString(c.expected),
              OdUnitsFormatter::formatA(c.angle, c.units, c.precision, c.dimzin, c.unitMode))
      << OdString(c.expected).toUtf8();
  // kPi / 120 is 1.5 degrees.
  EXPECT_EQ(OdString(L"1,5"), OdUnitsFormatter::formatA(kPi / 120, OdUnitsFormatter::kDegrees, 1, 0, 0, L","));
}
} // namespace
