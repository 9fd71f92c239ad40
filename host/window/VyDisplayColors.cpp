/*
 * Maps palette numbers and encoded colour values to the colours painted on screen. Indices are
 * looked up in a palette built once on first use, and whatever has no fixed colour here falls back
 * to black or white by the background's lightness.
 */
#include "VyDisplayColors.h"
#include "OdGiSubEntityTraits.h"

#include <array>

namespace
{
// Indices 10..249 run round the hue circle in steps of 15 degrees, ten shades each: five
// brightness levels, each full and half saturated. 250..255 are greys.
std::array<QRgb, 256> makePalette()
{
  std::array<QRgb, 256> palette{};
  const QRgb basics[10] = {qRgb(0, 0, 0),     qRgb(255, 0, 0),   qRgb(255, 255, 0), qRgb(0, 255, 0),
                           qRgb(0, 255, 255), qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(255, 255, 255),
                           qRgb(128, 128, 128), qRgb(192, 192, 192)};
  for (int i = 0; i < 10; ++i)
    palette[i] = basics[i];
  const int values[5] = {255, 165, 127, 76, 38};
  for (int i = 10; i < 250; ++i)
  {
    // Index 34 gives hue (3 - 1) * 15 = 30; its shade 4 is even, hence full saturation, with
    // brightness values[2] = 127.
    const int hue = (i / 10 - 1) * 15;
    const int shade = i % 10;
    const int saturation = shade % 2 ? 128 : 255;
    palette[i] = QColor::fromHsv(hue % 360, saturation, values[shade / 2]).rgb();
  }
  const int greys[6] = {51, 91, 132, 173, 214, 255};
  for (int i = 250; i < 256; ++i)
    palette[i] = qRgb(greys[i - 250], greys[i - 250], greys[i - 250]);
  return palette;
}
} // namespace

QColor VyDisplayColors::Foreground(const QColor& background)
{
  // Lightness runs from 0 to 255; a background at exactly 128 still gets white.
  return background.lightness() > 128 ? QColor(Qt::black) : QColor(Qt::white);
}

QColor VyDisplayColors::FromIndex(int index, const QColor& background)
{
  static const std::array<QRgb, 256> palette = makePalette();
  // The range test also keeps the palette access below within its 256 entries.
  if (index == 7 || index <= 0 || index > 255)
    return Foreground(background);
  return QColor(palette[index]);
}

QColor VyDisplayColors::FromColorValue(std::uint32_t value, const QColor& background)
{
  switch (OdGiColor::method(value))
  {
  case OdGiColor::kMethodByColor:
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
  case OdGiColor::kMethodByACI:
    return FromIndex(int(value & 0xFF), background);
  default:
    return Foreground(background);
  }
}
