/*
 * Derives a base point and a direction, or a direction alone, from an entity picked in the
 * drawing. getPoints tests the entity's type and hands multilines and 3D polylines to their own
 * helpers, while lightweight and 2D polylines share one path: asLightweight supplies the polyline,
 * then straightSegmentAt finds the segment at the pick. getReferenceDirection takes the same path
 * for polylines but returns only a vector. No state is kept between calls, and a failure shows as
 * false or as a zero vector.
 */
#include "VyCommandXline.h"

#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbLine.h"
#include "OdDbMline.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdGeLineSeg3d.h"

#include <cmath>
#include <vector>

namespace
{
// A lightweight polyline to measure: the entity itself or a temporary copy of a 2D polyline.
OdDbPolylinePtr asLightweight(const OdDbEntity* entity)
{
  if (OdDbPolyline* lw = OdDbPolyline::cast(entity).get())
    return lw;
  OdDbPolylinePtr copy = OdDbPolyline::createObject();
  if (copy.isNull() || copy->convertFrom(const_cast<OdDbEntity*>(entity), false) != eOk)
    return OdDbPolylinePtr();
  return copy;
}

// The straight segment of the polyline nearest the pick; false on an arc or a failed query.
bool straightSegmentAt(const OdDbPolyline* polyline, const OdGePoint3d& pick, OdGeLineSeg3d& segment)
{
  OdGePoint3d closest;
  double t = 0;
  // The pick may lie off the curve, so it is first moved to the closest point on it, and the
  // parameter is asked for at that point.
  if (polyline->getClosestPointTo(pick, closest, false) != eOk || polyline->getParamAtPoint(closest, t) != eOk)
    return false;
  // The whole part of the parameter is the segment index: 2.7 gives segment 2, and exactly 2.0
  // gives the segment that starts at vertex 2. A negative parameter counts as 0.
  const unsigned index = static_cast<unsigned>(t < 0 ? 0 : t);
  if (polyline->segType(index) != OdDbPolyline::kLine)
    return false;
  return polyline->getLineSegAt(index, segment) == eOk;
}

std::vector<OdGePoint3d> livePositions(const OdDb3dPolyline* polyline)
{
  std::vector<OdGePoint3d> positions;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
  {
    OdSmartPtr<OdDb3dPolylineVertex> vertex = OdDb3dPolylineVertex::cast(it->entity());
    if (vertex && !vertex->isErased())
      positions.push_back(vertex->position());
  }
  return positions;
}

// The segment of a 3D polyline under the pick: from vertex floor(t) to vertex ceil(t), the
// closing segment back to the first vertex. A pick on a vertex gives no direction.
bool segmentOf3d(const OdDb3dPolyline* polyline, const OdGePoint3d& pick, OdGePoint3d& base, OdGeVector3d& direction)
{
  OdGePoint3d closest;
  double t = 0;
  if (polyline->getClosestPointTo(pick, closest, false) != eOk || polyline->getParamAtPoint(closest, t) != eOk ||
      t < 0)
    return false;
  const std::vector<OdGePoint3d> positions = livePositions(polyline);
  const std::size_t a = static_cast<std::size_t>(std::floor(t));
  std::size_t b = static_cast<std::size_t>(std::ceil(t));
  // With four vertices, t = 3.4 gives a = 3 and b = 4. On a closed polyline b wraps to 0, the
  // closing segment; on an open one the range check below rejects it.
  if (b == positions.size() && polyline->isClosed())
    b = 0;
  if (a >= positions.size() || b >= positions.size())
    return false;
  const OdGeVector3d v = positions[b] - positions[a];
  // Also catches a whole t, where a equals b and the difference is zero.
  if (v.isZeroLength(OdGeContext::gTol))
    return false;
  base = positions[a];
  direction = v;
  return true;
}
// The line piece of the exploded multiline nearest the pick; the earlier piece wins a tie.
bool multilinePiece(const OdDbMline* mline, const OdGePoint3d& pick, OdGePoint3d& base, OdGeVector3d& direction)
{
  OdRxObjectPtrArray pieces;
  if (mline->explode(pieces) != eOk)
    return false;
  // Negative means no piece accepted yet. Distances are never negative, so the final test tells
  // whether base and direction were set.
  double best = -1;
  for (const OdRxObjectPtr& object : pieces)
  {
    OdGePoint3d closest, start;
    OdGeVector3d v;
    if (const OdDbLine* line = OdDbLine::cast(object.get()).get())
    {
      if (line->getClosestPointTo(pick, closest, false) != eOk)
        continue;
      start = line->startPoint();
      v = line->endPoint() - start;
      if (v.isZeroLength(OdGeContext::gTol))
        continue;
      v = v.normal(OdGeContext::gTol);
    }
    else if (OdDbCurve::cast(object.get()) &&
             (OdDbPolyline::cast(object.get()) || OdDb2dPolyline::cast(object.get())))
    {
      const OdDbPolylinePtr polyline = asLightweight(OdDbEntity::cast(object.get()).get());
      OdGeLineSeg3d segment;
      // A polyline piece whose nearest part is an arc is skipped whole, even if it has straight
      // segments further from the pick.
      if (polyline.isNull() || !straightSegmentAt(polyline.get(), pick, segment) ||
          polyline->getClosestPointTo(pick, closest, false) != eOk)
        continue;
      start = segment.startPoint();
      v = segment.endPoint() - start;
    }
    else
      continue;
    const double distance = closest.distanceTo(pick);
    if (best < 0 || distance < best)
    {
      best = distance;
      base = start;
      direction = v;
    }
  }
  return best >= 0;
}
} // namespace

// Both outputs are written only when the result is true; after false they still hold what the
// caller put in.
bool CVyCommandXline::getPoints(OdSmartPtr<OdDbEntity> entity, const OdGePoint3d& pick, OdGePoint3d& basePoint,
                                OdGeVector3d& direction)
{
  if (entity.isNull())
    return false;
  if (const OdDbMline* mline = OdDbMline::cast(entity.get()).get())
    return multilinePiece(mline, pick, basePoint, direction);
  // Multilines are not curves, so they have to be handled before this test, which would turn them
  // away.
  if (OdDbCurve::cast(entity.get()).isNull())
    return false;
  if (OdDbLine* line = OdDbLine::cast(entity.get()).get())
  {
    const OdGeVector3d v = line->endPoint() - line->startPoint();
    if (v.isZeroLength(OdGeContext::gTol))
      return false;
    basePoint = line->startPoint();
    direction = v.normal(OdGeContext::gTol);
    return true;
  }
  if (OdDbRay* ray = OdDbRay::cast(entity.get()).get()) // infinite lines too
  {
    basePoint = ray->basePoint();
    direction = ray->unitDir();
    return true;
  }
  if (!OdDbPolyline::cast(entity.get()).isNull() || !OdDb2dPolyline::cast(entity.get()).isNull())
  {
    const OdDbPolylinePtr polyline = asLightweight(entity.get());
    OdGeLineSeg3d segment;
    if (polyline.isNull() || !straightSegmentAt(polyline.get(), pick, segment))
      return false;
    const OdGeVector3d v = segment.endPoint() - segment.startPoint();
    if (v.isZeroLength(OdGeContext::gTol))
      return false;
    basePoint = segment.startPoint();
    // Unlike the line and ray cases, this vector keeps the segment's length, so a caller may not
    // take the direction for a unit vector.
    direction = v;
    return true;
  }
  if (OdDb3dPolyline* polyline = OdDb3dPolyline::cast(entity.get()).get())
    return segmentOf3d(polyline, pick, basePoint, direction);
  return false;
}

// A zero vector means no direction, which is also the answer for multilines and 3D polylines. A
// line's vector is neither normalised nor checked for length, so the result needs a zero-length
// test before use.
OdGeVector3d CVyCommandXline::getReferenceDirection(OdSmartPtr<OdDbCurve> curve, const OdGePoint3d& pick)
{
  if (curve.isNull())
    return OdGeVector3d();
  if (!OdDbPolyline::cast(curve.get()).isNull() || !OdDb2dPolyline::cast(curve.get()).isNull())
  {
    const OdDbPolylinePtr polyline = asLightweight(curve.get());
    OdGeLineSeg3d segment;
    if (polyline.isNull() || !straightSegmentAt(polyline.get(), pick, segment))
      return OdGeVector3d();
    return segment.endPoint() - segment.startPoint();
  }
  if (OdDbLine* line = OdDbLine::cast(curve.get()).get())
    return line->endPoint() - line->startPoint();
  if (OdDbRay* ray = OdDbRay::cast(curve.get()).get())
    return ray->unitDir();
  return OdGeVector3d();
}
