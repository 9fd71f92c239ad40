/*
 * Finds which control vertex, fit point or kink position of a spline belongs to a drawing point,
 * and draws the previews for editing them. The static rules in CVySplineHelper do the searching,
 * and the trackers call them from Update with the cursor point. Some trackers reopen the drawing's
 * spline by id on each call and so follow its changes, while the moving and adding trackers work
 * on a clone and leave the drawing alone. Update stores the state that the Draw methods and
 * getters read afterwards.
 */
#include "VySplineEditTrackers.h"

#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "CVyTrackerContext.h"
#include "OdDb3dPolylineVertex.h"
#include "OdError.h"
#include "OdGeKnotVector.h"

#include <cmath>

namespace
{
OdDbSplinePtr openSpline(OdDbObjectId id)
{
  // An erased or empty spline counts as no spline, so callers need only one null test.
  OdDbSplinePtr spline = OdDbSpline::cast(id.openObject());
  return spline && !spline->isErased() && !spline->isNull() ? spline : OdDbSplinePtr();
}
bool fillPolygon(const OdDbSpline* spline, OdSmartPtr<OdDb3dPolyline>& polygon)
{
  if (!spline || spline->isNull() || spline->type() != OdDbSpline::kControlPoints)
    return false;
  // A polygon passed in keeps the vertices it has and the control points are appended to them, so
  // callers start with a null pointer.
  if (!polygon)
    polygon = OdDb3dPolyline::createObject();
  for (int i = 0; i < spline->numControlPoints(); ++i)
  {
    OdGePoint3d p;
    spline->getControlPointAt(i, p);
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
    vertex->setPosition(p);
    polygon->appendVertex(vertex);
  }
  return polygon->numVerts() > 0;
}
} // namespace

CVySplineHelper::CVySplineHelper()
{
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  m_normalColor = short(app->GetInt(L"GRIPCOLOR"));
  m_currentColor = short(app->GetInt(L"GRIPHOT"));
}

bool CVySplineHelper::convertSplineToPolyline(OdSmartPtr<OdDbSpline> spline, OdSmartPtr<OdDb3dPolyline>& polygon) const
{
  return fillPolygon(spline.get(), polygon);
}

int CVySplineHelper::vertexAtPoint(const OdDbSpline* spline, const OdGePoint3d& point)
{
  OdDb3dPolylinePtr polygon;
  if (!fillPolygon(spline, polygon))
    return -1;
  OdGePoint3d closest;
  double param = 0.0;
  // The parameter of a 3D polyline counts its vertices, so the whole part is the start of the leg:
  // 2.4 gives vertex 2, and the very end of a polygon with 4 vertices gives 3.
  if (polygon->getClosestPointTo(point, closest) != eOk || polygon->getParamAtPoint(closest, param) != eOk)
    return -1;
  // A point on a vertex gives that vertex even when the parameter comes out a hair below it.
  return int(param + 1e-9);
}

int CVySplineHelper::fitPointAtPoint(const OdDbSpline* spline, const OdGePoint3d& point)
{
  OdGePoint3d closest;
  double d0 = 0.0;
  if (!spline || spline->numFitPoints() < 1 || spline->getClosestPointTo(point, closest) != eOk ||
      spline->getDistAtPoint(closest, d0) != eOk)
    return -1;
  // Distances are compared along the curve, not through space, so a nearby but separate branch
  // does not win. With fit points at 0, 4 and 10 and the cursor at 7, the differences are 7, 3 and
  // 3, and the later point, index 2, is chosen. Fit points whose distance cannot be measured are
  // passed over.
  int best = 0;
  double smallest = 1e300;
  for (int i = 0; i < spline->numFitPoints(); ++i)
  {
    OdGePoint3d fit;
    double di = 0.0;
    spline->getFitPointAt(i, fit);
    if (spline->getDistAtPoint(fit, di) != eOk)
      continue;
    const double diff = std::fabs(d0 - di);
    if (diff <= smallest)
    {
      smallest = diff;
      best = i;
    }
  }
  return best;
}

bool CVySplineHelper::kinkAtPoint(const OdDbSpline* spline, const OdGePoint3d& point, OdGePoint3d& marker, int& index)
{
  double param = 0.0;
  if (!spline || spline->getClosestPointTo(point, marker) != eOk || spline->getParamAtPoint(marker, param) != eOk)
    return false;
  // With fit points at parameters 0, 1 and 2 and a marker at 1.3, the index becomes 2. When no fit
  // point lies at or after the marker, the index keeps the caller's value and the result is still
  // true.
  for (int i = 0; i < spline->numFitPoints(); ++i)
  {
    OdGePoint3d fit;
    double fitParam = 0.0;
    spline->getFitPointAt(i, fit);
    if (spline->getParamAtPoint(fit, fitParam) == eOk && fitParam >= param)
    {
      index = i;
      return true;
    }
  }
  return true;
}

void CVySplineEditVertexTracker::Update(CVyTrackerContext*, CVyHitTestInfo* info)
{
  if (!m_highlight || !info)
    return;
  if (OdDbSplinePtr spline = openSpline(m_spline))
  {
    // A failed search gives -1 and leaves the last current vertex in place, so the highlight does
    // not flicker away.
    const int index = vertexAtPoint(spline.get(), info->point);
    if (index >= 0)
      m_current = index;
  }
}

void CVySplineEditVertexTracker::DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo*) const
{
  OdDbSplinePtr spline = openSpline(m_spline);
  // The polygon is rebuilt for each drawing, so it follows edits made to the spline in the
  // meantime.
  OdDb3dPolylinePtr polygon;
  if (context && spline && convertSplineToPolyline(spline, polygon))
    context->Draw(polygon.get(), 1, 2, 0);
}

CVyCVSplineVertexTracker::CVyCVSplineVertexTracker(OdDbObjectId spline, int mode) : m_mode(mode)
{
  // The clone takes the cursor's changes. If the spline cannot be opened the preview stays null
  // and the other methods do nothing.
  if (OdDbSplinePtr source = openSpline(spline))
    m_preview = OdDbSpline::cast(source->clone());
}

void CVyCVSplineVertexTracker::Update(CVyTrackerContext*, CVyHitTestInfo* info)
{
  // Mode is a set of bits: 3 moves the vertex, 1 only shows it.
  if (!(m_mode & 2) || !m_preview || !info)
    return;
  // An error thrown for one cursor position is dropped, so the drag goes on with the next one.
  try
  {
    if (m_preview->type() == OdDbSpline::kControlPoints && m_preview->numControlPoints() > m_current)
      m_preview->setControlPointAt(m_current, info->point);
    else if (m_preview->type() == OdDbSpline::kFitPoints && m_preview->numFitPoints() > m_current)
      m_preview->setFitPointAt(m_current, info->point);
  }
  catch (const OdError&)
  {
  }
}

void CVyCVSplineVertexTracker::DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo*) const
{
  if (!context || !m_preview)
    return;
  context->Draw(m_preview.get(), 1, 0, 0);
  OdDb3dPolylinePtr polygon;
  if (convertSplineToPolyline(m_preview, polygon))
    context->Draw(polygon.get(), 1, 2, 0);
}

// The point is left untouched without a preview or without points of the spline's type; an index
// the spline refuses throws eInvalidIndex.
void CVyCVSplineVertexTracker::getCurrentPoint(OdGePoint3d& point) const
{
  if (!m_preview)
    return;
  if (m_preview->type() == OdDbSpline::kFitPoints && m_preview->numFitPoints() > 0)
  {
    if (m_preview->getFitPointAt(m_current, point) != eOk)
      throw OdError(eInvalidIndex);
  }
  else if (m_preview->type() == OdDbSpline::kControlPoints && m_preview->numControlPoints() > 0)
  {
    if (m_preview->getControlPointAt(m_current, point) != eOk)
      throw OdError(eInvalidIndex);
  }
}

// A spline that is not rational has no weights, and -1.0 tells the caller so. For a fit spline the
// weight is left untouched, while an index out of range throws.
void CVyCVSplineVertexTracker::getCurrentWeight(double& weight) const
{
  if (!m_preview || m_preview->type() != OdDbSpline::kControlPoints)
    return;
  if (m_current < 0 || m_current >= m_preview->numControlPoints())
    throw OdError(eInvalidIndex);
  weight = m_preview->isRational() ? m_preview->weightAt(m_current) : -1.0;
}

void CVySplineEditFitpointTracker::Update(CVyTrackerContext*, CVyHitTestInfo* info)
{
  if (!m_select || !info)
    return;
  if (OdDbSplinePtr spline = openSpline(m_spline))
  {
    const int index = fitPointAtPoint(spline.get(), info->point);
    if (index >= 0)
      m_current = index;
  }
}

void CVySplineEditKinkTracker::Update(CVyTrackerContext*, CVyHitTestInfo* info)
{
  if (!info)
    return;
  // The search stands before m_valid so that it runs each time; the other way round the marker
  // would freeze once valid. One hit keeps the marker valid, even if a later search fails.
  if (OdDbSplinePtr spline = openSpline(m_spline))
    m_valid = kinkAtPoint(spline.get(), info->point, m_marker, m_index) || m_valid;
}

CVySplineFitAddpointTracker::CVySplineFitAddpointTracker(OdDbObjectId spline)
{
  if (OdDbSplinePtr source = openSpline(spline))
    m_preview = OdDbSpline::cast(source->clone());
}

void CVySplineFitAddpointTracker::Update(CVyTrackerContext*, CVyHitTestInfo* info)
{
  if (!m_preview || !info)
    return;
  // The first move inserts the cursor point and later moves only shift it, otherwise each move
  // would add another fit point. With anchor 2 it becomes fit point 3. A failed insertion leaves
  // m_inserted false and is tried again on the next move.
  if (!m_inserted)
    m_inserted = m_preview->insertFitPointAt(m_anchor + 1, info->point) == eOk;
  else
    m_preview->setFitPointAt(m_anchor + 1, info->point);
}

void CVySplineFitAddpointTracker::DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo*) const
{
  if (context && m_preview)
    context->Draw(m_preview.get(), 1, 0, 0);
}
