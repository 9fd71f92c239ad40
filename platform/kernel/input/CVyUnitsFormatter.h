#pragma once
#include "CVyString.h"

// Reads and writes distances and angles as a person types and reads them in the drawing's
// units: LUNITS/LUPREC for lengths, AUNITS/AUPREC for angles, ANGBASE and ANGDIR for the
// direction that angle 0 names and the sense in which angles grow. Drawing units count as
// inches where feet are typed or shown.
class CVyUnitsFormatter
{
public:
  enum LinearUnits
  {
    kScientific = 1,
    kDecimal = 2,
    kEngineering = 3,
    kArchitectural = 4,
    kFractional = 5
  };
  enum AngularUnits
  {
    kDegrees = 0,
    kDegMinSec = 1,
    kGrads = 2,
    kRadians = 3,
    kSurveyor = 4
  };

  int LinearUnitsMode() const { return m_lunits; }
  int LinearPrecision() const { return m_luprec; }
  int AngularUnitsMode() const { return m_aunits; }
  int AngularPrecision() const { return m_auprec; }
  double AngleBase() const { return m_angbase; }
  bool AnglesClockwise() const { return m_clockwise; }
  // Values out of range are clamped to the nearest allowed one.
  void SetLinearUnits(int lunits, int luprec);
  void SetAngularUnits(int aunits, int auprec);
  void SetAngleBase(double angbase, bool clockwise);

  // A length in any of the forms: "12.5", "1.25E+01", "1'2-1/2\"", "1'-2.5\"", "14.5\"", "3'",
  // "2-1/2", "5/8", each with an optional sign. False when the text is none of them or the value
  // is not finite.
  bool ParseDistance(const QString& text, double& value) const;
  // An angle as typed in the angular units: a bare number in AUNITS, or marked as degrees
  // ("30d15'10\"", "30°"), grads ("50g"), radians ("0.5r"), or a bearing ("N45d30'E", "S",
  // "E"). The value is in radians in the user's sense (from ANGBASE, growing in ANGDIR);
  // bearings are absolute and are returned in the same sense.
  bool ParseAngle(const QString& text, double& value) const;
  // The world direction (counter-clockwise from the X axis, radians) of a user angle, and back.
  double UserToWorldAngle(double userAngle) const;
  double WorldToUserAngle(double worldAngle) const;

  CVyString FormatDistance(double value) const;
  // A real number in linear units mode `mode` with `precision` decimals; -1 takes the
  // drawing's LUNITS or LUPREC. `option` is kept for callers that pass one (-1).
  CVyString FormatReal(double value, int mode = -1, int precision = -1, int option = -1) const;
  // FormatReal's text into `text`, for callers that pass it to be filled.
  void FormatDistance(CVyString& text, double value, int units, int precision, int option) const
  {
    text = FormatReal(value, units, precision, option);
  }
  // Formats a user angle (radians) in AUNITS/AUPREC.
  CVyString FormatAngle(double userAngle) const;

private:
  bool parseBearing(const QString& text, double& value) const;
  int m_lunits = kDecimal;
  int m_luprec = 4;
  int m_aunits = kDegrees;
  int m_auprec = 0;
  double m_angbase = 0.0;
  bool m_clockwise = false;
};
