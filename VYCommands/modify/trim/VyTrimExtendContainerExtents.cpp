// Whether the search window of the fast extend has passed the drawing.
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdGeExtents3d.h"
#include "OdGeLineSeg3d.h"
#include "OdGeRay3d.h"
#include "VySelectionSetHelper.h"
#include "VyTrimExtendContainer.h"
#include "geometry/VyCurvesHelper.h"

#include <algorithm>

namespace
{
// Tells whether a probe point beyond one end of a curve, pushed further out as factor grows, has
// left the box of the drawing. ExtendFast asks when a window with boundaries gave no point: true
// ends the search with a report, false lets it go on. Lines and the end segment of a polyline are
// measured through lineOutside, rays straight through outside.
bool outside(const OdGeExtents3d& box, const OdGePoint3d& p, double t)
{
  const OdGePoint3d &lo = box.minPoint(), &hi = box.maxPoint();
  const bool inside = lo.x <= p.x + t && lo.y <= p.y + t && lo.z <= p.z + t && p.x - t <= hi.x && p.y - t <= hi.y &&
                      p.z - t <= hi.z;
  return !inside;
}

// The probe lies half the line's length times factor past the end. A line from 0 to 10 reaches 10
// + 80 = 90 at factor 16, still inside a drawing that ends at 100; at factor 32 it reaches 170 and
// is outside.
bool lineOutside(const OdGeLineSeg3d& line, const OdGeExtents3d& drawing, double factor, bool start, double t)
{
  const OdGeVector3d d = (line.endPoint() - line.startPoint()) * 0.5 * factor;
  return outside(drawing, start ? line.startPoint() - d : line.endPoint() + d, t);
}

bool isPolyline(const OdDbCurve* curve)
{
  return curve->isKindOf(OdDbPolyline::desc()) || curve->isKindOf(OdDb2dPolyline::desc()) ||
         curve->isKindOf(OdDb3dPolyline::desc());
}
} // namespace

bool CVyTrimExtendContainer::checkOverallExtentsIntersection(const CVySelectionPoint& pick, const OdDbCurve* curve,
                                                             double factor, bool start) const
{
  // True also covers what is not measured here, so that in such cases the search ends rather than
  // goes on.
  if (!curve || curve->isKindOf(OdDbArc::desc()) || curve->isKindOf(OdDbEllipse::desc()) || !m_pContext)
    return true;
  // An empty drawing has an inverted box: every point lies outside it.
  OdGeExtents3d drawing;
  DrawingExtents(drawing);
  const OdGeTol& tol = m_boundary.GetTolerance();
  const double t = tol.equalPoint();
  if (curve->isKindOf(OdDbLine::desc()))
  {
    OdGeLineSeg3d line;
    return !VyCurvesHelper::ConvertToGeObject(curve, line) || lineOutside(line, drawing, factor, start, t);
  }
  if (curve->isKindOf(OdDbRay::desc()))
  {
    OdGeRay3d ray;
    if (!VyCurvesHelper::ConvertToGeObject(curve, ray))
      return true;
    const OdGePoint3d s = ray.pointOnLine();
    const OdGeVector3d side = drawing.maxPoint() - drawing.minPoint();
    const double longest = drawing.isValidExtents() ? std::max({side.x, side.y, side.z}) : 0.0;
    OdGeExtents3d box = drawing.isValidExtents() ? drawing : OdGeExtents3d(s, s);
    box.addPoint(s);
    // The probe goes behind the base because a ray is extended at its start. The step matches the
    // 1024th per unit of factor in WindowCoversDrawing.
    return outside(box, s - ray.direction() * (longest * factor / 1024), t);
  }
  if (!isPolyline(curve) || pick.path.isNull())
    return true;
  OdDbEntityPtr entity = OdDbEntity::cast(pick.path->lastId().openObject().get());
  if (!entity)
    return true;
  OdGeExtents3d box;
  if (entity->getGeomExtents(box) == eOk && box.isValidExtents())
  {
    OdGeMatrix3d toWorld;
    // lastId is the innermost entity, whose extents are in the coordinates of its own block; the
    // path transform brings them into the world.
    if (VySelectionSetHelper::CalculatePathTransform(pick.path->objectIds(), toWorld))
      box.transformBy(toWorld);
  }
  OdGePlane plane;
  if (!box.isValidExtents() || box.minPoint().z != box.maxPoint().z || !hasProjectionPlane(plane))
    return true;
  // Keeps the projected copy alive while flat, a raw pointer, refers to it.
  OdSmartPtr<OdDbEntity> projected;
  const OdDbCurve* flat = curve;
  if (curve->isKindOf(OdDb3dPolyline::desc()))
  {
    if (!VyCurvesHelper::ProjectDbObject(curve, plane, plane.normal(), projected, tol, true))
      return true;
    flat = OdDbCurve::cast(projected.get()).get();
  }
  std::vector<OdSmartPtr<OdDbCurve>> segments;
  VyCurvesHelper::ExplodeContext context;
  if (!flat || !VyCurvesHelper::QueryExplodePolylineToDbCurves(flat, segments, tol, context))
    return true;
  OdGeLineSeg3d line;
  // Only the segment at the picked end matters. One that does not convert to a line segment, such
  // as an arc, counts as outside.
  const OdDbCurve* end = (start ? segments.front() : segments.back()).get();
  return !VyCurvesHelper::ConvertToGeObject(end, line) || lineOutside(line, drawing, factor, start, t);
}
