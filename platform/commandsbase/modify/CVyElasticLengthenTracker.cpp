/*
 * Previews a line or arc being lengthened by its end. The constructor keeps two clones and notes
 * which end lies at the base point; each setValue restores the preview from the untouched clone
 * before MoveEnd changes it, so cursor moves do not add up. When MoveEnd refuses a point, the
 * preview shows the original curve.
 */
#include "CVyElasticLengthenTracker.h"

#include "OdDbArc.h"
#include "OdDbLine.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

#include <cmath>

CVyElasticLengthenTracker::CVyElasticLengthenTracker(CVyEdInputTracker*, CVyDocument* document,
                                                     const OdDbCurve* curve, const OdGePoint3d& basePoint)
  : CVyEdInputTracker(document)
{
  m_original = OdDbCurve::cast(curve->clone().get());
  m_preview = OdDbCurve::cast(curve->clone().get());
  OdGePoint3d start;
  curve->getStartPoint(start);
  m_start = start.isEqualTo(basePoint);
}

void CVyElasticLengthenTracker::setValue(const OdGePoint3d& point)
{
  if (!m_original)
    return;
  m_preview->copyFrom(m_original.get());
  MoveEnd(m_preview.get(), m_start, point);
}

bool CVyElasticLengthenTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (m_preview)
    worldDraw->geometry().draw(m_preview.get());
  return true;
}

bool CVyElasticLengthenTracker::MoveEnd(OdDbCurve* curve, bool start, const OdGePoint3d& point)
{
  OdGePoint3d onCurve;
  // The true extends the curve, so the point may project beyond its present ends.
  if (curve->getClosestPointTo(point, onCurve, true) != eOk)
    return false;
  if (OdDbLine* line = OdDbLine::cast(curve).get())
  {
    const OdGePoint3d fixed = start ? line->endPoint() : line->startPoint();
    const OdGePoint3d moving = start ? line->startPoint() : line->endPoint();
    // With the fixed end at 0 and the moving end at x = 10, a projection at x = 4 gives 40 and
    // passes; one at x = -2 gives -20 and is refused. The small tolerance, scaled by the length,
    // also refuses a line of no length.
    const OdGeVector3d along = moving - fixed;
    // The new end must stay on the side of the fixed end that the moving end is on.
    if ((onCurve - fixed).dotProduct(along) <= 1e-10 * along.length() * (1 + along.length()))
      return false;
    start ? line->setStartPoint(onCurve) : line->setEndPoint(onCurve);
    return true;
  }
  OdDbArc* arc = OdDbArc::cast(curve).get();
  if (!arc)
    return false;
  OdGePoint3d fixed;
  start ? arc->getEndPoint(fixed) : arc->getStartPoint(fixed);
  // An arc whose two ends coincide has no definite sweep.
  if (onCurve.isEqualTo(fixed))
    return false;
  return arc->extend(start, onCurve) == eOk;
}
