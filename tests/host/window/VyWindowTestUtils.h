/*
 * Lets the window tests ask a rendered image how many pixels come close to a colour, either
 * anywhere or around one point.
 */
#pragma once
#include "OdGiRecordingDraw.h"

#include <QColor>
#include <QImage>
#include <QPointF>

// Counts the pixels of the image near a colour, within a box around a point.
inline int countNear(const QImage& image, const QColor& color, const QPointF& at = QPointF(-1, -1), int radius = -1,
                     int tolerance = 60)
{
  int count = 0;
  // A negative radius takes the whole image; otherwise the box is cut at the borders.
  const int x0 = radius < 0 ? 0 : std::max(0, int(at.x()) - radius);
  const int y0 = radius < 0 ? 0 : std::max(0, int(at.y()) - radius);
  const int x1 = radius < 0 ? image.width() - 1 : std::min(image.width() - 1, int(at.x()) + radius);
  const int y1 = radius < 0 ? image.height() - 1 : std::min(image.height() - 1, int(at.y()) + radius);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
    {
      const QColor c = image.pixelColor(x, y);
      // The three channel differences are summed, and the sum must stay below the tolerance.
      if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) + std::abs(c.blue() - color.blue()) <
          tolerance)
        ++count;
    }
  return count;
}
