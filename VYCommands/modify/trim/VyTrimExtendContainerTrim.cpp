// The trim engine: cuts the stretch under each pick between the nearest cutting edges.
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbAlignedDimension.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "OdDbMline.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdDbRotatedDimension.h"
#include "OdDbSortentsTable.h"
#include "OdDbSpline.h"
#include "VyTrimCuts.h"
#include "VyTrimExtendContainer.h"
#include "geometry/VyCurvesHelper.h"
#include "geometry/VyIntersect.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <map>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyTrimExtendContainer", text));
}

// Prints the outcome of one piece when it goes out of scope, once per piece and call, unless
// the piece was trimmed.
class AutoWriter
{
public:
  // The writer owns neither pointer, so both the user IO and the list must outlive it.
  AutoWriter(CVyUserIO* io, std::vector<OdDbObjectId>* reported, const OdDbObjectId& id)
    : m_io(io), m_reported(reported), m_id(id)
  {
  }
  ~AutoWriter()
  {
    // The kind is the index into this table. Kind 0 is the default, bracket sets 1 or 2 for a
    // closed curve with a single cut, and ShortenDimension sets 3. Reordering the texts means
    // changing those places too.
    static const char* const messages[] = {"Entity does not intersect an edge.",
                                           "Curve must intersect cutting edges at least twice.",
                                           "Circle must intersect twice.", "Dimensions may not be split."};
    if (!m_active || m_kind < 0 || m_kind > 3)
      return;
    // Without a list the message is printed each time; with one, a piece already reported in this
    // call stays silent.
    if (m_reported && std::find(m_reported->begin(), m_reported->end(), m_id) != m_reported->end())
      return;
    m_io->PrintMessage(tr(messages[m_kind]));
    if (m_reported)
      m_reported->push_back(m_id);
  }
  // A copy would carry its own active flag, so deactivating one writer would leave the other to
  // print.
  AutoWriter(const AutoWriter&) = delete;
  AutoWriter& operator=(const AutoWriter&) = delete;
  void setKind(int kind) { m_kind = kind; }
  void deactivate() { m_active = false; }

private:
  CVyUserIO* m_io;
  std::vector<OdDbObjectId>* m_reported;
  OdDbObjectId m_id;
  int m_kind = 0;
  bool m_active = true;
};

OdSmartPtr<OdDbLine> lineOf(const OdGePoint3d& a, const OdGePoint3d& b)
{
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setStartPoint(a);
  line->setEndPoint(b);
  return line;
}

bool passesThrough(const OdDbEntity* entity, const OdGePoint3d& point, const OdGeTol& tol)
{
  OdGePoint3dArray points;
  // The line runs from the point to itself. It serves as a probe: the entity passes through the
  // point if it meets this line within the tolerance.
  OdSmartPtr<OdDbLine> pickLine = lineOf(point, point);
  return VyIntersect::intersectWith(entity, pickLine.get(), 0, OdDb::kOnBothOperands, points, tol, false, true) ==
           eOk &&
         !points.empty();
}

// The first and second definition points of a dimension the engine shortens.
bool dimensionPoints(const OdDbEntity* entity, OdGePoint3d& first, OdGePoint3d& second)
{
  // The raw pointers outlive the temporary smart pointers because the caller holds the entity.
  // Which point counts as first is a convention shared with moveDimensionPoint: for an ordinate
  // dimension it is the leader end, not the defining point.
  if (const OdDbAlignedDimension* d = OdDbAlignedDimension::cast(entity).get())
  {
    first = d->xLine1Point();
    second = d->xLine2Point();
    return true;
  }
  if (const OdDbRotatedDimension* d = OdDbRotatedDimension::cast(entity).get())
  {
    first = d->xLine1Point();
    second = d->xLine2Point();
    return true;
  }
  if (const OdDbOrdinateDimension* d = OdDbOrdinateDimension::cast(entity).get())
  {
    first = d->leaderEndPoint();
    second = d->definingPoint();
    return true;
  }
  return false;
}

// Mirrors dimensionPoints: first must mean the same point in both, or the wrong end would be
// moved. The entity has to be open for writing.
void moveDimensionPoint(OdDbEntity* entity, bool first, const OdGePoint3d& to)
{
  if (OdDbAlignedDimension* d = OdDbAlignedDimension::cast(entity).get())
    first ? d->setXLine1Point(to) : d->setXLine2Point(to);
  else if (OdDbRotatedDimension* d = OdDbRotatedDimension::cast(entity).get())
    first ? d->setXLine1Point(to) : d->setXLine2Point(to);
  else if (OdDbOrdinateDimension* d = OdDbOrdinateDimension::cast(entity).get())
    first ? d->setLeaderEndPoint(to) : d->setDefiningPoint(to);
  // A dimension is drawn from its own block, which would still show the old extent without this.
  if (OdDbDimension* d = OdDbDimension::cast(entity).get())
    d->recomputeDimBlock(true);
}
} // namespace

namespace VyTrimCuts
{
// Adds a cut unless a neighbour in parameter order already stands for it. Only the entries next to
// t are compared, plus the one across the seam of a closed curve. With cuts at 0 and 10, a new cut
// at 4 is compared with both and goes between them.
void addCut(CutList& cuts, double t, const OdGePoint3d& p, bool closed, bool family, double e, const OdGeTol& tol)
{
  // For polylines and splines the same point is not enough, since such a curve may cross itself.
  // Passing one point at parameters 1.5 and 4.5 gives two cuts, because the difference of 3
  // exceeds e. Other curves are judged by the point alone.
  auto duplicates = [&](CutList::const_iterator entry) {
    return p.isEqualTo(entry->second, tol) && (!family || std::fabs(t - entry->first) <= e);
  };
  // The first entry at or after t; the one before it is the neighbour on the other side.
  CutList::const_iterator n = cuts.lower_bound(t);
  if (n != cuts.end())
  {
    if (duplicates(n))
      return;
    if (n != cuts.begin())
    {
      if (duplicates(std::prev(n)))
        return;
    }
    else if (closed && cuts.size() > 1 && duplicates(std::prev(cuts.end())))
      return;
  }
  else if (!cuts.empty())
  {
    // The new parameter lies beyond all others, so the last entry is its lower neighbour, and on a
    // closed curve the first entry is its upper one.
    CutList::const_iterator last = std::prev(cuts.end());
    if (p.isEqualTo(last->second, tol))
    {
      if (!family || std::fabs(t - last->first) <= e)
        return;
    }
    else if (closed && cuts.size() > 1 && duplicates(cuts.begin()))
      return;
  }
  // The map keeps one point per parameter: if t is already a key, the entry that is there stays.
  cuts.emplace(t, p);
}

// Chooses the cuts on either side of the pick parameter p and returns up to two parameters in
// ascending order; an empty result means nothing can be trimmed. On an open curve with entries 0,
// 4 and 10, a pick at 6 gives 4 and 10, and a pick at 2 gives 0 and 4. The kind is written only
// for a closed curve with one cut, so the caller must preset it.
std::vector<double> bracket(const CutList& cuts, double p, bool closed, bool xline, bool ray, bool circle, int& kind)
{
  const bool withEnds = !xline && !ray;
  const size_t n = cuts.size();
  // An open curve brings its two ends as entries, so three entries mean one real cut. A closed
  // curve has no ends and needs two real cuts.
  if (withEnds && n < (closed ? 2u : 3u))
  {
    if (closed && n == 1)
      kind = circle ? 2 : 1;
    return {};
  }
  if (n == 0)
    return {};
  std::vector<std::pair<double, OdGePoint3d>> entries(cuts.begin(), cuts.end());
  int lower = -1, upper = -1;
  // The entries are sorted, so lower ends as the last one at or before p and upper as the first
  // one after it. A pick exactly on a cut counts to the stretch that follows.
  for (size_t i = 0; i < n; ++i)
    if (entries[i].first <= p)
      lower = int(i);
    else if (upper < 0)
      upper = int(i);
  if (lower < 0)
  {
    // Before the first cut of a closed curve the stretch runs back over the seam to the last cut.
    // An open curve or a ray falls back on its first stretch, while an xline keeps no lower limit,
    // as it runs on without end.
    if (closed)
      lower = int(n) - 1;
    else if (!xline)
    {
      lower = 0;
      upper = n > 1 ? 1 : -1;
    }
  }
  if (upper < 0)
  {
    // The counterpart beyond the last cut: a closed curve goes on to its first cut and an open one
    // takes its last stretch. A ray or an xline keeps no upper limit.
    if (closed)
      upper = n > 1 ? 0 : -1;
    else if (withEnds)
    {
      lower = int(n) - 2;
      upper = int(n) - 1;
    }
  }
  std::vector<double> params;
  if (withEnds)
  {
    if (lower < 0 || upper < 0)
      return {};
    params = {entries[lower].first, entries[upper].first};
  }
  else if (xline || n >= 2)
  {
    // A side without a cut is left out, so one parameter is enough here: a ray with entries 0 and
    // 5, picked at 8, gives 5 alone and loses its endless part.
    if (lower >= 0)
      params.push_back(entries[lower].first);
    if (upper >= 0)
      params.push_back(entries[upper].first);
  }
  else if (lower >= 0 && upper < 0 && entries[lower].first != 0.0)
    params.push_back(entries[lower].first);
  // Over the seam the pair comes out reversed. Cuts at 1 and 3 with a pick at 5 give 3 and 1, put
  // back to 1 and 3 for the split. A pick at 2 gives the same pair, so the caller has to find the
  // stretch to remove by the pick point.
  if (params.size() == 2 && params[0] > params[1])
    std::swap(params[0], params[1]);
  return params;
}
} // namespace VyTrimCuts

// What the picks of one InvokeTrim call share; it does not outlive the call.
struct CVyTrimExtendContainer::TrimCall
{
  CVyUserIO* io = nullptr;
  bool hasPlane = false;
  OdGePlane plane;
  OdGeVector3d normal;
  // The key is the entity as first picked, the value the pieces that now stand for it, in order.
  // The keys are bare addresses, which stay unique because InvokeTrim holds the entities until the
  // call ends.
  std::map<const OdDbEntity*, std::vector<OdDbEntityPtr>> pieces;
  // Both id lists serve to print a message once per entity: refused for entities TRIM does not
  // take, reported for pieces that could not be cut.
  std::vector<OdDbObjectId> refused;
  std::vector<OdDbObjectId> reported;
  bool undoOpened = false;
  const OdDbEntity* lastEntity = nullptr;
  bool lastValid = false;
  // Three parallel lists owned by the caller. WriteBack uses them without a test, so they must not
  // be null once a cut succeeds.
  std::vector<OdDbObjectId>* results = nullptr;
  QList<OdDbHandle>* sourceHandles = nullptr;
  QList<const OdRxClass*>* sourceClasses = nullptr;
};

void CVyTrimExtendContainer::InvokeTrim(const std::vector<CVySelectionPoint>& picks,
                                        std::vector<OdDbObjectId>* results, QList<OdDbHandle>* sourceHandles,
                                        QList<const OdRxClass*>* sourceClasses, std::vector<OdDbObjectId>* spare)
{
  if (spare)
    spare->clear();
  TrimCall call;
  call.io = GetVyUserIO(m_pContext);
  if (!call.io || !getView())
    return;
  call.results = results;
  call.sourceHandles = sourceHandles;
  call.sourceClasses = sourceClasses;
  call.hasPlane = hasProjectionPlane(call.plane);
  call.normal = call.hasPlane ? call.plane.normal() : OdGeVector3d();
  // Every picked entity before anything changes: later picks of the call on the same entity
  // find the pieces the earlier ones left.
  std::vector<OdDbEntityPtr> entities;
  for (const CVySelectionPoint& pick : picks)
    entities.push_back(pick.path.isNull() ? OdDbEntityPtr() : pick.path->subentPtr(1));
  m_boundary.DoSelect(picks, m_bExtendBoundaries, false, 1.0);
  for (size_t i = 0; i < picks.size(); ++i)
    TrimPick(call, picks[i], entities[i]);
  // This waits until the loop is done, because the trimming steps still use m_boundary.
  if (m_boundary.IsSelectAll())
    m_boundary.ResetSelection(nullptr);
}

void CVyTrimExtendContainer::TrimPick(TrimCall& call, const CVySelectionPoint& pick, const OdDbEntityPtr& entity)
{
  if (!entity)
    return;
  const OdDbObjectId id = pick.path->selectedId();
  bool valid = call.lastValid;
  // Several picks in a row on one entity, as a fence may give, are checked once. The first pick is
  // always checked, since lastEntity starts as null and the entity is not null here.
  if (entity.get() != call.lastEntity)
    valid = isValidEntity(entity.get(), kTrim, false, nullptr);
  call.lastEntity = entity.get();
  call.lastValid = valid;
  if (!valid)
  {
    if (std::find(call.refused.begin(), call.refused.end(), id) == call.refused.end())
    {
      call.refused.push_back(id);
      call.io->PrintMessage(entity->isKindOf(OdDbMline::desc()) ? tr("RichLine entities are not supported by TRIM.")
                                                                : tr("Cannot TRIM this entity."));
    }
    return;
  }
  if (call.hasPlane && isPerpendicularToPlane(call.normal, entity.get(), m_boundary.GetTolerance()))
    return;
  // By position over the count at the start: a trimmed piece is replaced by its kept pieces.
  auto listOf = [&]() {
    // Returns a copy on purpose: WriteBack changes the stored list while a piece from it is being
    // worked on. Before the first cut the entity itself is the only piece.
    auto found = call.pieces.find(entity.get());
    return found != call.pieces.end() ? found->second : std::vector<OdDbEntityPtr>{entity};
  };
  // Fixed before the loop, so pieces made by this pick do not lengthen it: an entity cut in two
  // still gets one pass.
  const size_t count = listOf().size();
  for (size_t i = 0; i < count; ++i)
  {
    const std::vector<OdDbEntityPtr> list = listOf();
    if (i >= list.size())
      break;
    TrimPiece(call, pick.point, entity.get(), list[i], i);
  }
}

void CVyTrimExtendContainer::TrimPiece(TrimCall& call, const OdGePoint3d& pickPoint, const OdDbEntity* key,
                                       const OdDbEntityPtr& piece, size_t position)
{
  // A piece without an id is not in the database, so there is no entity the result could be
  // written back to.
  if (piece->objectId().isNull())
    return;
  if (piece->isKindOf(OdDbCurve::desc()))
    TrimCurve(call, pickPoint, key, piece, position);
  else
  {
    OdGePoint3d first, second;
    if (dimensionPoints(piece.get(), first, second))
      ShortenDimension(call, pickPoint, piece, first, second);
  }
  // Hatches are left to the hatch commands' trimmer: a picked hatch is passed over.
}

// Called right before a change, so picks that alter nothing open no undo record. The flag limits
// it to one record per call, however many pieces are cut.
void CVyTrimExtendContainer::OpenTrimUndo(TrimCall& call)
{
  if (call.undoOpened)
    return;
  call.undoOpened = true;
  startUndoRecord();
}

// Fills cuts, ordered by parameter, with the curve's own ends and its crossings with the edges.
// Returns whether the curve is itself an edge, which WriteBack needs in order to renew the
// boundary.
bool CVyTrimExtendContainer::BuildCutList(TrimCall& call, const OdDbObjectId& id, const OdDbCurve* curve,
                                     std::map<double, OdGePoint3d>& cuts, bool& perpendicular) const
{
  const bool closed = curve->isClosed() && !curve->isKindOf(OdDbRay::desc());
  const bool xline = curve->isKindOf(OdDbXline::desc());
  const bool ray = !xline && curve->isKindOf(OdDbRay::desc());
  OdGePoint3d p;
  double t = 0;
  // The ends of an open curve count as cuts, which is why bracket asks for three entries there. A
  // ray adds its start alone, and a closed curve or an xline adds nothing.
  if (!closed && !xline && curve->getStartPoint(p) == eOk && curve->getStartParam(t) == eOk)
    cuts.emplace(t, p);
  if (!closed && !xline && !ray && curve->getEndPoint(p) == eOk && curve->getEndParam(t) == eOk)
    cuts.emplace(t, p);
  bool isEdge = false;
  perpendicular = false;
  OdGePoint3dArray points;
  Intersect(id, OdDbEntityPtr(const_cast<OdDbCurve*>(curve)), call.hasPlane, call.plane, call.normal, isEdge,
            perpendicular, points);
  const bool polyline = VyCurvesHelper::IsDbObjectPolyline(curve);
  const bool spline = !polyline && VyCurvesHelper::IsDbObjectSpline(curve);
  // For a compound curve that is an edge itself, the zero tolerance leaves just exactly equal
  // points as duplicates, so cuts lying close together are kept apart.
  const bool zero = VyCurvesHelper::IsDbCurveCompound(curve) && isEdge;
  const OdGeTol tol = zero ? OdGeTol(0.0, 0.0) : m_boundary.GetTolerance();
  const double e = zero ? 0.0 : spline ? tol.equalVector() : polyline ? OdGeContext::gTol.equalVector() : 0.0;
  for (const OdGePoint3d& cut : points)
  {
    OdGeDoubleArray params;
    // This uses the boundary tolerance even when the duplicate test runs with zero. A point the
    // curve passes more than once gives several parameters, and each is offered as a cut.
    if (!VyCurvesHelper::GetDbObjectParamsByPoint(curve, cut, params, m_boundary.GetTolerance()))
      continue;
    for (double param : params)
      VyTrimCuts::addCut(cuts, param, cut, closed, polyline || spline, e, tol);
  }
  return isEdge;
}

void CVyTrimExtendContainer::TrimCurve(TrimCall& call, const OdGePoint3d& pick, const OdDbEntity* key,
                                       const OdDbEntityPtr& piece, size_t position)
{
  const OdDbCurve* curve = OdDbCurve::cast(piece.get()).get();
  const OdGeTol& tol = m_boundary.GetTolerance();
  OdGePoint3d pickPoint = pick;
  // After earlier cuts the pick lies on one of several pieces; the others drop out here without a
  // message.
  if (!passesThrough(curve, pickPoint, tol))
  {
    // A spline's closest point is found only to within its fitting; the original is cut at
    // that point, never replaced by a refitted copy.
    OdGePoint3d closest;
    if (!curve->isKindOf(OdDbSpline::desc()) || curve->isClosed() ||
        curve->getClosestPointTo(pick, closest) != eOk || closest.distanceTo(pick) > 1e-6)
      return;
    pickPoint = closest;
  }
  double pickParam = 0;
  // The point may lie within tolerance of the curve and still give no parameter. The closest point
  // then takes its place, provided it equals the pick within the same tolerance.
  if (curve->getParamAtPoint(pickPoint, pickParam) != eOk)
  {
    OdGePoint3d closest;
    if (curve->getClosestPointTo(pickPoint, closest) != eOk || !closest.isEqualTo(pickPoint, tol) ||
        curve->getParamAtPoint(closest, pickParam) != eOk)
      return;
  }
  std::map<double, OdGePoint3d> cuts;
  bool perpendicular = false;
  const bool isEdge = BuildCutList(call, piece->objectId(), curve, cuts, perpendicular);
  // Returns before the writer exists, so the user is not also told that the entity meets no edge.
  if (perpendicular)
  {
    if (m_projectionType == Projection::kView)
      call.io->PrintMessage(tr("Edge is perpendicular to view plane."));
    else if (m_projectionType == Projection::kCcs)
      call.io->PrintMessage(tr("Edge is perpendicular to CCS XY plane."));
    return;
  }
  // From here on a return prints the outcome, unless deactivate is reached.
  AutoWriter writer(call.io, &call.reported, piece->objectId());
  const bool xline = curve->isKindOf(OdDbXline::desc());
  const bool ray = !xline && curve->isKindOf(OdDbRay::desc());
  const bool closed = curve->isClosed() && !ray && !xline;
  int kind = 0;
  std::vector<double> params =
    VyTrimCuts::bracket(cuts, pickParam, closed, xline, ray, curve->isKindOf(OdDbCircle::desc()), kind);
  writer.setKind(kind);
  if (params.empty())
    return;
  OdRxObjectPtrArray split;
  // Fewer than two parts means that nothing was divided, and removing the one part would erase the
  // whole curve.
  if (curve->getSplitCurves(params, split) != eOk || split.size() < 2)
    return;
  int removed = -1;
  // The split does not say which part was meant, so the first one passing through the pick is the
  // one to go.
  for (size_t i = 0; i < split.size() && removed < 0; ++i)
  {
    OdDbEntityPtr part = OdDbEntity::cast(split[i].get());
    if (part && passesThrough(part.get(), pickPoint, tol))
      removed = int(i);
  }
  if (removed < 0)
    return;
  std::vector<OdDbEntityPtr> kept;
  const int last = int(split.size()) - 1;
  // A closed curve may also be split at its start, and then the first and last parts are one
  // stretch. With parts 0 to 1, 1 to 3 and 3 to the end, a pick at 0.5 removes the first and has
  // to take the last with it, leaving 1 to 3.
  const bool acrossStart = closed && !curve->isKindOf(OdDbPolyline::desc()) && split.size() > 2;
  for (int i = 0; i <= last; ++i)
  {
    if (i == removed || (acrossStart && removed == 0 && i == last) || (acrossStart && removed == last && i == 0))
      continue;
    if (OdDbEntityPtr part = OdDbEntity::cast(split[i].get()))
      kept.push_back(part);
  }
  if (kept.empty())
    return;
  WriteBack(call, key, piece, position, kept, isEdge);
  writer.deactivate();
}

// Puts the kept parts in place of the piece. The first takes over its identity, the rest become
// new entities, and the result lists, the draw order and the piece list follow.
void CVyTrimExtendContainer::WriteBack(TrimCall& call, const OdDbEntity* key, const OdDbEntityPtr& piece,
                                       size_t position, const std::vector<OdDbEntityPtr>& kept, bool isEdge)
{
  const OdDbObjectId id = piece->objectId();
  OdDbHandle sourceHandle = piece->getDbHandle();
  const OdRxClass* sourceClass = piece->isA();
  // A piece left by an earlier cut is already listed. Its entry goes and its source passes to the
  // new parts, so repeated cuts still lead back to the entity first picked.
  auto entry = std::find(call.results->begin(), call.results->end(), id);
  if (entry != call.results->end())
  {
    // The index has to be taken before the erase, which invalidates the iterator, and the same
    // place is cleared in all three lists.
    const int j = int(entry - call.results->begin());
    sourceHandle = call.sourceHandles->at(j);
    sourceClass = call.sourceClasses->at(j);
    call.results->erase(entry);
    call.sourceHandles->removeAt(j);
    call.sourceClasses->removeAt(j);
  }
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(m_pContext);
  std::vector<OdDbObjectId> added;
  for (size_t i = 0; i < kept.size(); ++i)
  {
    kept[i]->setPropertiesFrom(piece.get(), true);
    OpenTrimUndo(call);
    OdDbObjectId keptId = id;
    if (i == 0)
    {
      // The boundary paths are taken out while the old shape is still in place and put back once
      // the new one has the id, so later picks cut against the shortened edge.
      if (isEdge)
        removeBoundarySubentPaths(id);
      piece->upgradeOpen();
      // The first part receives the id and handle of the piece, so references to the entity
      // survive the trim.
      piece->handOverTo(kept[i].get(), true, true);
      if (isEdge)
        insertBoundarySubentPaths(id, m_boundary.GetTolerance());
    }
    else
    {
      keptId = space->appendOdDbEntity(kept[i].get());
      added.push_back(keptId);
      if (isEdge)
        insertBoundarySubentPaths(keptId, m_boundary.GetTolerance());
    }
    call.results->push_back(keptId);
    call.sourceHandles->push_back(sourceHandle);
    call.sourceClasses->push_back(sourceClass);
  }
  // Appended entities would otherwise be drawn on top of everything; this puts them directly above
  // the piece they came from.
  if (!added.empty())
    if (OdDbSortentsTablePtr order = space->getSortentsTable(true))
      order->moveAbove(added, id);
  std::vector<OdDbEntityPtr>& list = call.pieces[key];
  if (list.empty())
    list = kept;
  else
  {
    // The parts take the place of the piece they replace: cutting B out of A, B, C into two gives
    // A, B1, B2, C.
    list.erase(list.begin() + position);
    list.insert(list.begin() + position, kept.begin(), kept.end());
  }
}

// A dimension cannot be split, so trimming moves one of its two definition points to a cut. The
// cuts are found on a temporary line between these points, which is never added to the drawing.
void CVyTrimExtendContainer::ShortenDimension(TrimCall& call, const OdGePoint3d& pick, const OdDbEntityPtr& dimension,
                                              const OdGePoint3d& first, const OdGePoint3d& second)
{
  const OdGeTol& tol = m_boundary.GetTolerance();
  if (!passesThrough(dimension.get(), pick, tol))
    return;
  OdSmartPtr<OdDbLine> definition = lineOf(first, second);
  std::map<double, OdGePoint3d> cuts;
  bool perpendicular = false;
  // The definition line stands for the dimension: its cuts are the dimension's.
  cuts.emplace(0.0, first);
  // The parameter of a line is the distance from its start, so the second point stands at the full
  // length. If both points coincide, the key 0 is taken and a single entry remains.
  cuts.emplace(first.distanceTo(second), second);
  bool isEdge = false;
  OdGePoint3dArray points;
  Intersect(dimension->objectId(), OdDbEntityPtr(definition.get()), call.hasPlane, call.plane, call.normal, isEdge,
            perpendicular, points);
  if (perpendicular)
  {
    if (m_projectionType == Projection::kView)
      call.io->PrintMessage(tr("Edge is perpendicular to view plane."));
    else if (m_projectionType == Projection::kCcs)
      call.io->PrintMessage(tr("Edge is perpendicular to CCS XY plane."));
    return;
  }
  for (const OdGePoint3d& p : points)
  {
    OdGeDoubleArray params;
    if (VyCurvesHelper::GetDbObjectParamsByPoint(definition.get(), p, params, tol))
      for (double t : params)
        VyTrimCuts::addCut(cuts, t, p, false, false, 0.0, tol);
  }
  AutoWriter writer(call.io, &call.reported, dimension->objectId());
  // With just the two ends there is no crossing, and the writer prints its default message.
  if (cuts.size() < 3)
    return;
  std::vector<OdGePoint3d> at;
  for (const auto& cut : cuts)
    at.push_back(cut.second);
  bool moveFirst = true;
  OdGePoint3d to;
  // Three entries mean one crossing, so the new position is settled and the test decides which end
  // moves there.
  if (at.size() == 3)
  {
    to = at[1];
    moveFirst = DimensionTrimExtendEdge(first, to, pick);
  }
  else if (DimensionTrimExtendEdge(first, at[1], pick))
    to = at[1];
  else if (DimensionTrimExtendEdge(second, at[at.size() - 2], pick))
  {
    to = at[at.size() - 2];
    moveFirst = false;
  }
  else
  {
    writer.setKind(3);
    return;
  }
  OpenTrimUndo(call);
  dimension->upgradeOpen();
  moveDimensionPoint(dimension.get(), moveFirst, to);
  writer.deactivate();
}
