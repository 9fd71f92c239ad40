/*
 * Turns linestyle records into list texts and draws the kernel's icons in code, with no image
 * files. For an icon, the ink colour is chosen from the application's flags and then handed to the
 * painting function, so a themed icon keeps the style that was current when it was made.
 */
#include "CVyUtils.h"

#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "OdDbLinetypeTable.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

CVyString CVyUtils::LineTypeToDisplayString(const OdDbObjectId& id)
{
  OdSmartPtr<OdDbLinetypeTableRecord> record = OdDbLinetypeTableRecord::cast(id.openObject().get());
  if (!record)
    return CVyString();
  const QString name = CVyString(record->getName()).toQString();
  // The spelling returned is the one in this list, so a record named "CONTINUOUS" shows as
  // "Continuous".
  for (const char* standard : {"ByLayer", "ByBlock", "Continuous"})
    if (name.compare(QLatin1String(standard), Qt::CaseInsensitive) == 0)
      return CVyString(QString::fromLatin1(standard));
  return CVyString(name);
}

namespace
{
bool darkStyle()
{
  CVySystemServices* services = GetVySystemServices();
  CVyApplicationServices* app = services ? services->GetApplicationServices() : nullptr;
  // Without the application services the style counts as light.
  return app && (app->GetFlags2() & 0x200000);
}

// An arrow pointing at a small square: "pick an entity".
QPixmap entityPick(int size, const QColor& ink)
{
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The shapes below are laid out on a 16 by 16 grid; at size 32 every coordinate and the pen
  // width double.
  painter.scale(size / 16.0, size / 16.0);
  painter.setPen(QPen(ink, 1.0));
  painter.drawRect(QRectF(1.5, 1.5, 6, 6));
  QPainterPath arrow;
  arrow.moveTo(5, 5);
  arrow.lineTo(14, 9);
  arrow.lineTo(10, 10);
  arrow.lineTo(9, 14);
  arrow.closeSubpath();
  // The brush is set only now, so the square stays an outline while the arrow is filled.
  painter.setBrush(ink);
  painter.drawPath(arrow);
  return pixmap;
}
} // namespace

QIcon CVyUtils::GetIcon(int id, int size, bool themed)
{
  if (id != 26 || size <= 0)
    return QIcon();
  const QColor ink = themed && darkStyle() ? QColor(0xCF, 0xCF, 0xCF) : QColor(0x1D, 0x20, 0x21);
  return QIcon(entityPick(size, ink));
}
