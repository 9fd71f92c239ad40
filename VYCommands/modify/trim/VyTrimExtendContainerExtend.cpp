// The extend engine: lengthens the picked end of a curve to the nearest boundary beyond it.
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDbAlignedDimension.h"
#include "OdDbArc.h"
#include "OdDbBlockReference.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbMline.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbRay.h"
#include "OdDbRotatedDimension.h"
#include "OdGeExtents3d.h"
#include "OdGeLineSeg3d.h"
#include "VyExtendingCurvePoints.h"
#include "VyTrimExtendContainer.h"
#include "geometry/VyIntersect.h"
#include "services/CVyIncrementalTimerHelper.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <map>

namespace
{
// Lengthens picked curves and dimensions to a boundary. InvokeExtend works with the chosen edges,
// InvokeExtendFast looks for edges in a window that doubles around the pick; both go through
// RunExtend, which takes each pick through PrepareExtendPick, a search for points and
// WriteExtension. ExtendCall carries what the picks of one call share, ExtendSearch what belongs
// to a single pick. PrepareExtendPick has to come first, since it sets the entity, curve and end
// that the later steps read unchecked.
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyTrimExtendContainer", text));
}

// The fast search doubles its window at most this many times: past it the window is millions
// of times the picked entity, and an entity of no size never grows one.
constexpr int kMaxPasses = 24;

// Builds a temporary line between the two points that moveDimension can shift, so that a dimension
// can be searched like a line. Its start is the first extension line point, or the leader end of
// an ordinate dimension. Any other entity gives false and leaves line untouched.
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

// start must mean the same point here as in dimensionLine, or the wrong end moves. The block is
// recomputed last so that the drawn dimension follows its new point.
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

bool contains(const std::vector<OdDbObjectId>& ids, const OdDbObjectId& id)
{
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

// Lives for one RunExtend. The two id lists keep the "cannot extend" and "no edge" messages to one
// per entity, and extended keeps an end from being lengthened twice when one gesture picks it
// repeatedly.
struct CVyTrimExtendContainer::ExtendCall
{
  CVyUserIO* io = nullptr;
  // plane and normal count only when this is true; otherwise the curves are intersected without
  // projection.
  bool hasPlane = false;
  OdGePlane plane;
  OdGeVector3d normal;
  // Per entity: its start, its end lengthened in this call.
  std::map<OdDbObjectId, std::pair<bool, bool>> extended;
  std::vector<OdDbObjectId> notExtendable;
  std::vector<OdDbObjectId> withoutEdge;
  bool undoOpened = false;
  bool fast = false;
  OdGeExtents3d drawing;
};

// One pick on its way: the entity, the curve that stands for it and the chosen end.
struct CVyTrimExtendContainer::ExtendSearch
{
  // Points into the caller's vector, so it holds only while RunExtend loops over it.
  const CVySelectionPoint* pick = nullptr;
  OdDbObjectId id;
  OdDbEntityPtr entity;
  OdDbCurvePtr curve;
  bool dimension = false;
  bool atStart = false;
  // Gathers candidates for both ends although only one is written: the other end tells
  // ReportNoEdge which message fits.
  CVyExtendingCurvePoints points;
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
  CVyIncrementalTimerHelper timer("CVyTrimExtendContainer::InvokeExtendFast", true, true, false);
  RunExtend(picks, ids, true);
}

// Entities whose extents fail or are invalid are left out. False means there was no space to read
// or nothing in it had usable extents.
bool CVyTrimExtendContainer::DrawingExtents(OdGeExtents3d& extents) const
{
  // From the entities of the current space: the extents the drawing stores are not kept
  // current while drawing.
  extents = OdGeExtents3d();
  OdDbBlockTableRecordPtr space = m_pContext ? GetActiveBlockTableRecord(m_pContext) : OdDbBlockTableRecordPtr();
  if (!space)
    return false;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
  {
    OdGeExtents3d box;
    if (OdDbEntityPtr e = it->entity())
      if (e->getGeomExtents(box) == eOk && box.isValidExtents())
        extents.addExt(box);
  }
  return extents.isValidExtents();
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
  // Without a drawing box the fast search has nothing to measure its growing window against.
  if (fast && !DrawingExtents(call.drawing))
    return;
  for (const CVySelectionPoint& pick : picks)
  {
    ExtendSearch search;
    search.pick = &pick;
    if (PrepareExtendPick(call, search))
      call.fast ? ExtendFast(call, search) : ExtendToEdges(call, search);
  }
}

bool CVyTrimExtendContainer::PrepareExtendPick(ExtendCall& call, ExtendSearch& search) const
{
  const CVySelectionPoint& pick = *search.pick;
  if (pick.path.isNull())
    return false;
  search.id = pick.path->selectedId();
  search.entity = pick.path->subentPtr(1);
  if (!search.entity || !isValidEntity(search.entity.get(), kExtend, false, &search.curve))
  {
    if (!contains(call.notExtendable, search.id))
    {
      call.notExtendable.push_back(search.id);
      const bool mline = search.entity && search.entity->isKindOf(OdDbMline::desc());
      call.io->PrintMessage(mline ? tr("RichLine entities are not supported by EXTEND.") : tr("Cannot EXTEND this entity."));
    }
    return false;
  }
  if (call.hasPlane && isPerpendicularToPlane(call.normal, search.entity.get(), m_boundary.GetTolerance()))
  {
    call.io->PrintMessage(m_projectionType == Projection::kView ? tr("Object is perpendicular to view plane.")
                                                                : tr("Object is perpendicular to CCS XY plane."));
    return false;
  }
  // The first look at an entity creates its entry with both flags false. The reference stays good,
  // since a std::map does not move its elements.
  const std::pair<bool, bool>& done = call.extended[search.id];
  if (done.first && done.second)
    return false;
  OdSmartPtr<OdDbLine> definition;
  search.dimension = !search.curve && dimensionLine(search.entity.get(), definition);
  if (search.dimension)
    search.curve = OdDbCurvePtr(definition.get());
  if (!search.curve)
    return false;
  // A line of no length at the pick point: if it does not meet the entity, the pick is not on it
  // and is dropped without a message.
  OdSmartPtr<OdDbLine> pickLine = OdDbLine::createObject();
  pickLine->setStartPoint(pick.point);
  pickLine->setEndPoint(pick.point);
  OdGePoint3dArray on;
  if (VyIntersect::intersectWith(search.entity.get(), pickLine.get(), 0, OdDb::kOnBothOperands, on,
                                 m_boundary.GetTolerance()) != eOk ||
      on.empty())
    return false;
  if (!ChooseExtendEnd(search))
    return false;
  return !(search.atStart ? done.first : done.second);
}

bool CVyTrimExtendContainer::ChooseExtendEnd(ExtendSearch& search)
{
  const OdDbCurve* curve = search.curve.get();
  const OdGePoint3d& pick = search.pick->point;
  if (search.dimension)
  {
    OdGePoint3d s, e;
    curve->getStartPoint(s);
    curve->getEndPoint(e);
    const OdGePoint3d m = OdGeLineSeg3d(s, e).midPoint();
    // perpVector supplies the right angle to compare with. With s at (0,0), e at (10,0) and a pick
    // at (2,1), the direction from the middle (5,0) is (-3,1), about 18 degrees off s - m, so the
    // start is chosen.
    search.atStart = (pick - m).angleTo(s - m) < (s - m).perpVector().angleTo(s - m);
    return true;
  }
  if (curve->isKindOf(OdDbRay::desc()))
  {
    // A ray has a single end, its base point, and extending moves that point backwards.
    search.atStart = true;
    return true;
  }
  double t = 0, ps = 0, pe = 0;
  if (curve->getParamAtPoint(pick, t) != eOk || curve->getStartParam(ps) != eOk || curve->getEndParam(pe) != eOk)
    return false;
  const double mid = (ps + pe) * 0.5;
  // Parameters may run downwards, hence the two comparisons; a pick exactly in the middle goes to
  // the end. The halfway mark is one of parameter, not of length: on a polyline of four segments
  // it is vertex 2, however long the segments are.
  search.atStart = pe >= ps ? t < mid : t > mid;
  return true;
}

void CVyTrimExtendContainer::ExtendToEdges(ExtendCall& call, ExtendSearch& search)
{
  CollectBoundaryPoints(call, search, 1);
  // One edge seen edge-on calls off the pick, even if earlier edges already gave points.
  if (search.perpendicular)
    return ReportPerpendicularEdge(call);
  const bool found = search.atStart ? search.points.hasStart() : search.points.hasEnd();
  found ? WriteExtension(call, search) : ReportNoEdge(call, search);
}

// Each pass empties the boundary and selects again with factor 2, 4, 8 and so on. The first window
// that gives a point at the chosen end wins; arcs and ellipses are searched with one window only.
void CVyTrimExtendContainer::ExtendFast(ExtendCall& call, ExtendSearch& search)
{
  const bool oneWindow = search.entity->isKindOf(OdDbArc::desc()) || search.entity->isKindOf(OdDbEllipse::desc());
  const bool ray = search.entity->isKindOf(OdDbRay::desc());
  double factor = 2.0;
  for (int pass = 0; pass < kMaxPasses; ++pass, factor *= 2)
  {
    if (pass > 0 && oneWindow)
      return;
    m_boundary.Reinit();
    if (ray)
      m_boundary.DoSelectForRay(*search.pick, call.drawing, false, true, factor);
    else
      m_boundary.DoSelect({*search.pick}, false, true, factor);
    if (m_boundary.GetBoundaryEntities()->count() != 0)
    {
      CollectBoundaryPoints(call, search, 2);
      if (search.perpendicular)
        return ReportPerpendicularEdge(call);
      if (search.atStart ? search.points.hasStart() : search.points.hasEnd())
        return WriteExtension(call, search);
      // The window held boundaries, but none was met on the chosen side. Doubling goes on only
      // while the stretch beyond that end may still lie within the drawing. For arcs and ellipses
      // the answer is true at once, so they report here.
      if (checkOverallExtentsIntersection(*search.pick, search.curve.get(), factor, search.atStart))
        return ReportNoEdge(call, search);
    }
    if (WindowCoversDrawing(call, search.entity.get(), factor))
      break;
  }
  ReportNoEdge(call, search);
}

void CVyTrimExtendContainer::ReportPerpendicularEdge(ExtendCall& call) const
{
  call.io->PrintMessage(m_projectionType == Projection::kView ? tr("Edge is perpendicular to view plane.")
                                                              : tr("Edge is perpendicular to CCS XY plane."));
}

// A candidate at the other end means that the curve does reach an edge, just not on the picked
// side, hence the two texts.
void CVyTrimExtendContainer::ReportNoEdge(ExtendCall& call, const ExtendSearch& search) const
{
  if (contains(call.withoutEdge, search.id))
    return;
  call.withoutEdge.push_back(search.id);
  const bool other = search.atStart ? search.points.hasEnd() : search.points.hasStart();
  call.io->PrintMessage(other ? tr("No edge in that direction.") : tr("Entity does not intersect an edge."));
}

void CVyTrimExtendContainer::WriteExtension(ExtendCall& call, ExtendSearch& search)
{
  // The step is opened before the change and stands even when the change then fails.
  if (!call.undoOpened)
  {
    call.undoOpened = true;
    startUndoRecord();
  }
  const OdGePoint3d target = search.atStart ? search.points.startCandidate() : search.points.endCandidate();
  // The write goes to the entity and not to search.curve, which for a dimension is only the
  // temporary line.
  search.entity->upgradeOpen();
  if (search.dimension)
    moveDimension(search.entity.get(), search.atStart, target);
  else if (OdDbCurve::cast(search.entity.get())->extend(search.atStart, target) != eOk)
    return;
  // Marked only after success, so a failed extend leaves this end open to a later pick of the same
  // call.
  std::pair<bool, bool>& done = call.extended[search.id];
  (search.atStart ? done.first : done.second) = true;
  if (search.isEdge)
    updateBoundarySubentRxPaths(search.id, m_boundary.GetTolerance());
}

// An entity 10 long in a drawing 1000 long has to reach 2000, which happens at factor 256, on the
// eighth pass. A ray stops at factor 2048, on the eleventh. Without valid extents the answer stays
// false and kMaxPasses ends the search.
bool CVyTrimExtendContainer::WindowCoversDrawing(ExtendCall& call, const OdDbEntity* entity, double factor) const
{
  const OdGeVector3d drawing = call.drawing.maxPoint() - call.drawing.minPoint();
  const double longest = std::max({drawing.x, drawing.y, drawing.z});
  // A ray's window is the stretch behind its base, a 1024th of the drawing per unit of factor.
  if (entity->isKindOf(OdDbRay::desc()))
    return factor / 1024 >= 2;
  OdGeExtents3d box;
  if (entity->getGeomExtents(box) != eOk || !box.isValidExtents())
    return false;
  const OdGeVector3d size = box.maxPoint() - box.minPoint();
  return std::max({size.x, size.y, size.z}) * factor >= 2 * longest;
}

void CVyTrimExtendContainer::CollectBoundaryPoints(ExtendCall& call, ExtendSearch& search, int kind) const
{
  const OdGeTol& tol = m_boundary.GetTolerance();
  // The picked curve is lengthened in either mode; the edge is too only when m_bExtendBoundaries
  // is set, so that its continuation can be hit.
  const OdDb::Intersect mode = m_bExtendBoundaries ? OdDb::kExtendBoth : OdDb::kExtendThis;
  for (const CVySubentPaths::Entry& entry : *m_boundary.GetBoundaryEntities())
  {
    if (entry.first.isNull())
      continue;
    bool own = entry.first->selectedId() == search.id;
    OdDbEntityPtr edge = entry.first->subentPtr(kind);
    if (!edge || !isValidEntity(edge.get(), kExtend, true, nullptr))
      continue;
    if (edge->isKindOf(OdDbBlockReference::desc()))
    {
      own = own || entry.first->lastId() == search.id;
      edge = entry.first->subentPtr(2);
      if (!edge || !isValidEntity(edge.get(), kExtend, true, nullptr))
        continue;
    }
    // The flag renews the entity's own paths after the write; only its own edge is exempt
    // from the test.
    search.isEdge = search.isEdge || own;
    if (call.hasPlane && !own && isPerpendicularToPlane(call.normal, edge.get(), tol))
    {
      search.perpendicular = true;
      return;
    }
    OdGePoint3dArray points;
    const OdDbCurve* curve = search.curve.get();
    const OdResult res = call.hasPlane
                           ? VyIntersect::intersectWith(curve, edge.get(), call.plane, 0, mode, points, tol)
                           : VyIntersect::intersectWith(curve, edge.get(), 0, mode, points, tol);
    if (res == eOk)
      search.points.insertPoints(curve, points, tol);
  }
}
