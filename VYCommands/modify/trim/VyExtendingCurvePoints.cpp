/*
 * Finds, for one picked curve, the closest boundary point past its start and past its end.
 * insertPoints has build make the curves that continue it, then tries each point against them
 * through consider, which keeps the lowest parameter. The best values live on between calls, so
 * one object must serve a single curve while its boundaries are fed in one after another.
 */
#include "VyExtendingCurvePoints.h"

#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "geometry/VyCurvesHelper.h"
#include "geometry/VyIntersect.h"

void CVyExtendingCurvePoints::build(const OdDbCurve* curve, const OdGeTol& tol)
{
  if (const OdDbLine* line = OdDbLine::cast(curve).get())
  {
    m_startPoint = line->startPoint();
    m_endPoint = line->endPoint();
    VyCurvesHelper::CreateDbObjectExtensionDiff(line, m_startExtension, tol, false);
    VyCurvesHelper::CreateDbObjectExtensionDiff(line, m_endExtension, tol, true);
    return;
  }
  // An xline has no ends to lengthen; both extensions stay null and insertPoints stops there.
  if (curve->isKindOf(OdDbXline::desc()))
    return;
  if (const OdDbRay* ray = OdDbRay::cast(curve).get())
  {
    // A ray has no far end, so m_endPoint is never set; this flag keeps insertPoints from
    // comparing points with it.
    m_ray = true;
    m_startPoint = ray->basePoint();
    OdSmartPtr<OdDbRay> back = OdDbRay::createObject();
    back->setBasePoint(ray->basePoint());
    // The reversed ray starts at the base point, so its parameter grows with the distance behind
    // the base.
    back->setUnitDir(-ray->unitDir());
    m_startExtension = OdSmartPtr<OdDbCurve>(back.get());
    return;
  }
  if (curve->isKindOf(OdDbArc::desc()) || curve->isKindOf(OdDbEllipse::desc()))
  {
    VyCurvesHelper::CreateDbObjectExtensionDiff(curve, m_startExtension, tol, false);
    VyCurvesHelper::CreateDbObjectExtensionDiff(curve, m_endExtension, tol, true);
    curve->getStartPoint(m_startPoint);
    curve->getEndPoint(m_endPoint);
    return;
  }
  if (!curve->isKindOf(OdDbPolyline::desc()) && !curve->isKindOf(OdDb2dPolyline::desc()) &&
      !curve->isKindOf(OdDb3dPolyline::desc()))
    return;
  std::vector<OdSmartPtr<OdDbCurve>> segments;
  VyCurvesHelper::ExplodeContext context;
  if (!VyCurvesHelper::QueryExplodePolylineToDbCurves(curve, segments, tol, context))
    return;
  auto extension = [&](const OdDbCurve* segment, OdSmartPtr<OdDbCurve>& to, bool atEnd) {
    if (segment->isKindOf(OdDbLine::desc()) || segment->isKindOf(OdDbArc::desc()))
      VyCurvesHelper::CreateDbObjectExtensionDiff(segment, to, tol, atEnd);
  };
  // Only a segment at the polyline's own end continues it.
  if (context.startIndex == 0 && context.indexes.front() == 0)
    extension(segments.front().get(), m_startExtension, false);
  // With count 4 the last segment has index 3: an endIndex of 3 gives an end extension, an
  // endIndex of 2 none.
  if (context.endIndex == context.count - 1)
    extension(segments.back().get(), m_endExtension, true);
  curve->getStartPoint(m_startPoint);
  curve->getEndPoint(m_endPoint);
}

void CVyExtendingCurvePoints::insertPoints(const OdDbCurve* curve, const OdGePoint3dArray& points, const OdGeTol& tol)
{
  if (!curve)
    return;
  // When neither extension could be made, the next call tries to build them again.
  if (m_startExtension.isNull() && m_endExtension.isNull())
    build(curve, tol);
  if ((m_startExtension.isNull() && m_endExtension.isNull()) || points.empty())
    return;
  for (const OdGePoint3d& p : points)
  {
    // A point at the curve's own end would lengthen nothing, yet would win with the lowest
    // parameter.
    if (p.isEqualTo(m_startPoint, tol) || (!m_ray && p.isEqualTo(m_endPoint, tol)))
      continue;
    if (!m_startExtension.isNull())
      consider(m_startExtension.get(), p, tol, m_startParam, m_startCandidate);
    if (!m_endExtension.isNull())
      consider(m_endExtension.get(), p, tol, m_endParam, m_endCandidate);
  }
}

void CVyExtendingCurvePoints::consider(const OdDbCurve* extension, const OdGePoint3d& p, const OdGeTol& tol,
                                       double& best, OdGePoint3d& candidate)
{
  // A line of zero length stands for the point, so the intersection call tells whether p lies on
  // the extension within the tolerance.
  OdSmartPtr<OdDbLine> at = OdDbLine::createObject();
  at->setStartPoint(p);
  at->setEndPoint(p);
  OdGePoint3dArray on;
  double t = 0;
  if (VyIntersect::intersectWith(extension, at.get(), 0, OdDb::kOnBothOperands, on, tol, false, false) != eOk ||
      on.empty() || extension->getParamAtPoint(p, t) != eOk)
    return;
  // best starts at kNone, so the first point found is taken; parameters 7, 4 and 4 leave the
  // second point as the candidate.
  if (t < best)
  {
    best = t;
    candidate = p;
  }
}
