/*
 * Paints a point figure from the bits of its mode, on a grid of 16 by 16 units scaled to the
 * pixmap's size.
 */
#include "VyPointStylePicture.h"

#include <QPainter>

QPixmap VyPointStylePicture(int mode, int size)
{
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 16.0, size / 16.0);
  painter.setPen(QPen(Qt::black, 1.2));
  const QPointF centre(8, 8);
  // The low five bits choose the base figure: 98 & 31 is 2, the plus. Bits 32 and 64 add the
  // frames below.
  switch (mode & 31)
  {
  case 0:
    painter.setBrush(Qt::black);
    painter.drawEllipse(centre, 1.2, 1.2);
    // Without this reset the circle and square drawn later would be filled black and hide the dot.
    painter.setBrush(Qt::NoBrush);
    break;
  case 2:
    painter.drawLine(QPointF(2, 8), QPointF(14, 8));
    painter.drawLine(QPointF(8, 2), QPointF(8, 14));
    break;
  case 3:
    painter.drawLine(QPointF(3, 3), QPointF(13, 13));
    painter.drawLine(QPointF(3, 13), QPointF(13, 3));
    break;
  case 4:
    painter.drawLine(centre, QPointF(8, 1.5));
    break;
  default:
    break;
  }
  if (mode & 32)
    painter.drawEllipse(centre, 5.5, 5.5);
  if (mode & 64)
    painter.drawRect(QRectF(2.5, 2.5, 11, 11));
  return pixmap;
}
