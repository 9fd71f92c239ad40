// Carrying out the requests of a POWERTRIM drag: each crossing cuts out the piece of the curve
// between its nearest cuts (other entities, a polyline's vertices and self-intersections), or
// with the extend modifier lengthens the curve to the next object.
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVySystemServices.h"
#include "CVyTrackerContext.h"
#include "OdDb2dPolyline.h"
#include "OdDbArc.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdResBuf.h"
#include "VyPowerTrimCalculator.h"
#include "VyPowerTrimTracker.h"
#include "VyPowerTrimVisitors.h"
#include "VyTrimCalculator.h"
#include "geometry/CVyGeomUtils.h"
#include "geometry/VyCurvesHelper.h"

#include <cmath>

namespace
{
// A polyline's self-intersections, each with both of its parameters, and the vertices at the
// ends of the crossed segment bound the piece.
void polylineCuts(const OdDbCurve* curve, double t, ParametricPointFinder& finder)
{
  OdSmartPtr<OdDbPolyline> polyline = CVyGeomUtils::ConvertToStdPolyline(curve);
  if (!polyline)
    return;
  std::vector<OdDbCurvePtr> segments;
  VyCurvesHelper::ExplodeContext context;
  if (VyCurvesHelper::QueryExplodePolylineToDbCurves(polyline.get(), segments, OdGeContext::gTol, context))
    for (size_t i = 0; i < segments.size(); ++i)
      for (size_t j = i + 1; j < segments.size(); ++j)
      {
        OdGePoint3dArray points;
        segments[i]->intersectWith(segments[j].get(), OdDb::kOnBothOperands, points);
        for (const OdGePoint3d& p : points)
        {
          OdGeDoubleArray params;
          if (!VyCurvesHelper::GetDbObjectParamsByPoint(polyline.get(), p, params, OdGeContext::gTol) ||
              params.size() < 2)
            continue;
          if (std::fabs(params.front() - params.back()) > 1e-10)
            for (double param : params)
              finder.add(p, param);
        }
      }
  const int segmentCount = context.count;
  const int vertexCount = int(polyline->numVerts());
  if (segmentCount < 1 || t < -1e-10 || t > segmentCount + 1e-10)
    return;
  const int s = std::clamp(int(std::floor(t)), 0, segmentCount - 1);
  const int n = (s + 1) % vertexCount;
  OdGePoint3d p;
  if (s != 0 || polyline->isClosed())
  {
    polyline->getPointAt(unsigned(s), p);
    finder.add(p, s);
  }
  if (n != 0 || polyline->isClosed())
  {
    polyline->getPointAt(unsigned(n), p);
    finder.add(p, n);
  }
}

// The curve's intersections with the drawing around the request: within its extents, or for a
// ray or construction line the first ones along each half from the request point.
void modelCuts(const OdDbCurve* curve, double t, const PowerTrimCalculator& calculator, IPointVisitor& filter)
{
  OdGeExtents3d box;
  if (curve->getGeomExtents(box) == eOk && box.isValidExtents() && box.maxPoint().distanceTo(box.minPoint()) < 1e19)
  {
    calculator.intersectModel(curve, filter, &box);
    return;
  }
  OdGePoint3d q;
  if (curve->getPointAtParam(t, q) != eOk)
    return;
  std::vector<OdDbCurvePtr> halves;
  if (curve->isA() == OdDbRay::desc())
  {
    const OdDbRay* ray = OdDbRay::cast(curve).get();
    if (q.isEqualTo(ray->basePoint()))
      halves.push_back(OdDbCurvePtr(const_cast<OdDbCurve*>(curve)));
    else
    {
      OdSmartPtr<OdDbRay> on = OdDbRay::cast(ray->clone().get());
      on->setBasePoint(q);
      OdSmartPtr<OdDbLine> back = OdDbLine::createObject();
      back->setStartPoint(q);
      back->setEndPoint(ray->basePoint());
      halves = {OdDbCurvePtr(on.get()), OdDbCurvePtr(back.get())};
    }
  }
  else if (curve->isA() == OdDbXline::desc())
  {
    const OdDbXline* xline = OdDbXline::cast(curve).get();
    if (!xline->unitDir().isZeroLength())
      for (double sign : {1.0, -1.0})
      {
        OdSmartPtr<OdDbRay> half = OdDbRay::createObject();
        half->setBasePoint(q);
        half->setUnitDir(xline->unitDir() * sign);
        halves.push_back(OdDbCurvePtr(half.get()));
      }
  }
  for (const OdDbCurvePtr& half : halves)
  {
    OdGePoint3d p;
    if (calculator.findFirstIntersection(half.get(), p))
      filter.add(p);
  }
}

void trim(const TrimRequest& request, const OdDbCurvePtr& curve, const PowerTrimCalculator& calculator,
          PowerTrimContext* context)
{
  double t = 0;
  if (curve->getParamAtPoint(request.point, t) != eOk)
    return; // the point no longer lies on the curve of this id
  ParametricPointFinder finder(curve.get(), t);
  SkipPointFilter filter(finder, Geo::getEndPoints(curve.get()));
  if (curve->isA() == OdDbPolyline::desc() || curve->isA() == OdDb2dPolyline::desc())
    polylineCuts(curve.get(), t, finder);
  modelCuts(curve.get(), t, calculator, filter);
  TrimResults results;
  OdGeDoubleArray params;
  if (finder.getSplitParams(params, curve.get()))
    Geo::getTrimmedCurves(curve.get(), params, request.point, &results);
  // Nothing bounds the piece: the curve goes whole.
  TrimCalculator::SaveTrimResults(request.id, results, context);
}

void extend(const TrimRequest& request, const OdDbCurvePtr& curve, const PowerTrimCalculator& calculator,
            PowerTrimContext* context)
{
  OdGePoint3d c, s, e;
  if (!Geo::isExtensible(curve.get()) || curve->getClosestPointTo(request.point, c, false) != eOk)
    return;
  const bool hasStart = curve->getStartPoint(s) == eOk, hasEnd = curve->getEndPoint(e) == eOk;
  bool atStart = !hasStart ? false : !hasEnd ? true : s.distanceTo(c) < e.distanceTo(c);
  const bool oneTry = curve->isA() == OdDbArc::desc() || curve->isA() == OdDbEllipse::desc();
  for (int attempt = 0; attempt < 2; ++attempt, atStart = !atStart)
  {
    OdDbCurvePtr ext = Geo::getExtension(curve.get(), atStart);
    if (ext)
    {
      OdGePoint3d p;
      if (calculator.findFirstIntersection(ext.get(), p))
        if (OdDbCurvePtr longer = Geo::extendTo(curve.get(), p, atStart, true))
        {
          TrimCalculator::SaveTrimResults(request.id, {OdDbEntityPtr(longer.get())}, context);
          return;
        }
      if (oneTry)
        return;
    }
  }
}
} // namespace

void CVyPowerTrimTracker::CarryOut(const TrimRequest& request, CVyView* view, CVyDocument* document,
                                   PowerTrimContext* context)
{
  OdDbCurvePtr curve = OdDbCurve::cast(request.id.openObject().get());
  if (!curve)
    return;
  const PowerTrimCalculator calculator(curve, request.point, view, document);
  request.extend ? extend(request, curve, calculator, context) : trim(request, curve, calculator, context);
}

void CVyPowerTrimTracker::ProcessRequests(CVyTrackerContext*)
{
  if (!m_pending || m_pending->size() == 0 || !m_view)
  {
    if (m_finishing && m_state != kFinished)
    {
      m_state = kFinished;
      if (CVySystemServices* services = GetVySystemServices())
        services->QueueTypedInput(0, OdResBuf::newRb(OdResBuf::kRtString, OdString()).get());
    }
    return;
  }
  // This host has no waiting input for a drag's update to give way to, so the queue is worked
  // off in one call and no continuation is needed.
  CVyDocument* document = ACTIVE_DOCUMENT();
  while (m_pending->size() != 0)
  {
    TrimRequest request;
    {
      QMutexLocker lock(&m_pending->m_mutex);
      request = m_pending->m_requests.front();
      m_pending->eraseReqImpl(m_pending->m_requests.begin());
    }
    m_done.pushReq(request, 1e-10);
    CarryOut(request, m_view, document, m_context);
  }
}
