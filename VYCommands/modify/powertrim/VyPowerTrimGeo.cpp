/*
 * Cuts curves into pieces and lengthens them. getSplitParams reduces the cuts collected around a
 * reference to the one or two parameters at which getTrimmedCurves splits the curve and picks out
 * the part nearest the pick. For lengthening, getExtension supplies the continuation as a curve of
 * its own, which can be searched for a target, and extendTo then takes the curve to that target. A
 * null pointer reports that an operation does not apply or failed, so callers must test for it.
 */
#include "VyPowerTrimGeo.h"

#include "OdDb2dPolyline.h"
#include "OdDbArc.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdDbSpline.h"
#include "geometry/CVyGeomUtils.h"
#include "geometry/VyCurvesHelper.h"

#include <cmath>

namespace
{
bool isA(const OdRxObject* object, OdRxClass* cls)
{
  return object && object->isA() == cls;
}

OdDbCurvePtr cloneOf(const OdDbCurve* curve)
{
  return OdDbCurve::cast(curve->clone().get());
}

// The ray that continues the segment a-b beyond a (atStart) or b.
OdDbCurvePtr lineExtension(const OdGePoint3d& a, const OdGePoint3d& b, bool atStart)
{
  OdGeVector3d direction = b - a;
  if (direction.isZeroLength(OdGeContext::gTol))
    return OdDbCurvePtr();
  direction.normalize(OdGeTol(1e-300));
  OdSmartPtr<OdDbRay> ray = OdDbRay::createObject();
  ray->setBasePoint(atStart ? a : b);
  ray->setUnitDir(atStart ? -direction : direction);
  return OdDbCurvePtr(ray.get());
}

// The rest of the arc's circle, beginning at the chosen end.
OdDbCurvePtr arcExtension(const OdDbArc* arc, bool atStart)
{
  if (!arc || arc->isClosed())
    return OdDbCurvePtr();
  OdSmartPtr<OdDbArc> rest = OdDbArc::cast(arc->clone().get());
  const double s = arc->startAngle(), e = arc->endAngle();
  if (atStart)
  {
    // Reversing the normal also turns round the x axis that angles are measured from, so an angle
    // a becomes pi - a. An arc from 0 to 90 degrees gives 180 to 90 about the opposite normal: it
    // begins at the old start and sweeps the missing 270 degrees to the old end.
    rest->setNormal(-arc->normal());
    rest->setStartAngle(M_PI - s);
    rest->setEndAngle(M_PI - e);
  }
  else
  {
    rest->setStartAngle(e);
    rest->setEndAngle(s);
  }
  return OdDbCurvePtr(rest.get());
}

OdDbCurvePtr ellipseExtension(const OdDbEllipse* ellipse, bool atStart)
{
  OdGePoint3d c;
  OdGeVector3d n, major;
  double ratio = 1, s = 0, e = 0;
  ellipse->get(c, n, major, ratio, s, e);
  OdSmartPtr<OdDbEllipse> rest = OdDbEllipse::cast(ellipse->clone().get());
  // Negating both the normal and the major axis leaves the minor axis as it was, so parameter pi -
  // s on the new ellipse is the point at s on the old one. The curve thus leaves the old start and
  // runs backwards to the old end.
  if (atStart)
    rest->set(c, -n, -major, ratio, M_PI - s, M_PI - e);
  else
    rest->set(c, n, major, ratio, e, s);
  return OdDbCurvePtr(rest.get());
}

OdDbCurvePtr polylineExtension(const OdDbCurve* curve, bool atStart)
{
  OdSmartPtr<OdDbPolyline> polyline = CVyGeomUtils::ConvertToStdPolyline(curve);
  if (!polyline || polyline->numVerts() < 2)
    return OdDbCurvePtr();
  // The end segments, each run the polyline's way.
  std::vector<OdDbCurvePtr> segments;
  VyCurvesHelper::ExplodeContext context;
  if (!VyCurvesHelper::QueryExplodePolylineToDbCurves(polyline.get(), segments, OdGeContext::gTol, context))
    return OdDbCurvePtr();
  const int wanted = atStart ? 0 : context.count - 1;
  const int index = atStart ? context.indexes.front() : context.indexes.back();
  const OdDbCurve* segment = (atStart ? segments.front() : segments.back()).get();
  // The outermost exploded segment must also carry the first or last index of the polyline; if it
  // carries another, its end is not taken for the polyline's end and there is no extension.
  if (index != wanted)
    return OdDbCurvePtr();
  OdGePoint3d a, b;
  segment->getStartPoint(a);
  segment->getEndPoint(b);
  if (isA(segment, OdDbLine::desc()))
    return lineExtension(a, b, atStart);
  return arcExtension(OdDbArc::cast(segment).get(), atStart);
}
} // namespace

bool ParamCollector::getSplitParams(OdGeDoubleArray& params, const OdDbCurve* curve) const
{
  params.clear();
  const bool closed = curve && curve->isClosed();
  const bool before = isSet(closestBefore), after = isSet(closestAfter);
  if (before && after)
    params = {closestBefore, closestAfter};
  else if (after)
  {
    // One cut is enough to divide an open curve, but a closed one needs two. With the reference at
    // 1 and cuts at 3 and 7, the result is 3 and 7, and the part around 1 runs from 7 through the
    // seam to 3. A single cut on a closed curve leaves params empty and the method returns false.
    if (!closed)
      params = {closestAfter};
    else if (isSet(farthestAfter) && std::fabs(farthestAfter - closestAfter) > 1e-10)
      params = {closestAfter, farthestAfter};
  }
  else if (before)
  {
    // The mirrored case: with the reference at 8 and cuts at 3 and 6, the farthest comes first to
    // keep the order rising.
    if (!closed)
      params = {closestBefore};
    else if (isSet(farthestBefore) && std::fabs(farthestBefore - closestBefore) > 1e-10)
      params = {farthestBefore, closestBefore};
  }
  return !params.empty();
}

namespace Geo
{
bool isExtensible(const OdDbCurve* curve)
{
  if (!curve || curve->isClosed())
    return false;
  for (OdRxClass* cls : {OdDbLine::desc(), OdDbArc::desc(), OdDbEllipse::desc(), OdDbRay::desc(),
                         OdDbPolyline::desc(), OdDb2dPolyline::desc()})
    if (curve->isA() == cls)
      return true;
  return false;
}

OdGePoint3dArray getEndPoints(const OdDbCurve* curve)
{
  OdGePoint3dArray points;
  if (!curve || curve->isClosed())
    return points;
  OdGePoint3d p;
  if (curve->getStartPoint(p) == eOk)
    points.push_back(p);
  if (curve->getEndPoint(p) == eOk)
    points.push_back(p);
  return points;
}

bool intersect(const OdDbCurve* curve, const OdDbEntity* other, IPointVisitor& visitor, OdDb::Intersect mode)
{
  if (!curve || !other)
    return false;
  OdGePoint3dArray points;
  if (other->isKindOf(OdDbCurve::desc()))
    curve->intersectWith(other, mode, points);
  else
  {
    // The other entity computes it; the one-sided modes keep their meaning.
    const OdDb::Intersect swapped = mode == OdDb::kExtendThis  ? OdDb::kExtendArg
                                    : mode == OdDb::kExtendArg ? OdDb::kExtendThis
                                                               : mode;
    other->intersectWith(curve, swapped, points);
  }
  for (const OdGePoint3d& p : points)
    visitor.add(p);
  return !points.empty();
}

OdDbCurvePtr getTrimmedCurves(const OdDbCurve* curve, const OdGeDoubleArray& params, const OdGePoint3d& pick,
                              TrimResults* others)
{
  if (others)
    others->clear();
  if (!curve || params.empty())
    return OdDbCurvePtr();
  OdRxObjectPtrArray pieces;
  if (curve->getSplitCurves(params, pieces) != eOk)
    return OdDbCurvePtr();
  // Cuts at 2 and 5 on a closed spline running from 0 to 10 give the pieces 0-2, 2-5 and 5-10. The
  // first and last meet at the seam, where there is no cut, and are merged into one piece from 5
  // round to 2. When a cut lies on the seam itself they must stay apart, hence the comparisons
  // with both parameter ends.
  double s = 0, e = 0;
  if (curve->isClosed() && pieces.size() >= 3 && curve->isKindOf(OdDbSpline::desc()) &&
      curve->getStartParam(s) == eOk && curve->getEndParam(e) == eOk && std::fabs(params.front() - s) > 1e-9 &&
      std::fabs(params.back() - e) > 1e-9)
  {
    // The two pieces at the seam are one stretch of the closed spline.
    OdRxObjectPtr joined;
    if (VyCurvesHelper::JoinDbObjects(OdDbEntity::cast(pieces.front().get()).get(),
                                      OdDbEntity::cast(pieces.back().get()).get(), joined, 1, OdGeTol(1e-10, 1e-10)) &&
        OdDbEntity::cast(joined.get()))
    {
      OdDbEntity::cast(joined.get())->setPropertiesFrom(curve, true);
      pieces.front() = joined;
      pieces.pop_back();
    }
  }
  OdDbCurvePtr best;
  double bestDistance = std::numeric_limits<double>::max();
  for (const OdRxObjectPtr& piece : pieces)
  {
    const OdDbCurve* c = OdDbCurve::cast(piece.get()).get();
    OdGePoint3d closest;
    // The strict comparison keeps the earlier piece when two are equally near, as with a pick
    // exactly on a cut.
    if (c && c->getClosestPointTo(pick, closest, false) == eOk && closest.distanceTo(pick) < bestDistance)
    {
      bestDistance = closest.distanceTo(pick);
      best = OdDbCurvePtr(const_cast<OdDbCurve*>(c));
    }
  }
  if (!others)
    return best;
  for (const OdRxObjectPtr& piece : pieces)
  {
    OdDbCurve* c = OdDbCurve::cast(piece.get()).get();
    if (!c || c == best.get())
      continue;
    double ps = 0, pe = 0, ds = 0, de = 0;
    if (c->getStartParam(ps) == eOk && c->getEndParam(pe) == eOk)
    {
      if (c->getDistAtParam(ps, ds) != eOk)
        ds = 0;
      if (c->getDistAtParam(pe, de) != eOk)
        de = 0;
      if (de - ds <= 1e-8)
        continue;
    }
    others->push_back(OdDbEntityPtr(c));
  }
  return best;
}

OdDbCurvePtr getExtension(const OdDbCurve* curve, bool atStart)
{
  if (!curve || curve->isClosed())
    return OdDbCurvePtr();
  OdGePoint3d s, e;
  const bool hasStart = curve->getStartPoint(s) == eOk, hasEnd = curve->getEndPoint(e) == eOk;
  // A ray has no end point, so it passes only for its start, where the extension runs back from
  // the base point against its direction.
  if (atStart ? !hasStart : !hasEnd)
    return OdDbCurvePtr();
  if (isA(curve, OdDbLine::desc()))
    return lineExtension(s, e, atStart);
  if (isA(curve, OdDbRay::desc()))
  {
    const OdDbRay* ray = OdDbRay::cast(curve).get();
    if (ray->unitDir().isZeroLength(OdGeContext::gTol))
      return OdDbCurvePtr();
    OdSmartPtr<OdDbRay> back = OdDbRay::cast(ray->clone().get());
    back->setUnitDir(-ray->unitDir());
    return OdDbCurvePtr(back.get());
  }
  if (isA(curve, OdDbArc::desc()))
    return arcExtension(OdDbArc::cast(curve).get(), atStart);
  if (isA(curve, OdDbPolyline::desc()) || isA(curve, OdDb2dPolyline::desc()))
    return polylineExtension(curve, atStart);
  if (isA(curve, OdDbEllipse::desc()))
    return ellipseExtension(OdDbEllipse::cast(curve).get(), atStart);
  return OdDbCurvePtr();
}

OdDbCurvePtr extendTo(const OdDbCurve* curve, const OdGePoint3d& target, bool atStart, bool extendOnly)
{
  if (!curve || curve->isClosed())
    return OdDbCurvePtr();
  OdDbCurvePtr copy = cloneOf(curve);
  if (!copy)
    return OdDbCurvePtr();
  if (!extendOnly && (isA(curve, OdDbPolyline::desc()) || isA(curve, OdDb2dPolyline::desc())))
  {
    OdSmartPtr<OdDbPolyline> polyline = CVyGeomUtils::ConvertToStdPolyline(copy.get());
    double t = 0;
    // A target that is not on the polyline gives no parameter and falls through to the extend call
    // below.
    if (polyline && polyline->getParamAtPoint(target, t) == eOk)
    {
      OdRxObjectPtrArray pieces;
      if (polyline->getSplitCurves(OdGeDoubleArray{t}, pieces) != eOk || pieces.empty())
        return OdDbCurvePtr();
      // The piece after the cut begins at the target, the one before it ends there.
      return OdDbCurve::cast((atStart ? pieces.back() : pieces.front()).get());
    }
  }
  if (isA(curve, OdDbRay::desc()))
  {
    const OdDbRay* ray = OdDbRay::cast(curve).get();
    if (atStart)
    {
      OdDbRay::cast(copy.get())->setBasePoint(target);
      return copy;
    }
    // A ray that gains an end is no longer a ray, so it becomes a line from its base point.
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setPropertiesFrom(ray, true);
    line->setStartPoint(ray->basePoint());
    line->setEndPoint(target);
    return OdDbCurvePtr(line.get());
  }
  if (isA(curve, OdDbXline::desc()))
  {
    const OdDbXline* xline = OdDbXline::cast(curve).get();
    OdSmartPtr<OdDbRay> ray = OdDbRay::createObject();
    ray->setPropertiesFrom(xline, true);
    ray->setBasePoint(target);
    // A ray can only begin at the target, so keeping the half that ends there means running it the
    // other way.
    ray->setUnitDir(atStart ? xline->unitDir() : -xline->unitDir());
    return OdDbCurvePtr(ray.get());
  }
  return copy->extend(atStart, target) == eOk ? copy : OdDbCurvePtr();
}
} // namespace Geo
