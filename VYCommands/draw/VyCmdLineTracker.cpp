/*
 * Follows the cursor while a line or polyline segment is drawn, offers deferred perpendicular and
 * tangent snaps and draws the preview. Update stores the cursor and, when a start entity is set,
 * solves the start against it; DrawDDTracker then draws from that solved start or from the fixed
 * one. Update has to run before drawing, which reads what it stored. IsValid decides which objects
 * can be snapped to.
 */
#include "VyCmdLineTracker.h"

#include "CVyDocument.h"
#include "CVyInputPointManager.h"
#include "CVyTrackerContext.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "geometry/CVyGeomUtils.h"
#include "VyCommandLineCmd.h"

namespace
{
// OSMODE bits of the two deferred snaps.
const int kOsPerpendicular = 0x80;
const int kOsTangent = 0x100;

// The hit point comes first, then the input manager's current point; the origin stands in when
// there is neither.
OdGePoint3d cursorOf(const CVyTrackerContext* context, const CVyHitTestInfo* info)
{
  if (info)
    return info->point;
  if (context && context->GetInputPointManager())
    return context->GetInputPointManager()->CurrentPoint();
  return OdGePoint3d::kOrigin;
}
} // namespace

CVyCmdLineTracker::CVyCmdLineTracker(CVyDocument* document) : CVyDeferredTracker(document)
{
}

// The point is copied, so the caller's need not outlive the call. Null clears it, and without a
// start entity the preview then stops.
void CVyCmdLineTracker::SetStartPoint(const OdGePoint3d* point)
{
  if (point)
    m_startPoint = std::make_shared<OdGePoint3d>(*point);
  else
    m_startPoint.reset();
}

void CVyCmdLineTracker::Update(CVyTrackerContext* context, CVyHitTestInfo* info)
{
  m_cursor = cursorOf(context, info);
  if (HasStartEntity())
  {
    // The fixed start seeds the calculation on each update. Without one, the result of the
    // previous update is the seed.
    if (m_startPoint)
      m_computedStart = *m_startPoint;
    // A local copy, so that m_cursor keeps the plain cursor position whatever the calculation does
    // with its end point.
    OdGePoint3d end = m_cursor;
    OdGePlane scratch;
    const OdGeMatrix3d worldToEye = context && context->GetInputPointManager()
                                        ? context->GetInputPointManager()->GetWorldToEye()
                                        : OdGeMatrix3d::kIdentity;
    CVyCommandLineCmd::CalculateLine(m_computedStart, end, scratch, m_startEntity, OdDbFullSubentPath(),
                                     m_startType, -1, worldToEye, nullptr);
    CVyDeferredTracker::Update(context, info);
  }
  else if (m_mode & kModeFirstPoint)
    CVyDeferredTracker::Update(context, info);
}

void CVyCmdLineTracker::DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const
{
  CVyDeferredTracker::DrawTracker(context, info);
}

void CVyCmdLineTracker::DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const
{
  if (!context || !context->IsTrackingEnabled())
    return;
  OdGePoint3d start;
  // A solved start takes precedence over a fixed one. While the first point is asked there is no
  // segment yet, so nothing is drawn.
  if (HasStartEntity())
    start = m_computedStart;
  else if ((m_mode & kModeFirstPoint) || !m_startPoint)
    return;
  else
    start = *m_startPoint;
  const OdGePoint3d end = info ? info->point : m_cursor;
  if (m_isPLine)
    DrawPLine(context, GetDocument(), start, end, m_startWidth, m_endWidth);
  else
    DrawLine(context, GetDocument(), start, end);
}

void CVyCmdLineTracker::DrawPLine(CVyTrackerContext* context, CVyDocument* document, const OdGePoint3d& start,
                                  const OdGePoint3d& end, const double& startWidth, const double& endWidth)
{
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  if (CVyDatabase* database = document ? document->GetDatabase() : nullptr)
  {
    polyline->setDatabaseDefaults(database, true);
    polyline->setThickness(database->getTHICKNESS());
    polyline->setPlinegen(database->getPLINEGEN());
    normal = database->GetUcsNormal();
  }
  // Polyline vertices are 2D points in the plane of the normal, and the height is kept apart as
  // the elevation. With the normal along Z, a start at (1,2,5) gives the vertex (1,2) and
  // elevation 5; the end's own height is dropped.
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  OdGePoint3d a = start, b = end;
  a.transformBy(toPlane);
  b.transformBy(toPlane);
  polyline->addVertexAt(0, OdGePoint2d(a.x, a.y), 0.0, startWidth, endWidth);
  polyline->addVertexAt(1, OdGePoint2d(b.x, b.y), 0.0, startWidth, endWidth);
  polyline->setNormal(normal);
  polyline->setElevation(a.z);
  context->Draw(polyline.get(), 0, 0, 0);
}

void CVyCmdLineTracker::DrawLine(CVyTrackerContext* context, CVyDocument* document, const OdGePoint3d& start,
                                 const OdGePoint3d& end)
{
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  if (document && document->GetDatabase())
  {
    line->setDatabaseDefaults(document->GetDatabase(), true);
    line->setThickness(document->GetDatabase()->getTHICKNESS());
  }
  line->setStartPoint(start);
  line->setEndPoint(end);
  context->Draw(line.get(), 0, 0, 0);
}

bool CVyCmdLineTracker::IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d& transform, int& iconType,
                                int modes, const OdGePoint3d& pick)
{
  // Uneven scaling does not keep angles, so a perpendicular or tangent found on the object itself
  // would not hold in the drawing.
  if (!transform.isUniScaledOrtho(OdGeContext::gTol) || path.objectIds().empty())
    return false;
  OdDbObjectPtr object = path.objectIds().back().openObject(OdDb::kForRead);
  if (!object)
    return false;
  const bool round = object->isKindOf(OdDbCircle::desc());
  const bool planarPolyline = object->isKindOf(OdDbPolyline::desc()) || object->isKindOf(OdDb2dPolyline::desc());
  if (!round && !planarPolyline && !object->isKindOf(OdDbLine::desc()) &&
      !object->isKindOf(OdDb3dPolyline::desc()))
    return false;
  // Perpendicular is tested first, so with both bits set (0x180) even a circle gets the
  // perpendicular icon.
  if (modes & kOsPerpendicular)
  {
    iconType = kIconPerpendicular;
    return true;
  }
  if (!(modes & kOsTangent))
    return false;
  // A polyline takes a tangent only on an arc segment.
  if (round || (planarPolyline &&
                CVyGeomUtils::GetPolySegment(OdDbEntity::cast(object.get()), pick)->isKindOf(OdDbArc::desc())))
  {
    iconType = kIconTangent;
    return true;
  }
  return false;
}
