/*
 * Draws small cursor glyphs around the device point of a hit test. Both drawing methods get their
 * painter from painterFor and do nothing without one, and they save and restore its state so that
 * later drawing keeps its own pen and brush.
 */
#include "CVyCursor.h"
#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "CVyTrackerContext.h"

#include <QPainter>
#include <QPolygon>

namespace
{
QPainter* painterFor(const CVyHitTestInfo* hit, CVyTrackerContext* context)
{
  // No painter is given for a missing or invalid hit, or while tracking is off.
  if (!hit || !hit->IsValid() || !context || !context->IsTrackingEnabled())
    return nullptr;
  return context->GetPainter();
}

const QColor kGlyph(255, 255, 255);
const QColor kOutline(0, 0, 0);
} // namespace

int CVyCursor::GetPickboxSize()
{
  CVySystemServices* services = GetVySystemServices();
  const CVyApplicationServices* settings = services ? services->GetApplicationServices() : nullptr;
  // Without application services the size falls back to 3.
  return settings ? settings->GetInt(L"PICKBOX") : 3;
}

void CVyCursor::DrawBox(const CVyHitTestInfo* hit, CVyTrackerContext* context, int size, bool filled)
{
  QPainter* painter = painterFor(hit, context);
  if (!painter || size < 0)
    return;
  painter->save();
  // A pen of width 0 is cosmetic in Qt: one pixel wide under any transform.
  painter->setPen(QPen(kGlyph, 0));
  painter->setBrush(filled ? QBrush(kGlyph) : QBrush(Qt::NoBrush));
  const QPoint c = hit->devicePoint;
  // The size is half a side: 3 gives a 6 by 6 rectangle centred on the point.
  painter->drawRect(c.x() - size, c.y() - size, 2 * size, 2 * size);
  painter->restore();
}

void CVyCursor::DrawArrow(const CVyHitTestInfo* hit, CVyTrackerContext* context)
{
  QPainter* painter = painterFor(hit, context);
  if (!painter)
    return;
  // The tip at the cursor, the body down and to the right of it.
  static const int shape[][2] = {{0, 0}, {0, 15}, {4, 11}, {7, 17}, {9, 16}, {6, 10}, {11, 10}};
  QPolygon arrow;
  for (const auto& p : shape)
    arrow << hit->devicePoint + QPoint(p[0], p[1]);
  painter->save();
  painter->setPen(QPen(kOutline, 0));
  painter->setBrush(kGlyph);
  painter->drawPolygon(arrow);
  painter->restore();
}
