#pragma once
#include "OdDb.h"
#include "OdString.h"

// Colour of an entity or layer: by layer, by block, an index of the 256-colour palette, or a
// true colour (red, green, blue).
class OdCmEntityColor
{
public:
  enum ColorMethod : OdUInt8
  {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2, // true colour
    kByACI = 0xC3,
    kForeground = 0xC5,
    kNone = 0xC8
  };
  enum ACIcolorMethod : OdUInt16
  {
    kACIbyBlock = 0,
    kACIRed = 1,
    kACIYellow = 2,
    kACIGreen = 3,
    kACICyan = 4,
    kACIBlue = 5,
    kACIMagenta = 6,
    kACIforeground = 7,
    kACIbyLayer = 256
  };
};

class OdCmColor : public OdCmEntityColor
{
public:
  OdCmColor() = default;
  explicit OdCmColor(ColorMethod method) { setColorMethod(method); }

  ColorMethod colorMethod() const { return ColorMethod(m_value >> 24); }
  void setColorMethod(ColorMethod method);
  bool isByLayer() const { return colorMethod() == kByLayer; }
  bool isByBlock() const { return colorMethod() == kByBlock; }
  bool isByACI() const { return colorMethod() == kByACI; }
  bool isByColor() const { return colorMethod() == kByColor; }
  bool isForeground() const { return colorMethod() == kForeground; }
  bool isNone() const { return colorMethod() == kNone; }

  // 0 by block, 1..255 palette, 256 by layer; a true colour gives its nearest palette index.
  OdUInt16 colorIndex() const;
  void setColorIndex(OdUInt16 index);
  void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue);
  OdUInt8 red() const;
  OdUInt8 green() const;
  OdUInt8 blue() const;
  // Method in the high byte, the index or the RGB value below.
  OdUInt32 color() const { return m_value; }
  void setColor(OdUInt32 value) { m_value = value; }
  OdString colorNameForDisplay() const;

  // The RGB of a palette index (0xRRGGBB).
  static OdUInt32 lookUpRGB(OdUInt16 index);
  static OdUInt16 lookUpACI(OdUInt8 red, OdUInt8 green, OdUInt8 blue);

  friend bool operator==(const OdCmColor& a, const OdCmColor& b) { return a.m_value == b.m_value; }
  friend bool operator!=(const OdCmColor& a, const OdCmColor& b) { return a.m_value != b.m_value; }

private:
  OdUInt32 m_value = (OdUInt32(kByLayer) << 24) | 256;
};

// Transparency as the file stores it: by layer, by block or an alpha of 0 (clear) to 255.
class OdCmTransparency
{
public:
  enum Method : OdUInt8
  {
    kByLayer = 0,
    kByBlock = 1,
    kByAlpha = 2
  };
  OdCmTransparency() = default;
  explicit OdCmTransparency(OdUInt8 alpha) { setAlpha(alpha); }
  Method method() const { return Method(m_value >> 24 == 2 ? kByAlpha : m_value >> 24 == 1 ? kByBlock : kByLayer); }
  bool isByLayer() const { return method() == kByLayer; }
  bool isByBlock() const { return method() == kByBlock; }
  bool isByAlpha() const { return method() == kByAlpha; }
  void setMethod(Method m) { m_value = m == kByAlpha ? (0x02000000u | 255u) : OdUInt32(m) << 24; }
  OdUInt8 alpha() const { return isByAlpha() ? OdUInt8(m_value & 0xFF) : 255; }
  void setAlpha(OdUInt8 alpha) { m_value = 0x02000000u | alpha; }
  OdUInt32 serializeOut() const { return m_value; }
  void serializeIn(OdUInt32 value) { m_value = value; }
  friend bool operator==(OdCmTransparency a, OdCmTransparency b) { return a.m_value == b.m_value; }
  friend bool operator!=(OdCmTransparency a, OdCmTransparency b) { return a.m_value != b.m_value; }

private:
  OdUInt32 m_value = 0;
};
