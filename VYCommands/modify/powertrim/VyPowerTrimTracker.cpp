/*
 * Follows the cursor while the button is held and turns the fence it draws into trim requests.
 * Update passes usable hits to FenceHalf, which moves the state from idle through pressed to
 * dragging, adds the point and queues the crossings of the newest segment; Update then calls
 * ProcessRequests. m_pending holds the requests still waiting, while m_done holds those that must
 * not be queued again as long as the cursor stays near them. DrawTracker paints the fence and the
 * waiting points.
 */
#include "VyPowerTrimTracker.h"

#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyTrackerContext.h"
#include "CVyView.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdGePlane.h"
#include "OdResBuf.h"
#include "selection/CVyRenderBaseGate.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Falls back to 1e-6 for no view, a non-finite size or one not above 1e-10, so the tolerances
// built from it stay positive.
double pixelSize(const CVyView* view)
{
  const double size = view ? view->GetUnitsPerPixel() : 0.0;
  return std::isfinite(size) && size > 1e-10 ? size : 1e-6;
}

void answerLikeEnter()
{
  if (CVySystemServices* services = GetVySystemServices())
    services->QueueTypedInput(0, OdResBuf::newRb(OdResBuf::kRtString, OdString()).get());
}

// A wide polyline that the fence end touches on its body counts as crossed at the closest
// point of its centre line.
bool widthRule(const OdDbCurve* curve, const OdGePoint3d& p1, double tol, TrimRequest& request)
{
  const OdDbPolyline* polyline = OdDbPolyline::cast(curve).get();
  OdGePoint3d c;
  double t = 0;
  if (!polyline || polyline->getClosestPointTo(p1, c, false) != eOk || polyline->getParamAtPoint(c, t) != eOk)
    return false;
  // The floor of the parameter is the segment index, clamped to the last vertex. At t = 1.25 with
  // widths 2 and 4, k is 1, f is 0.25 and w is 0.75 * 2 + 0.25 * 4 = 2.5.
  const unsigned k = unsigned(std::clamp(std::floor(t), 0.0, double(polyline->numVerts() - 1)));
  double ws = 0, we = 0;
  polyline->getWidthsAt(k, ws, we);
  const double f = t - k;
  const double w = std::fabs((1 - f) * ws + f * we);
  if (c.distanceTo(p1) > tol + w)
    return false;
  request.point = c;
  request.width = w;
  return true;
}

// The request comes in by value as a template, and each crossing is stored as a copy with its own
// point. Three tests run in turn, each only if the one before found nothing: direct intersection,
// intersection in the curve's plane, and the width rule at the newer end of the segment.
void crossCurve(const OdDbCurve* curve, const OdDbLine* segment, const OdGeVector3d& viewDirection, double tol,
                TrimRequest request, std::vector<TrimRequest>& out)
{
  OdGePoint3dArray points;
  curve->intersectWith(segment, OdDb::kOnBothOperands, points);
  if (points.empty())
  {
    // A curve in another plane is crossed where the segment, seen along the view, meets it.
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    const OdGePoint3d p0 = segment->startPoint(), p1 = segment->endPoint();
    if (curve->getPlane(plane, planarity) == eOk && planarity != OdDb::kNonPlanar &&
        !(plane.isOn(p0) && plane.isOn(p1)))
    {
      OdGePoint3d q0, q1;
      if (plane.project(p0, viewDirection, q0) && plane.project(p1, viewDirection, q1))
      {
        OdSmartPtr<OdDbLine> projected = OdDbLine::createObject();
        projected->setStartPoint(q0);
        projected->setEndPoint(q1);
        curve->intersectWith(projected.get(), OdDb::kOnBothOperands, points);
      }
    }
  }
  for (const OdGePoint3d& p : points)
  {
    request.point = p;
    out.push_back(request);
  }
  if (points.empty() && widthRule(curve, segment->endPoint(), tol, request))
    out.push_back(request);
}
} // namespace

// Also empties m_done, so a place handled in one drag can be requested again in the next. State,
// view and m_pending are left alone.
void CVyPowerTrimTracker::ClearFence()
{
  m_fence.clear();
  m_pressX = m_pressY = INT_MIN;
  m_done.clear();
}

void CVyPowerTrimTracker::Update(CVyTrackerContext* context, CVyHitTestInfo* hit)
{
  // A key moves no fence: the key tracker answers it.
  if (context && context->IsTrackingEnabled() && hit && !m_finishing && m_state != kFinished && hit->IsValid() &&
      !hit->IsKeyEvent())
  {
    m_extend = hit->extend;
    FenceHalf(context, *hit);
  }
  ProcessRequests(context);
}

void CVyPowerTrimTracker::FenceHalf(CVyTrackerContext* context, const CVyHitTestInfo& hit)
{
  if (hit.dragEnded || !hit.buttonHeld)
  {
    // In kFinished Update ignores further hits, so the input is queued once per drag until
    // SetState puts the tracker back.
    m_state = kFinished;
    ClearFence();
    answerLikeEnter();
    return;
  }
  const OdGePoint3d w = hit.point;
  const QPoint d = hit.devicePoint;
  // Points from two views cannot form one fence. Going back to idle lets the block below take this
  // same hit as the first point in the new view.
  if (m_view && context->GetView() && context->GetView() != m_view)
  {
    m_state = kIdle;
    ClearFence();
  }
  if (m_state == kIdle)
  {
    ClearFence();
    m_pressX = d.x();
    m_pressY = d.y();
    m_state = kPressed;
    m_fence.push_back(w);
    m_view = context->GetView();
    return;
  }
  if (m_state == kPressed)
  {
    // The drag starts only when the cursor leaves the pressed pixel; until then the fence keeps
    // its single point.
    if (d.x() == m_pressX && d.y() == m_pressY)
      return;
    m_state = kDragging;
  }
  m_fence.push_back(w);
  if (m_fence.size() >= 2 && context->GetDocument() && context->GetView() && m_pending)
  {
    const OdGePoint3d& p0 = m_fence[m_fence.size() - 2];
    const OdGePoint3d& p1 = m_fence.back();
    Queue(Crossings(context->GetDocument(), context->GetView(), p0, p1, m_extend), 2 * pixelSize(m_view));
  }
  // Runs after Queue, so entries near the previous cursor position still hold back repeats from
  // the newest segment and are dropped only then.
  Forget(w);
}

std::vector<TrimRequest> CVyPowerTrimTracker::Crossings(CVyDocument* document, CVyView* view, const OdGePoint3d& p0,
                                                        const OdGePoint3d& p1, bool extend)
{
  std::vector<TrimRequest> out;
  std::unique_ptr<CVySelectionSet> selector(GetVyRenderBaseGate()->CreateSelectionSet(document));
  if (!selector)
    return out;
  selector->AddClassFilter(OdDbCurve::desc());
  const double tol = 2 * pixelSize(view);
  // The margin gives a segment parallel to an axis a box with volume: from (0,0,0) to (10,0,0)
  // with tol 1 it spans (-1,-1,-1) to (11,1,1).
  OdGeExtents3d box;
  box.addPoint(p0);
  box.addPoint(p1);
  const OdGeVector3d grow(tol, tol, tol);
  if (selector->SelectCrossing(box.minPoint() - grow, box.maxPoint() + grow, view, 0) == 0)
  {
    const int pickBox = GetVySystemServices()->GetApplicationServices()->GetInt(L"PICKBOX");
    if (!GetVyRenderBaseGate()->Pick(selector.get(), p0, view->PixelsToUnits(pickBox), view))
      return out;
  }
  OdSmartPtr<OdDbLine> segment = OdDbLine::createObject();
  segment->setStartPoint(p0);
  segment->setEndPoint(p1);
  for (const OdDbObjectId& id : selector->Ids())
  {
    // Hatches wait for the hatch trimmer: they give no request.
    OdDbCurvePtr curve = OdDbCurve::cast(id.openObject().get());
    if (!curve)
      continue;
    TrimRequest request;
    request.id = id;
    request.extend = extend;
    crossCurve(curve.get(), segment.get(), view->GetViewDirection(), tol, request, out);
  }
  if (out.size() < 2)
    return out;
  // In the order of the segment as seen in the view.
  OdGeVector3d u = p1 - p0, v = view->GetViewDirection();
  if (v.length() > 1e-10)
  {
    v.normalize(OdGeTol(1e-300));
    // Removing the part along the view makes depth irrelevant: for p1 - p0 = (3,0,4) and a view
    // along z, u ends as (1,0,0) and crossings are ranked by x alone. Ties keep the selection
    // order.
    u -= v * u.dotProduct(v);
  }
  u.normalize(OdGeTol(1e-300));
  std::stable_sort(out.begin(), out.end(), [&](const TrimRequest& a, const TrimRequest& b) {
    return (a.point - p0).dotProduct(u) < (b.point - p0).dotProduct(u);
  });
  return out;
}

void CVyPowerTrimTracker::Queue(const std::vector<TrimRequest>& requests, double tol)
{
  for (const TrimRequest& r : requests)
    if (!m_done.findReq(r, tol))
      m_pending->pushReq(r, tol);
}

void CVyPowerTrimTracker::Forget(const OdGePoint3d& cursor)
{
  const double tol2 = 2 * pixelSize(m_view);
  QMutexLocker lock(&m_done.m_mutex);
  for (auto it = m_done.m_requests.begin(); it != m_done.m_requests.end();)
  {
    auto next = std::next(it);
    const double d = it->point.distanceTo(cursor);
    // The cursor must be clear of both the tolerance and the polyline's width. With tol2 = 1 and
    // width 3 an entry stays at distance 2 and goes at distance 3.
    if (d >= tol2 && d >= it->width)
      m_done.eraseReqImpl(it);
    it = next;
  }
}

void CVyPowerTrimTracker::DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo*) const
{
  if (!context || !context->IsTrackingEnabled() || !context->GetPainter())
    return;
  if (m_view && m_view != context->GetView())
    return;
  CVyView* view = context->GetView();
  if (!view)
    return;
  QPainter* painter = context->GetPainter();
  auto device = [&](const OdGePoint3d& p) {
    const OdGePoint3d d = view->WorldToPixel(p);
    return QPoint(int(d.x), int(d.y));
  };
  if (m_state == kDragging)
  {
    painter->setPen(QPen(QColor(128, 128, 128, 255), 0, Qt::SolidLine));
    for (size_t i = 0; i < m_fence.size(); ++i)
    {
      const QPoint at = device(m_fence[i]);
      const QPoint from = i ? device(m_fence[i - 1]) : at;
      if (from == at)
        painter->drawPoint(at);
      else
        painter->drawLine(from, at);
    }
  }
  std::vector<OdGePoint3d> waiting;
  if (m_pending)
  {
    // The points are copied under the lock so that the painting below runs without holding it.
    QMutexLocker lock(&m_pending->m_mutex);
    for (const TrimRequest& r : m_pending->m_requests)
      waiting.push_back(r.point);
  }
  painter->setPen(QPen(QColor(255, 0, 0, 255), 0, Qt::SolidLine));
  for (const OdGePoint3d& p : waiting)
  {
    const QPoint c = device(p);
    painter->drawLine(c + QPoint(-2, -2), c + QPoint(2, 2));
    painter->drawLine(c + QPoint(-2, 2), c + QPoint(2, -2));
  }
}
