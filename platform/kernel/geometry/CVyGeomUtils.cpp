/*
 * Works out the transform through nested block references and picks single segments out of
 * polylines. GetPolySegment explodes the old 2D and 3D formats and takes the nearest piece; for an
 * OdDbPolyline it gets the index from GetSegmentAtPoint and builds a new line or arc. When no
 * segment can be had, it returns the entity it was given, so callers must expect either.
 */
#include "CVyGeomUtils.h"
#include "VyCurvesHelper.h"

#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbBlockReference.h"
#include "OdDbCircle.h"
#include "OdDbCurveGeometry.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdGeCircArc3d.h"
#include "OdGeLineSeg3d.h"

#include <algorithm>
#include <cmath>

OdResult CVyGeomUtils::GetTransform(const OdDbFullSubentPath& path, OdGeMatrix3d& transform)
{
  transform = OdGeMatrix3d::kIdentity;
  const std::vector<OdDbObjectId>& ids = path.objectIds();
  // The last id is the entity itself and adds no transform, so a path of one id gives the
  // identity. Writing i + 1 < size also copes with an empty path, where size() - 1 would wrap
  // around.
  for (size_t i = 0; i + 1 < ids.size(); ++i)
  {
    OdSmartPtr<OdDbBlockReference> reference = OdDbBlockReference::cast(ids[i].openObject().get());
    // On this return `transform` holds the product of the references before the failing one, so it
    // is usable only after eOk.
    if (!reference)
      return eInvalidInput;
    // For the ids A, B, line the result is A * B: a point of the line goes through B first, then
    // A. The path must therefore run from the outermost reference inwards.
    transform = transform * reference->blockTransform();
  }
  return eOk;
}

OdSmartPtr<OdDbPolyline> CVyGeomUtils::ConvertToStdPolyline(const OdDbCurve* curve)
{
  // An OdDbPolyline comes back as itself, not as a copy and with its const removed, so changing
  // the result changes the caller's curve.
  if (const OdDbPolyline* polyline = OdDbPolyline::cast(curve).get())
    return OdSmartPtr<OdDbPolyline>(const_cast<OdDbPolyline*>(polyline));
  OdSmartPtr<OdDbPolyline> result;
  const OdDb2dPolyline* old = OdDb2dPolyline::cast(curve).get();
  if (!old || !VyCurvesHelper::Convert2dPolylineToPolyline(old, result, true))
    return OdSmartPtr<OdDbPolyline>();
  return result;
}

namespace
{
// The angle of a point about the centre in the plane coordinates of an arc of that normal.
double angleAbout(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGePoint3d& p)
{
  // Arc angles count from the x axis that belongs to the normal, so world X would not do for a
  // tilted arc. The result lies between -pi and pi.
  const OdGeVector3d x = odDbOcsXAxis(normal);
  const OdGeVector3d y = normal.crossProduct(x);
  const OdGeVector3d d = p - center;
  return std::atan2(d.dotProduct(y), d.dotProduct(x));
}

// The piece of an old-format polyline nearest the point, from its exploded lines and arcs.
OdDbEntityPtr nearestPiece(const OdDbEntityPtr& entity, const OdGePoint3d& point)
{
  OdRxObjectPtrArray pieces;
  if (entity->explode(pieces) != eOk)
    return entity;
  OdDbEntityPtr best = entity;
  double bestDistance = 0.0;
  for (const OdRxObjectPtr& piece : pieces)
  {
    OdSmartPtr<OdDbCurve> curve = OdDbCurve::cast(piece.get());
    OdGePoint3d closest;
    if (!curve || curve->getClosestPointTo(point, closest) != eOk)
      continue;
    const double distance = closest.distanceTo(point);
    // While `best` is still the entity, no piece has been measured, so the first usable one is
    // taken at any distance and the starting 0.0 is never compared.
    if (best == entity || distance < bestDistance)
    {
      best = OdDbEntityPtr(curve.get());
      bestDistance = distance;
    }
  }
  return best;
}
} // namespace

bool CVyGeomUtils::GetSegmentAtPoint(const OdDbPolyline* polyline, const OdGePoint3d& point, unsigned& index)
{
  if (!polyline || polyline->numSegments() == 0)
    return false;
  OdGePoint3d closest;
  double param = 0.0;
  if (polyline->getClosestPointTo(point, closest) != eOk || polyline->getParamAtPoint(closest, param) != eOk)
    return false;
  const double last = double(polyline->numSegments() - 1);
  // Parameters from 2 up to 3 lie on segment 2, so 2.7 gives 2. The end of an open polyline with 4
  // segments has parameter 4, which the clamp turns into 3, the last valid index.
  index = unsigned(std::floor(std::min(std::max(param, 0.0), last)));
  return true;
}

OdDbEntityPtr CVyGeomUtils::GetPolySegment(const OdDbEntityPtr& entity, const OdGePoint3d& point)
{
  if (entity && (entity->isKindOf(OdDb2dPolyline::desc()) || entity->isKindOf(OdDb3dPolyline::desc())))
    return nearestPiece(entity, point);
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(entity.get());
  unsigned index = 0;
  if (!polyline || !GetSegmentAtPoint(polyline.get(), point, index))
    return entity;
  if (polyline->segType(index) == OdDbPolyline::kArc)
  {
    OdGeCircArc3d seg;
    polyline->getArcSegAt(index, seg);
    OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
    arc->setCenter(seg.center());
    arc->setNormal(seg.normal());
    arc->setRadius(seg.radius());
    // Both angles are measured about the same normal the arc was given; with another normal they
    // would mean other points.
    arc->setStartAngle(angleAbout(seg.center(), seg.normal(), seg.startPoint()));
    arc->setEndAngle(angleAbout(seg.center(), seg.normal(), seg.endPoint()));
    return OdDbEntityPtr(arc.get());
  }
  OdGeLineSeg3d seg;
  if (polyline->getLineSegAt(index, seg) != eOk)
    return entity;
  // Only the geometry is set, as for the arc above: the new entity is not added to a drawing here
  // and takes no layer or colour from the polyline.
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setStartPoint(seg.startPoint());
  line->setEndPoint(seg.endPoint());
  return OdDbEntityPtr(line.get());
}
