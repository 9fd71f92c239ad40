/*
 * Computes the curves a power trim leaves and writes them to the drawing. TrimToBoundary,
 * TrimToPoint and CornerTrim open their curves for read and only fill result lists;
 * SaveTrimResults then changes the database. Crossings flow from Geo::intersect through the point
 * visitors, which choose those around or nearest the pick, and the chosen ones go to the cutting
 * or extending helpers. A failed calculation leaves its list empty, and SaveTrimResults erases the
 * source for an empty list, so the return value matters.
 */
#include "VyTrimCalculator.h"

#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbDatabase.h"
#include "OdDbEllipse.h"
#include "VyPowerTrimVisitors.h"
#include "geometry/CVyGeomUtils.h"

namespace
{
const OdGeTol kTol(1e-8, 1e-8);

OdDbCurvePtr openCurve(const OdDbObjectId& id)
{
  return OdDbCurve::cast(id.openObject(OdDb::kForRead, false).get());
}

// The closest point of the curve to the point (not extended) and its parameter there.
bool projectPick(const OdDbCurve* curve, const OdGePoint3d& point, OdGePoint3d& pick, double& param)
{
  return curve->getClosestPointTo(point, pick, false) == eOk && curve->getParamAtPoint(pick, param) == eOk;
}

// Whether the start is the end of the curve nearer the point (a tie gives the end).
bool nearStart(const OdDbCurve* curve, const OdGePoint3d& p)
{
  // A curve with no start point counts as nearer its end, and one with a start but no end as
  // nearer its start.
  OdGePoint3d s, e;
  if (curve->getStartPoint(s) != eOk)
    return false;
  if (curve->getEndPoint(e) != eOk)
    return true;
  return e.distanceTo(p) > s.distanceTo(p);
}

bool exactly(const OdDbCurve* curve, OdRxClass* cls)
{
  return curve->isA() == cls;
}

// Cuts at the crossings with the boundary nearest the pick on either side; the piece under
// the pick goes.
bool cutAt(const OdDbCurve* curve, const OdDbEntity* boundary, const OdGePoint3d& pick, double param,
           OdDb::Intersect mode, TrimResults& results, bool& cut)
{
  // The curve's own ends are filtered out, since a boundary touching an end splits nothing. With
  // the pick at parameter 5 and crossings at 2, 4 and 8, the finder keeps 4 and 8 as the closest
  // on either side.
  ParametricPointFinder finder(curve, param);
  SkipPointFilter filter(finder, Geo::getEndPoints(curve), kTol);
  OdGeDoubleArray params;
  cut = Geo::intersect(curve, boundary, filter, mode) && finder.getSplitParams(params, curve);
  // cut tells whether a crossing split the curve, the return value whether pieces remain as well.
  if (cut)
    Geo::getTrimmedCurves(curve, params, pick, &results);
  return cut && !results.empty();
}

// The curve lengthened at one end up to the boundary.
bool lengthen(const OdDbCurve* curve, const OdDbEntity* boundary, bool atStart, OdDb::Intersect mode,
              TrimResults& results, bool& otherEndAllowed)
{
  OdDbCurvePtr continuation = Geo::getExtension(curve, atStart);
  if (!continuation)
  {
    otherEndAllowed = true;
    return false;
  }
  OdGePoint3d from, to;
  if (continuation->getStartPoint(from) != eOk)
    return false;
  // Neither end of the continuation counts as a hit: the finder refuses its own reference point,
  // the start, and the far end is skipped where there is one.
  NearestPointFilterFinder finder(from);
  if (continuation->getEndPoint(to) == eOk)
    finder.setSkipPoint(to);
  if (!Geo::intersect(continuation.get(), boundary, finder, mode) || !finder.found())
    return false;
  OdDbCurvePtr longer = Geo::extendTo(curve, finder.point(), atStart, false);
  if (!longer)
    return false;
  results = {OdDbEntityPtr(longer.get())};
  return true;
}

// The boundary entity of the path, in the space of the curve.
OdDbEntityPtr boundaryOf(const OdDbFullSubentPath& path)
{
  const std::vector<OdDbObjectId>& ids = path.objectIds();
  if (ids.empty())
    return OdDbEntityPtr();
  OdDbEntityPtr entity = OdDbEntity::cast(ids.back().openObject().get());
  // A single id gives the entity itself, which lets TrimToBoundary recognise by pointer a curve
  // used as its own boundary. A nested entity comes back as a transformed copy.
  if (!entity || ids.size() == 1)
    return entity;
  OdGeMatrix3d toWorld;
  OdDbEntityPtr copy;
  if (CVyGeomUtils::GetTransform(path, toWorld) != eOk || entity->getTransformedCopy(toWorld, copy) != eOk)
    return OdDbEntityPtr();
  return copy;
}

bool cornerBothClosed(const OdDbCurve* a, const OdGePoint3d& pickA, const OdDbCurve* b, const OdGePoint3d& pickB,
                      OdDbCurvePtr& ra, OdDbCurvePtr& rb)
{
  OdGePoint3d pa, pb;
  double ta = 0, tb = 0;
  if (!projectPick(a, pickA, pa, ta) || !projectPick(b, pickB, pb, tb))
    return false;
  ParametricPointFinder onA(a, ta);
  OdGeDoubleArray sa, sb;
  if (!Geo::intersect(a, b, onA, OdDb::kOnBothOperands) || !onA.getSplitParams(sa, a))
    return false;
  ParametricPointFinder onB(b, tb);
  // b is split at the points already chosen on a, not by an intersection of its own, so both
  // pieces end at the same places.
  for (double t : sa)
  {
    OdGePoint3d p;
    if (a->getPointAtParam(t, p) == eOk)
      onB.add(p);
  }
  if (!onB.getSplitParams(sb, b))
    return false;
  ra = Geo::getTrimmedCurves(a, sa, pa, nullptr);
  rb = Geo::getTrimmedCurves(b, sb, pb, nullptr);
  return ra && rb;
}

bool cornerBothOpen(const OdDbCurve* a, const OdGePoint3d& pickA, const OdDbCurve* b, const OdGePoint3d& pickB,
                    OdDbCurvePtr& ra, OdDbCurvePtr& rb)
{
  OdGePoint3d pa, pb;
  double ta = 0, tb = 0;
  if (!projectPick(a, pickA, pa, ta) || !projectPick(b, pickB, pb, tb))
    return false;
  OdGePoint3dArray common;
  const OdGePoint3dArray endsB = Geo::getEndPoints(b);
  // An end the curves already share could win as the corner although nothing would change there,
  // so such points are collected to be skipped.
  for (const OdGePoint3d& p : Geo::getEndPoints(a))
    for (const OdGePoint3d& q : endsB)
      if (p.isEqualTo(q, kTol))
      {
        common.push_back(p);
        break;
      }
  const bool extensible = Geo::isExtensible(a) || Geo::isExtensible(b);
  // Real crossings come first. Extended ones are tried when there are none or when cornerTrim
  // fails on either curve, provided at least one curve can be extended.
  for (OdDb::Intersect mode : {OdDb::kOnBothOperands, OdDb::kExtendBoth})
  {
    if (mode == OdDb::kExtendBoth && !extensible)
      break;
    Nearest2PointFinder finder(pa, pb);
    SkipPointFilter filter(finder, common, kTol);
    if (!Geo::intersect(a, b, filter, mode) || !finder.found())
      continue;
    ra = Geo::cornerTrim(a, pa, finder.point(), kTol);
    rb = Geo::cornerTrim(b, pb, finder.point(), kTol);
    if (ra && rb)
      return true;
  }
  return false;
}
} // namespace

// Gives the curve itself when the corner is at its end, the pick's side when the corner lies
// elsewhere on it, or a lengthened curve when it lies on a continuation. Null means that the curve
// is closed or no attempt reached the corner within tol.
OdDbCurvePtr Geo::cornerTrim(const OdDbCurve* curve, const OdGePoint3d& pickPoint, const OdGePoint3d& corner,
                             const OdGeTol& tol)
{
  OdGePoint3d pick, q, s, e;
  double param = 0, tq = 0;
  if (!curve || curve->isClosed() || !projectPick(curve, pickPoint, pick, param))
    return OdDbCurvePtr();
  if (curve->getClosestPointTo(corner, q, false) == eOk && curve->getParamAtPoint(q, tq) == eOk &&
      q.isEqualTo(corner, tol))
  {
    // The corner on the curve: at an end nothing changes, else the pick's side stays.
    if ((curve->getStartPoint(s) == eOk && q.isEqualTo(s, tol)) ||
        (curve->getEndPoint(e) == eOk && q.isEqualTo(e, tol)))
      return OdDbCurvePtr(const_cast<OdDbCurve*>(curve));
    // For a curve over parameters 0 to 10 with the corner at 4 and the pick at 7, the part from 4
    // to 10 is kept.
    return getTrimmedCurves(curve, {tq}, pick, nullptr);
  }
  bool start = nearStart(curve, pick);
  for (int attempt = 0; attempt < 2; ++attempt, start = !start)
  {
    OdDbCurvePtr continuation = getExtension(curve, start);
    OdGePoint3d x, back;
    if (!continuation || continuation->getClosestPointTo(corner, x, false) != eOk || !x.isEqualTo(corner, tol))
      continue;
    OdDbCurvePtr longer = extendTo(curve, x, start, true);
    // The lengthened curve must still pass through the pick; otherwise the other end gets its
    // attempt.
    if (longer && longer->getClosestPointTo(pick, back, false) == eOk && back.isEqualTo(pick, tol))
      return longer;
  }
  return OdDbCurvePtr();
}

namespace TrimCalculator
{
// Tries in a fixed order and stops at the first success: cut at a real crossing, lengthen the end
// nearer the pick, cut where the extended boundary crosses, lengthen the other end.
bool TrimToBoundary(const OdDbObjectId& curveId, const OdGePoint3d& pickPoint, const OdDbFullSubentPath& path,
                    TrimResults& results)
{
  results.clear();
  OdDbCurvePtr curve = openCurve(curveId);
  OdDbEntityPtr boundary = boundaryOf(path);
  OdGePoint3d pick;
  double param = 0;
  if (!curve || !boundary || !projectPick(curve.get(), pickPoint, pick, param) || boundary.get() == curve.get())
    return false;
  const bool boundaryExtensible = Geo::isExtensible(OdDbCurve::cast(boundary.get()).get());
  bool cut = false;
  // A crossing that splits the curve settles the call even if no piece remains; the answer is then
  // false, and no lengthening is tried.
  if (cutAt(curve.get(), boundary.get(), pick, param, OdDb::kOnBothOperands, results, cut) || cut)
    return !results.empty();
  const OdDb::Intersect mode = boundaryExtensible ? OdDb::kExtendArg : OdDb::kOnBothOperands;
  const bool start = nearStart(curve.get(), pick);
  bool otherEndAllowed = false;
  if (Geo::isExtensible(curve.get()))
  {
    // Closed curves, arcs, circles and ellipses are not lengthened at the other end, unless
    // lengthen finds no continuation at the near end and sets the flag itself.
    otherEndAllowed = !(curve->isClosed() || exactly(curve.get(), OdDbArc::desc()) ||
                        exactly(curve.get(), OdDbCircle::desc()) || exactly(curve.get(), OdDbEllipse::desc()));
    if (lengthen(curve.get(), boundary.get(), start, mode, results, otherEndAllowed))
      return true;
  }
  if (boundaryExtensible &&
      (cutAt(curve.get(), boundary.get(), pick, param, OdDb::kExtendArg, results, cut) || cut))
    return !results.empty();
  if (otherEndAllowed && Geo::isExtensible(curve.get()) &&
      lengthen(curve.get(), boundary.get(), !start, mode, results, otherEndAllowed))
    return true;
  results.clear();
  return false;
}

bool TrimToPoint(const OdDbObjectId& curveId, const OdGePoint3d& pickPoint, const OdGePoint3d& target,
                 TrimResults& results)
{
  results.clear();
  OdDbCurvePtr curve = openCurve(curveId);
  if (!curve || curve->isClosed())
    return false;
  OdGePoint3d p1, p2, s, e;
  // The pick is projected onto the curve as drawn, the target onto its extension as well, so the
  // target may lie beyond an end.
  if (curve->getClosestPointTo(pickPoint, p1, false) != eOk || curve->getClosestPointTo(target, p2, true) != eOk)
    return false;
  const bool start = nearStart(curve.get(), p1);
  const bool hasStart = curve->getStartPoint(s) == eOk, hasEnd = curve->getEndPoint(e) == eOk;
  // With the near end at the target nothing would move; with the far end there nothing would be
  // left.
  if ((hasStart && s.isEqualTo(p2, kTol)) || (hasEnd && e.isEqualTo(p2, kTol)))
    return false;
  // Beyond the far end the near end would pass it and turn the curve round: refused.
  OdGePoint3d on;
  if (hasStart && hasEnd && curve->getClosestPointTo(p2, on, false) == eOk && !on.isEqualTo(p2, kTol))
  {
    const OdGePoint3d& nearEnd = start ? s : e;
    const OdGePoint3d& farEnd = start ? e : s;
    // On a line from 0 to 10 picked at 2, a target at 13 is 3 from the far end and 13 from the
    // near one, so it is refused, while a target at -4 passes.
    if (p2.distanceTo(farEnd) < p2.distanceTo(nearEnd))
      return false;
  }
  OdDbCurvePtr moved = Geo::extendTo(curve.get(), p2, start, false);
  if (!moved)
    return false;
  results = {OdDbEntityPtr(moved.get())};
  return true;
}

bool CornerTrimClosedOpen(const OdDbCurve* a, const OdGePoint3d& pickA, const OdDbCurve* b, const OdGePoint3d& pickB,
                          OdDbCurvePtr& ra, OdDbCurvePtr& rb, const OdGeTol& tol)
{
  ra = rb = OdDbCurvePtr();
  if (!a || !b || a == b)
    return false;
  // Makes a the closed curve. The result references are swapped too, so each output still belongs
  // to the caller's own curve.
  if (!a->isClosed() && b->isClosed())
    return CornerTrimClosedOpen(b, pickB, a, pickA, rb, ra, tol);
  OdGePoint3d pa, pb;
  double ta = 0, tb = 0;
  if (!projectPick(a, pickA, pa, ta) || !projectPick(b, pickB, pb, tb))
    return false;
  const bool extensible = Geo::isExtensible(b);
  for (OdDb::Intersect mode : {OdDb::kOnBothOperands, OdDb::kExtendArg})
  {
    if (mode == OdDb::kExtendArg && !extensible)
      break;
    ParametricPointFinder onA(a, ta);
    OdGeDoubleArray sa;
    if (!Geo::intersect(a, b, onA, mode) || !onA.getSplitParams(sa, a))
      continue;
    // The closed curve is split on both sides of its pick, but the open one needs a single corner:
    // the split point nearest its own pick.
    NearestPointFinder nearest(pb);
    for (double t : sa)
    {
      OdGePoint3d p;
      if (a->getPointAtParam(t, p) == eOk)
        nearest.add(p);
    }
    if (!nearest.found())
      continue;
    ra = Geo::getTrimmedCurves(a, sa, pa, nullptr);
    rb = Geo::cornerTrim(b, pb, nearest.point(), tol);
    if (ra && rb)
      return true;
  }
  // One of the two may have been set by a failed attempt, so both are cleared.
  ra = rb = OdDbCurvePtr();
  return false;
}

bool CornerTrim(const OdDbObjectId& firstId, const OdGePoint3d& firstPick, const OdDbObjectId& secondId,
                const OdGePoint3d& secondPick, TrimResults& firstResults, TrimResults& secondResults)
{
  firstResults.clear();
  secondResults.clear();
  OdDbCurvePtr a = openCurve(firstId), b = openCurve(secondId);
  if (!a || !b || a.get() == b.get())
    return false;
  OdDbCurvePtr ra, rb;
  bool done = false;
  if (a->isClosed() && b->isClosed())
    done = cornerBothClosed(a.get(), firstPick, b.get(), secondPick, ra, rb);
  else if (a->isClosed() || b->isClosed())
    done = CornerTrimClosedOpen(a.get(), firstPick, b.get(), secondPick, ra, rb, kTol);
  else
    done = cornerBothOpen(a.get(), firstPick, b.get(), secondPick, ra, rb);
  if (!done)
    return false;
  // Reached only when both curves have a result, so the two lists are filled together or not at
  // all.
  firstResults = {OdDbEntityPtr(ra.get())};
  secondResults = {OdDbEntityPtr(rb.get())};
  return true;
}

void SaveTrimResults(const OdDbObjectId& sourceId, const TrimResults& results, PowerTrimContext* context)
{
  // Source and owner first: the undo record starts only once the change can be made, and
  // before they are opened for write, so that the step holds them as they were.
  OdDbEntityPtr source = OdDbEntity::cast(sourceId.openObject(OdDb::kForRead, false).get());
  if (!source)
    return;
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(source->blockId().openObject(OdDb::kForRead).get());
  if (!owner)
    return;
  // undoStarted keeps later saves with the same context from starting another record. Without a
  // context or database none is started here.
  if (context && !context->undoStarted && context->database)
  {
    context->undoStarted = true;
    ++context->undoCount;
    context->database->startUndoRecord();
  }
  source->upgradeOpen();
  owner->upgradeOpen();
  if (results.empty())
  {
    source->erase(true);
    return;
  }
  bool first = true;
  for (const OdDbEntityPtr& entity : results)
  {
    if (!entity)
      continue;
    // cornerTrim can return the source itself when the corner is at its end. It stays as it is,
    // and clearing first makes later pieces get appended instead of taking its place.
    if (entity->database())
    {
      if (entity.get() == source.get())
        first = false;
      continue;
    }
    entity->setPropertiesFrom(source.get(), true);
    // For new pieces {A, B}, A takes over the source's place in the database through handOverTo,
    // and B is appended to the owner as a new entity.
    if (first)
    {
      source->handOverTo(entity.get(), true, true);
      first = false;
    }
    else
      owner->appendOdDbEntity(entity.get());
  }
}
} // namespace TrimCalculator
