// The extend engine: lengthens the picked end of a curve to the nearest boundary beyond it.
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbAlignedDimension.h"
#include "OdDbArc.h"
#include "OdDbBlockReference.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbRay.h"
#include "OdDbRotatedDimension.h"
#include "OdGeExtents3d.h"
#include "VyTrimExtendContainer.h"
#include "geometry/VyCurvesHelper.h"
#include "geometry/VyIntersect.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyTrimExtendContainer", text));
}

constexpr double kNone = std::numeric_limits<double>::max();
// The fast search doubles its window at most this many times: past it the window is more
// than a million times the picked entity, and nothing it could still find is near.
constexpr int kMaxPasses = 24;

double turn(double a)
{
  const double t = std::fmod(a, 2 * M_PI);
  return t < 0 ? t + 2 * M_PI : t;
}

// How far beyond the start (atEnd false) or the end of the curve's last piece on that side the
// point lies, along the continuation of that piece; false when it does not lie on it.
bool beyond(const OdDbCurve* piece, const OdGePoint3d& p, bool atEnd, double& distance)
{
  if (const OdDbArc* arc = OdDbArc::cast(piece).get())
  {
    const OdGeVector3d n = arc->normal();
    OdGeVector3d ax = n.perpVector().normal(), ay = n.crossProduct(ax);
    const OdGeVector3d v = p - arc->center();
    OdGePoint3d s;
    arc->getStartPoint(s);
    const OdGeVector3d vs = s - arc->center();
    const double angleP = std::atan2(v.dotProduct(ay), v.dotProduct(ax));
    const double angleS = std::atan2(vs.dotProduct(ay), vs.dotProduct(ax));
    const double sweep = turn(arc->endAngle() - arc->startAngle());
    const double fromStart = turn(angleP - angleS);
    if (fromStart <= sweep + 1e-12)
      return false;
    distance = atEnd ? fromStart - sweep : 2 * M_PI - fromStart;
    return true;
  }
  if (const OdDbEllipse* ellipse = OdDbEllipse::cast(piece).get())
  {
    const OdGeVector3d major = ellipse->majorAxis(), minor = ellipse->minorAxis();
    const OdGeVector3d v = p - ellipse->center();
    const double u = turn(std::atan2(v.dotProduct(minor) / minor.lengthSqrd(), v.dotProduct(major) / major.lengthSqrd()));
    double s = 0, e = 0;
    ellipse->getStartParam(s);
    ellipse->getEndParam(e);
    const double sweep = e - s;
    const double fromStart = turn(u - s);
    if (fromStart <= sweep + 1e-12)
      return false;
    distance = atEnd ? fromStart - sweep : 2 * M_PI - fromStart;
    return true;
  }
  OdGePoint3d s, e;
  const bool ray = piece->isKindOf(OdDbRay::desc());
  OdGeVector3d u;
  double length = 0;
  if (ray)
  {
    s = OdDbRay::cast(piece)->basePoint();
    u = OdDbRay::cast(piece)->unitDir();
  }
  else if (piece->getStartPoint(s) != eOk)
    return false;
  else
  {
    if (piece->getEndPoint(e) != eOk || s.isEqualTo(e))
      return false;
    length = s.distanceTo(e);
    u = (e - s) / length;
  }
  const double t = (p - s).dotProduct(u);
  if ((s + u * t).distanceTo(p) > 1e-8 * std::max(1.0, std::fabs(t)))
    return false;
  if (!atEnd && t < 0)
    distance = -t;
  else if (atEnd && !ray && t > length)
    distance = t - length;
  else
    return false;
  return true;
}

// The pieces of the curve at its two ends: itself, or a polyline's first and last segments.
void endPieces(const OdDbCurve* curve, OdDbCurvePtr& first, OdDbCurvePtr& last)
{
  std::vector<OdDbCurvePtr> segments;
  if (VyCurvesHelper::QueryExplodePolylineToDbCurves(curve, segments))
  {
    first = segments.front();
    last = segments.back();
    return;
  }
  first = last = OdDbCurvePtr(const_cast<OdDbCurve*>(curve));
}

bool dimensionLine(const OdDbEntity* entity, OdSmartPtr<OdDbLine>& line)
{
  OdGePoint3d a, b;
  if (const OdDbAlignedDimension* d = OdDbAlignedDimension::cast(entity).get())
    a = d->xLine1Point(), b = d->xLine2Point();
  else if (const OdDbRotatedDimension* d = OdDbRotatedDimension::cast(entity).get())
    a = d->xLine1Point(), b = d->xLine2Point();
  else if (const OdDbOrdinateDimension* d = OdDbOrdinateDimension::cast(entity).get())
    a = d->leaderEndPoint(), b = d->definingPoint();
  else
    return false;
  line = OdDbLine::createObject();
  line->setStartPoint(a);
  line->setEndPoint(b);
  return true;
}

void moveDimension(OdDbEntity* entity, bool start, const OdGePoint3d& to)
{
  if (OdDbAlignedDimension* d = OdDbAlignedDimension::cast(entity).get())
    start ? d->setXLine1Point(to) : d->setXLine2Point(to);
  else if (OdDbRotatedDimension* d = OdDbRotatedDimension::cast(entity).get())
    start ? d->setXLine1Point(to) : d->setXLine2Point(to);
  else if (OdDbOrdinateDimension* d = OdDbOrdinateDimension::cast(entity).get())
    start ? d->setLeaderEndPoint(to) : d->setDefiningPoint(to);
  if (OdDbDimension* d = OdDbDimension::cast(entity).get())
    d->recomputeDimBlock(true);
}
} // namespace

struct CVyTrimExtendContainer::ExtendCall
{
  CVyUserIO* io = nullptr;
  bool hasPlane = false;
  OdGePlane plane;
  OdGeVector3d normal;
  std::map<const OdDbEntity*, std::pair<bool, bool>> extended;
  std::vector<OdDbObjectId> notExtendable;
  std::vector<OdDbObjectId> withoutEdge;
  bool undoOpened = false;
  bool fast = false;
  OdGeExtents3d drawing;
};

// The nearest boundary points beyond each end of one pick.
struct CVyTrimExtendContainer::ExtendSearch
{
  double startDistance = kNone, endDistance = kNone;
  OdGePoint3d startPoint, endPoint;
  bool isEdge = false;
  bool perpendicular = false;
};

void CVyTrimExtendContainer::InvokeExtend(const std::vector<CVySelectionPoint>& picks, std::vector<OdDbObjectId>* ids)
{
  // After Enter every entity is a boundary: all of them, gathered again.
  if (m_boundary.IsSelectAll())
    m_boundary.DoSelect({}, true, false, 1.0);
  RunExtend(picks, ids, false);
}

void CVyTrimExtendContainer::InvokeExtendFast(const std::vector<CVySelectionPoint>& picks,
                                              std::vector<OdDbObjectId>* ids)
{
  RunExtend(picks, ids, true);
}

void CVyTrimExtendContainer::RunExtend(const std::vector<CVySelectionPoint>& picks, std::vector<OdDbObjectId>* ids,
                                       bool fast)
{
  if (ids)
    ids->clear();
  ExtendCall call;
  call.io = GetVyUserIO(m_pContext);
  if (!call.io || !getView())
    return;
  call.fast = fast;
  call.hasPlane = hasProjectionPlane(call.plane);
  call.normal = call.hasPlane ? call.plane.normal() : OdGeVector3d();
  if (fast)
  {
    // The drawing's extents from its entities: the stored ones are not kept current.
    OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(m_pContext);
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    {
      OdGeExtents3d box;
      if (OdDbEntityPtr e = it->entity())
        if (e->getGeomExtents(box) == eOk && box.isValidExtents())
          call.drawing.addExt(box);
    }
    if (!call.drawing.isValidExtents())
      return;
  }
  for (const CVySelectionPoint& pick : picks)
    ExtendPick(call, pick);
}

void CVyTrimExtendContainer::ExtendPick(ExtendCall& call, const CVySelectionPoint& pick)
{
  if (pick.path.isNull())
    return;
  const OdDbObjectId id = pick.path->selectedId();
  OdDbEntityPtr entity = pick.path->subentPtr(1);
  OdDbCurvePtr curve;
  if (!entity || !isValidEntity(entity.get(), kExtend, false, &curve))
  {
    if (std::find(call.notExtendable.begin(), call.notExtendable.end(), id) == call.notExtendable.end())
    {
      call.notExtendable.push_back(id);
      call.io->PrintMessage(tr("Cannot EXTEND this entity."));
    }
    return;
  }
  if (call.hasPlane && isPerpendicularToPlane(call.normal, entity.get(), m_boundary.GetTolerance()))
  {
    call.io->PrintMessage(m_projectionType == Projection::kView ? tr("Object is perpendicular to view plane.")
                                                                : tr("Object is perpendicular to CCS XY plane."));
    return;
  }
  std::pair<bool, bool>& done = call.extended[entity.get()];
  if (done.first && done.second)
    return;
  OdSmartPtr<OdDbLine> definition;
  const bool dimension = !curve && dimensionLine(entity.get(), definition);
  if (dimension)
    curve = OdDbCurvePtr(definition.get());
  if (!curve)
    return;
  const OdGeTol& tol = m_boundary.GetTolerance();
  OdSmartPtr<OdDbLine> pickLine = OdDbLine::createObject();
  pickLine->setStartPoint(pick.point);
  pickLine->setEndPoint(pick.point);
  OdGePoint3dArray on;
  if (VyIntersect::intersectWith(entity.get(), pickLine.get(), 0, OdDb::kOnBothOperands, on, tol) != eOk || on.empty())
    return;
  bool atStart = false;
  OdGePoint3d s, e;
  curve->getStartPoint(s);
  curve->getEndPoint(e);
  if (dimension)
  {
    const OdGePoint3d m = s + (e - s) / 2;
    atStart = (pick.point - m).angleTo(s - m) < M_PI / 2;
  }
  else if (curve->isKindOf(OdDbRay::desc()))
    atStart = true;
  else
  {
    double t = 0, ps = 0, pe = 0;
    if (curve->getParamAtPoint(pick.point, t) != eOk || curve->getStartParam(ps) != eOk ||
        curve->getEndParam(pe) != eOk)
      return;
    const double mid = (ps + pe) * 0.5;
    atStart = pe >= ps ? t < mid : t > mid;
  }
  if (atStart ? done.first : done.second)
    return;
  ExtendSearch search;
  bool found = false;
  double factor = 2.0;
  for (int pass = 0; pass < (call.fast ? kMaxPasses : 1) && !found; ++pass, factor *= 2)
  {
    if (call.fast)
    {
      if (pass > 0 && (entity->isKindOf(OdDbArc::desc()) || entity->isKindOf(OdDbEllipse::desc())))
        return;
      m_boundary.Reinit();
      m_boundary.DoSelect({pick}, false, true, factor);
    }
    CollectBoundaryPoints(call, id, curve.get(), search);
    if (search.perpendicular)
    {
      call.io->PrintMessage(m_projectionType == Projection::kView ? tr("Edge is perpendicular to view plane.")
                                                                  : tr("Edge is perpendicular to CCS XY plane."));
      return;
    }
    found = (atStart ? search.startDistance : search.endDistance) != kNone;
    if (!found && call.fast && WindowCoversDrawing(call, entity.get(), factor))
      break;
  }
  if (!found)
  {
    if (std::find(call.withoutEdge.begin(), call.withoutEdge.end(), id) == call.withoutEdge.end())
    {
      call.withoutEdge.push_back(id);
      const bool other = (atStart ? search.endDistance : search.startDistance) != kNone;
      call.io->PrintMessage(other ? tr("No edge in that direction.") : tr("Entity does not intersect an edge."));
    }
    return;
  }
  if (!call.undoOpened)
  {
    call.undoOpened = true;
    startUndoRecord();
  }
  const OdGePoint3d target = atStart ? search.startPoint : search.endPoint;
  entity->upgradeOpen();
  if (dimension)
    moveDimension(entity.get(), atStart, target);
  else if (OdDbCurve::cast(entity.get())->extend(atStart, target) != eOk)
    return;
  (atStart ? done.first : done.second) = true;
  if (search.isEdge)
    updateBoundarySubentRxPaths(id, tol);
}

bool CVyTrimExtendContainer::WindowCoversDrawing(ExtendCall& call, const OdDbEntity* entity, double factor) const
{
  OdGeExtents3d box;
  if (entity->getGeomExtents(box) != eOk || !box.isValidExtents())
    return true;
  const OdGeVector3d size = box.maxPoint() - box.minPoint();
  const double reach = std::max({size.x, size.y, size.z, 1e-9}) * factor;
  const OdGeVector3d drawing = call.drawing.maxPoint() - call.drawing.minPoint();
  return reach >= 2 * std::max({drawing.x, drawing.y, drawing.z});
}

void CVyTrimExtendContainer::CollectBoundaryPoints(ExtendCall& call, const OdDbObjectId& id, const OdDbCurve* curve,
                                                   ExtendSearch& search) const
{
  const OdGeTol& tol = m_boundary.GetTolerance();
  const OdDb::Intersect mode = m_bExtendBoundaries ? OdDb::kExtendBoth : OdDb::kExtendThis;
  OdDbCurvePtr first, last;
  endPieces(curve, first, last);
  OdGePoint3d s, e;
  if (curve->getStartPoint(s) != eOk && curve->isKindOf(OdDbRay::desc()))
    s = OdDbRay::cast(curve)->basePoint();
  const bool hasEnd = curve->getEndPoint(e) == eOk && !curve->isKindOf(OdDbRay::desc());
  for (const CVySubentPaths::Entry& entry : *m_boundary.GetBoundaryEntities())
  {
    if (entry.first.isNull())
      continue;
    bool own = entry.first->selectedId() == id;
    OdDbEntityPtr edge = entry.first->subentPtr(call.fast ? 2 : 1);
    if (!edge || !isValidEntity(edge.get(), kExtend, true, nullptr))
      continue;
    if (edge->isKindOf(OdDbBlockReference::desc()))
    {
      own = own || entry.first->lastId() == id;
      edge = entry.first->subentPtr(2);
      if (!edge || !isValidEntity(edge.get(), kExtend, true, nullptr))
        continue;
    }
    search.isEdge = search.isEdge || own;
    // Only the picked entity's own edge is exempt from the test.
    if (call.hasPlane && !own && isPerpendicularToPlane(call.normal, edge.get(), tol))
    {
      search.perpendicular = true;
      return;
    }
    OdGePoint3dArray points;
    const OdResult res = call.hasPlane
                           ? VyIntersect::intersectWith(curve, edge.get(), call.plane, 0, mode, points, tol)
                           : VyIntersect::intersectWith(curve, edge.get(), 0, mode, points, tol);
    if (res != eOk)
      continue;
    for (const OdGePoint3d& p : points)
    {
      if (p.isEqualTo(s, tol) || (hasEnd && p.isEqualTo(e, tol)))
        continue;
      double d = 0;
      if (beyond(first.get(), p, false, d) && d < search.startDistance)
      {
        search.startDistance = d;
        search.startPoint = p;
      }
      if (beyond(last.get(), p, true, d) && d < search.endDistance)
      {
        search.endDistance = d;
        search.endPoint = p;
      }
    }
  }
}
