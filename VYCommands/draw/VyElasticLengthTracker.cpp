/*
 * Stretches or trims a private copy of a curve so that its length follows the cursor, then draws
 * it with the chained tracker. SetLength is static and works on the curve it is given, so it needs
 * no tracker.
 */
#include "VyElasticLengthTracker.h"

#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"
#include "VyLineRules.h"

CVyElasticLengthTracker::CVyElasticLengthTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                 OdSmartPtr<OdDbCurve> curve)
  : CVyEdInputTracker(document), m_chained(chained)
{
  // Cloning keeps the caller's curve untouched by the preview. A null curve leaves m_curve null,
  // and the tracker then just serves the chain.
  if (curve)
    m_curve = OdDbCurve::cast(curve->clone().get());
}

bool CVyElasticLengthTracker::SetLength(OdDbCurve* curve, double length)
{
  double p0 = 0.0, p1 = 0.0, total = 0.0, param = 0.0;
  OdGePoint3d end;
  if (!curve || curve->getStartParam(p0) != eOk || curve->getEndParam(p1) != eOk ||
      curve->getEndPoint(end) != eOk || curve->getDistAtPoint(end, total) != eOk)
    return false;
  // A curve of no length has no direction to grow along.
  if (!VyLineRules::ParamAtLength(p0, p1, total, length, param))
    return false;
  OdGePoint3d at;
  // A parameter beyond what the curve answers for: grow it by the parameter instead.
  if (curve->getPointAtParam(param, at) != eOk)
    return curve->extend(param) == eOk;
  // The false selects the end of the curve, so the start stays where it is.
  return curve->extend(false, at) == eOk;
}

void CVyElasticLengthTracker::setValue(const OdGePoint3d& point)
{
  if (m_curve)
  {
    OdGePoint3d start;
    // The straight distance becomes the length along the curve: start (0, 0, 0) and cursor (30,
    // 40, 0) ask for 50, even on an arc.
    if (m_curve->getStartPoint(start) == eOk)
      SetLength(m_curve.get(), start.distanceTo(point));
  }
  if (m_chained)
    m_chained->setValue(point);
}

bool CVyElasticLengthTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (m_curve)
    worldDraw->geometry().draw(m_curve.get());
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}
