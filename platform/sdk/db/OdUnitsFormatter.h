#pragma once
#include "OdString.h"

// Values as the drawing shows them, after its unit variables.
class OdUnitsFormatter
{
public:
  enum AngularUnits
  {
    kDegrees = 0,
    kDegMinSec = 1,
    kGrads = 2,
    kRadians = 3,
    kSurveyor = 4
  };

  // An angle in radians (a direction counter-clockwise from east for surveyor's units), kept
  // in one turn, in `units` (AUNITS) with `precision` decimals (AUPREC). Zero suppression
  // (DIMZIN): 4 drops a leading zero, 8 trailing zeros of the decimals. unitMode 1 writes
  // surveyor's units as they are typed, without blanks. decimalSeparator replaces the point
  // when given.
  static OdString formatA(double angle, int units, int precision, int dimzin, int unitMode,
                          const wchar_t* decimalSeparator = nullptr);

  // A direction in degrees counter-clockwise from east (in one turn) as a bearing: the
  // quarter it points into ('N' or 'S', 'E' or 'W') and its degrees off north or south.
  static double bearing(double degrees, wchar_t& northSouth, wchar_t& eastWest);
};
