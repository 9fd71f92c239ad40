#pragma once
#include "OdString.h"

// How text is drawn: the font it names and the shape of its characters. The font is a font
// file (a TrueType file or a shape file), with a big font for Asian characters, or a typeface
// given by its family name (a note's font code); a display chooses the nearest font it has.
class OdGiTextStyle
{
public:
  OdGiTextStyle() = default;
  OdGiTextStyle(const OdString& fileName, const OdString& bigFontFileName, double widthFactor,
                double obliquingAngle)
    : m_fileName(fileName), m_bigFont(bigFontFileName), m_widthFactor(widthFactor), m_oblique(obliquingAngle)
  {
  }

  const OdString& fileName() const { return m_fileName; }
  void setFileName(const OdString& name) { m_fileName = name; }
  const OdString& bigFontFileName() const { return m_bigFont; }
  void setBigFontFileName(const OdString& name) { m_bigFont = name; }
  // A family name that goes before the font file; empty for none.
  const OdString& typeface() const { return m_typeface; }
  void setTypeface(const OdString& family) { m_typeface = family; }
  // Character widths relative to the height's natural width.
  double widthFactor() const { return m_widthFactor; }
  void setWidthFactor(double factor) { m_widthFactor = factor; }
  // The slant of the characters from the vertical, in radians; positive leans forward.
  double obliquingAngle() const { return m_oblique; }
  void setObliquingAngle(double angle) { m_oblique = angle; }

private:
  OdString m_fileName;
  OdString m_bigFont;
  OdString m_typeface;
  double m_widthFactor = 1.0;
  double m_oblique = 0.0;
};
