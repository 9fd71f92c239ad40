#pragma once
#include <QColor>
#include <cstdint>

// Colours of the drawing as the screen shows them.
namespace VyDisplayColors
{
// The 255 colours of the drawing palette (1..255); 7 is white or black against the background.
QColor FromIndex(int index, const QColor& background);
// An entity colour value (OdGiColor encoding) that is neither by layer nor by block.
QColor FromColorValue(std::uint32_t value, const QColor& background);
// Whether white or black reads better on the background.
QColor Foreground(const QColor& background);
} // namespace VyDisplayColors
