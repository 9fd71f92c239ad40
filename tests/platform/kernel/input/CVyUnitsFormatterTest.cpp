/*
 * Feeds typed text to the units formatter and compares the numbers that come back, then hands it
 * numbers and compares the text. Tables of cases drive the parsing and formatting tests, and one
 * separate test turns user angles into world angles and back. Parsed angles are radians, so the
 * angle tables, written in degrees, are converted before comparing.
 */
#include "CVyUnitsFormatter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;
}

TEST(CVyUnitsFormatter, ParsesDistancesAsTyped)
{
  struct Case
  {
    const char* typed;
    bool ok;
    double value;
  };
  // Feet count as 12, so 1'2-1/2" is 12 + 2 + 0.5 = 14.5. The hyphen after the foot mark separates
  // and does not negate, while a leading minus covers the whole value: -1'6" is -18.
  const Case cases[] = {
    {"12.5", true, 12.5},     {"-3", true, -3},       {"1.25E+01", true, 12.5},
    {"3'", true, 36},         {"1'2\"", true, 14},    {"1'-2\"", true, 14},
    {"1'2-1/2\"", true, 14.5}, {"1'-2.5\"", true, 14.5}, {"14.5\"", true, 14.5},
    {"2-1/2", true, 2.5},     {"5/8", true, 0.625},   {"-1'6\"", true, -18},
    {"2 1/2", true, 2.5},     {"1/0", false, 0},      {"--2", false, 0},
    {"abc", false, 0},        {"nan", false, 0},      {"inf", false, 0},
    {"1e999", false, 0},      {"\"", false, 0},       {"", false, 0},
    {"1,2", false, 0},        {"3'\"", false, 0},
  };
  CVyUnitsFormatter units;
  for (const Case& c : cases)
  {
    double v = -999.0;
    EXPECT_EQ(units.ParseDistance(QString::fromUtf8(c.typed), v), c.ok) << c.typed;
    if (c.ok)
    {
      EXPECT_NEAR(v, c.value, 1e-12) << c.typed;
    }
  }
}

TEST(CVyUnitsFormatter, ParsesAnglesInTheAngularUnits)
{
  struct Case
  {
    int aunits;
    const char* typed;
    bool ok;
    double degrees; // user angle
  };
  // 30d15'36" is 30 + 15/60 + 36/3600 = 30.26. A suffix g or r outranks the unit that was set.
  // Bearings count from north or south towards east or west, so S30dW is 270 - 30 = 240.
  const Case cases[] = {
    {0, "45", true, 45},          {0, "-30", true, -30},       {0, "30d15'", true, 30.25},
    {1, "30d15'36\"", true, 30.26}, {0, "90\u00b0", true, 90}, {2, "100", true, 90},
    {3, "1", true, 180 / kPi},    {0, "100g", true, 90},       {0, "0.5r", true, 90 / kPi},
    {0, "N", true, 90},           {0, "N45dE", true, 45},      {0, "S30dW", true, 240},
    {0, "N90dW", true, 180},      {0, "N100dE", false, 0},     {0, "30d75'", false, 0},
    {0, "north", false, 0},       {0, "", false, 0},           {0, "1e400", false, 0},
  };
  for (const Case& c : cases)
  {
    CVyUnitsFormatter units;
    units.SetAngularUnits(c.aunits, 4);
    double v = 0.0;
    EXPECT_EQ(units.ParseAngle(QString::fromUtf8(c.typed), v), c.ok) << c.typed;
    if (c.ok)
    {
      EXPECT_NEAR(v * 180.0 / kPi, c.degrees, 1e-9) << c.typed;
    }
  }
}

TEST(CVyUnitsFormatter, AngleBaseAndDirectionMapUserAnglesToWorld)
{
  CVyUnitsFormatter units;
  units.SetAngleBase(kPi / 2, true); // zero points north, angles grow clockwise
  EXPECT_NEAR(units.UserToWorldAngle(kPi / 2), 0.0, 1e-12);       // 90 user = east
  // Clockwise from north, user = pi/2 - world. West gives pi/2 - pi = -pi/2, which is brought into
  // one turn as 1.5 pi.
  EXPECT_NEAR(units.WorldToUserAngle(kPi), 1.5 * kPi, 1e-12);     // west = 270 user
  double v = 0;
  ASSERT_TRUE(units.ParseAngle("E", v)); // bearings are absolute
  EXPECT_NEAR(units.UserToWorldAngle(v), 0.0, 1e-12);
}

TEST(CVyUnitsFormatter, FormatsInTheDrawingUnits)
{
  struct Case
  {
    int lunits, luprec;
    double value;
    const char* text;
  };
  // Rounding comes before the split into feet: 23.9 becomes 24 and prints 2'-0", not 1'-12".
  // Fractions are reduced, and huge values fall back to scientific notation.
  const Case cases[] = {
    {2, 4, 12.5, "12.5000"},    {2, 0, 2.4, "2"},         {1, 2, 1250, "1.25E+03"},
    {3, 2, 14.5, "1'-2.50\""},  {4, 2, 14.5, "1'-2 1/2\""}, {4, 3, 0.375, "3/8\""},
    {5, 2, 2.75, "2 3/4"},      {4, 0, 23.9, "2'-0\""},   {2, 2, -1.5, "-1.50"},
    {4, 2, 1e300, "1.00E+300"}, {5, 2, -1e20, "-1.00E+20"}, {2, 2, std::nan(""), "0"},
  };
  for (const Case& c : cases)
  {
    CVyUnitsFormatter units;
    units.SetLinearUnits(c.lunits, c.luprec);
    EXPECT_EQ(units.FormatDistance(c.value).toQString(), QString::fromUtf8(c.text)) << c.text;
  }
  struct AngleCase
  {
    int aunits, auprec;
    double degrees;
    const char* text;
  };
  // Negative angles are wrapped into one turn, so -90 prints as 270.
  const AngleCase angles[] = {
    {0, 0, 45, "45"},    {0, 2, 30.25, "30.25"}, {1, 4, 30.26, "30d15'36\""}, {1, 2, 30.25, "30d15'"},
    {2, 1, 90, "100.0g"}, {3, 3, 180, "3.142r"},  {4, 0, 45, "N 45d E"},       {0, 0, -90, "270"},
  };
  for (const AngleCase& c : angles)
  {
    CVyUnitsFormatter units;
    units.SetAngularUnits(c.aunits, c.auprec);
    EXPECT_EQ(units.FormatAngle(c.degrees * kPi / 180).toQString(), QString::fromUtf8(c.text)) << c.text;
  }
}
