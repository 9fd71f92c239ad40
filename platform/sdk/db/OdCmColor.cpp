/*
 * Packs a colour into 32 bits, with the method in the high byte and an index or RGB value below,
 * and converts between palette indexes and RGB. Palette colours are computed on demand, and the
 * reverse lookup searches them for the nearest. Equality compares the packed bits, so the setters
 * decide which colours count as equal.
 */
#include "OdCmColor.h"

#include <cmath>

namespace
{
// The 256-colour palette: 1-9 fixed, 10-249 hue/value steps, 250-255 greys.
OdUInt32 paletteRgb(int index)
{
  static const OdUInt32 fixed[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                     0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
  if (index < 10)
    return fixed[index];
  if (index >= 250)
  {
    static const OdUInt8 greys[6] = {0x33, 0x50, 0x69, 0x82, 0xBE, 0xFF};
    const OdUInt32 g = greys[index - 250];
    return (g << 16) | (g << 8) | g;
  }
  // Tens give the hue in steps of 15 degrees, units the shade: pairs share a brightness and the
  // odd one is half saturated. Index 30 has hueStep 2 and variant 0, so h = 0.5, sector 0, t =
  // 0.5, giving 255, 128, 0.
  const int hueStep = (index - 10) / 10;
  const int variant = (index - 10) % 10;
  static const double values[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
  const double v = values[variant / 2];
  const double s = (variant % 2) ? 0.5 : 1.0;
  const double h = hueStep * 15.0 / 60.0;
  const int sector = int(std::floor(h)) % 6;
  const double f = h - std::floor(h);
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r = v, g = t, b = p;
  switch (sector)
  {
  case 1: r = q; g = v; b = p; break;
  case 2: r = p; g = v; b = t; break;
  case 3: r = p; g = q; b = v; break;
  case 4: r = t; g = p; b = v; break;
  case 5: r = v; g = p; b = q; break;
  default: break;
  }
  auto c = [](double x) { return OdUInt32(std::lround(x * 255.0)); };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}
} // namespace

void OdCmColor::setColorMethod(ColorMethod method)
{
  switch (method)
  {
  // The 256 in the low bits matches the default member value, so a colour set to by layer equals a
  // default-constructed one.
  case kByLayer: m_value = (OdUInt32(kByLayer) << 24) | 256; break;
  case kByBlock: m_value = OdUInt32(kByBlock) << 24; break;
  case kByACI: m_value = (OdUInt32(kByACI) << 24) | 7; break;
  case kForeground: m_value = (OdUInt32(kForeground) << 24) | 7; break;
  // A true colour chosen this way starts as black until setRGB fills the low bits.
  default: m_value = OdUInt32(method) << 24; break;
  }
}

OdUInt16 OdCmColor::colorIndex() const
{
  switch (colorMethod())
  {
  case kByLayer: return kACIbyLayer;
  case kByBlock: return kACIbyBlock;
  case kByACI: return OdUInt16(m_value & 0xFF);
  case kForeground: return kACIforeground;
  // No endless recursion: red(), green() and blue() call colorIndex() just for the other methods.
  case kByColor: return lookUpACI(red(), green(), blue());
  default: return kACIforeground;
  }
}

void OdCmColor::setColorIndex(OdUInt16 index)
{
  // 0 and 256 select methods rather than palette entries, and anything above 256 falls back to by
  // layer. Index 7 is stored as kByACI, which does not equal kForeground although both report 7.
  if (index == kACIbyLayer)
    setColorMethod(kByLayer);
  else if (index == kACIbyBlock)
    setColorMethod(kByBlock);
  else if (index < 256)
    m_value = (OdUInt32(kByACI) << 24) | index;
  else
    setColorMethod(kByLayer);
}

void OdCmColor::setRGB(OdUInt8 r, OdUInt8 g, OdUInt8 b)
{
  m_value = (OdUInt32(kByColor) << 24) | (OdUInt32(r) << 16) | (OdUInt32(g) << 8) | b;
}

OdUInt8 OdCmColor::red() const
{
  // By layer and by block have no RGB of their own here; their indexes 256 and 0 lie outside the
  // palette, so lookUpRGB answers white.
  return isByColor() ? OdUInt8(m_value >> 16) : OdUInt8(lookUpRGB(colorIndex()) >> 16);
}

OdUInt8 OdCmColor::green() const
{
  return isByColor() ? OdUInt8(m_value >> 8) : OdUInt8(lookUpRGB(colorIndex()) >> 8);
}

OdUInt8 OdCmColor::blue() const
{
  return isByColor() ? OdUInt8(m_value) : OdUInt8(lookUpRGB(colorIndex()));
}

OdString OdCmColor::colorNameForDisplay() const
{
  static const wchar_t* names[8] = {L"ByBlock", L"red", L"yellow", L"green", L"cyan", L"blue", L"magenta", L"white"};
  if (isByLayer())
    return L"ByLayer";
  if (isByColor())
    return OdString::format(L"%d,%d,%d", red(), green(), blue());
  const OdUInt16 i = colorIndex();
  // Foreground and kNone both report index 7 and therefore show as "white".
  return i < 8 ? OdString(names[i]) : OdString::format(L"%d", i);
}

OdUInt32 OdCmColor::lookUpRGB(OdUInt16 index)
{
  return index >= 1 && index <= 255 ? paletteRgb(index) : 0xFFFFFF;
}

OdUInt16 OdCmColor::lookUpACI(OdUInt8 r, OdUInt8 g, OdUInt8 b)
{
  int best = 7;
  long bestDist = -1;
  for (int i = 1; i < 256; ++i)
  {
    const OdUInt32 c = paletteRgb(i);
    const long dr = long(c >> 16 & 0xFF) - r, dg = long(c >> 8 & 0xFF) - g, db = long(c & 0xFF) - b;
    const long d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index on a tie: pure white matches 7 and 255 and
    // gives 7, pure red gives 1 rather than 10. Index 0 is not searched, as it means by block.
    if (bestDist < 0 || d < bestDist)
    {
      bestDist = d;
      best = i;
    }
  }
  return OdUInt16(best);
}
