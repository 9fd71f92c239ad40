// Which entities take part in TRIM and EXTEND, and where they meet the edges.
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbAlignedDimension.h"
#include "OdDbArc.h"
#include "OdDbBlockReference.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbHatch.h"
#include "OdDbLine.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdDbRotatedDimension.h"
#include "OdDbSpline.h"
#include "OdGeExtents3d.h"
#include "VyLayerStates.h"
#include "VyTrimExtendContainer.h"
#include "geometry/VyCurvesHelper.h"
#include "geometry/VyIntersect.h"

namespace
{
// Decides by class, layer and closedness whether an entity can be trimmed, extended or used as an
// edge, and gathers the points where a curve meets the current boundaries. Intersect puts
// boundaries through isValidEntity as edges and, when projecting, through isPerpendicularToPlane
// before it intersects them. The extend engine calls the same two tests for its picks and its
// edges, so a changed answer here reaches both commands.
enum Taken
{
  kNo,
  kYes,
  kUnlessClosed
};

// One row of the table. Where isCurve is false, isValidEntity accepts the entity but leaves the
// curve null, and that null is what sends PrepareExtendPick on to dimensionLine.
struct ClassRule
{
  OdRxClass* (*cls)();
  Taken trim;
  Taken extend;
  bool isCurve;
};

// In this order: the first row whose class the entity is of decides.
const ClassRule kRules[] = {
  {&OdDbLine::desc, kYes, kYes, true},
  {&OdDbXline::desc, kYes, kNo, true},
  {&OdDbRay::desc, kYes, kYes, true},
  {&OdDbArc::desc, kYes, kUnlessClosed, true},
  {&OdDbCircle::desc, kYes, kNo, true},
  {&OdDbEllipse::desc, kYes, kUnlessClosed, true},
  {&OdDbPolyline::desc, kYes, kUnlessClosed, true},
  {&OdDb2dPolyline::desc, kYes, kUnlessClosed, true},
  {&OdDb3dPolyline::desc, kYes, kUnlessClosed, true},
  {&OdDbSpline::desc, kYes, kNo, true},
  {&OdDbAlignedDimension::desc, kYes, kYes, false},
  {&OdDbRotatedDimension::desc, kYes, kYes, false},
  {&OdDbOrdinateDimension::desc, kYes, kYes, false},
  {&OdDbHatch::desc, kYes, kNo, false},
};
} // namespace

// For an edge it is enough that the layer is on and thawed: class and lock are not looked at. An
// entity to be changed also needs an unlocked layer and a row in kRules. After a refusal the curve
// is null.
bool CVyTrimExtendContainer::isValidEntity(const OdDbEntity* entity, int by, bool asEdge, OdSmartPtr<OdDbCurve>* curve)
{
  if (curve)
    *curve = OdSmartPtr<OdDbCurve>();
  if (!entity || entity->isErased() || (by != kTrim && by != kExtend))
    return false;
  if (entity->layerId().isNull() || !entity->layerId().openObject())
    return false;
  if (VyLayerStates::IsOnOffLayer(entity) || VyLayerStates::IsOnFrozenLayer(entity))
    return false;
  if (asEdge)
  {
    if (curve)
      *curve = OdDbCurve::cast(entity);
    return true;
  }
  if (VyLayerStates::IsOnLockedLayer(entity))
    return false;
  for (const ClassRule& rule : kRules)
  {
    if (!entity->isKindOf(rule.cls()))
      continue;
    const Taken taken = by == kTrim ? rule.trim : rule.extend;
    const OdDbCurve* asCurve = OdDbCurve::cast(entity).get();
    // A refusal is final, later rows are not tried. A closed polyline has kYes for trim but
    // kUnlessClosed for extend: it can be cut, yet it has no end to lengthen.
    if (taken == kNo || (taken == kUnlessClosed && asCurve && asCurve->isClosed()))
      return false;
    if (curve && rule.isCurve)
      *curve = OdSmartPtr<OdDbCurve>(const_cast<OdDbCurve*>(asCurve));
    return true;
  }
  return false;
}

// False means that the entity is no curve or that an edge is seen edge-on. True does not promise
// points: the array may have gained none. Points are appended and the two flags are only ever set,
// so they must come in false.
bool CVyTrimExtendContainer::Intersect(const OdDbObjectId& id, OdSmartPtr<OdDbEntity> entity, bool project,
                                       const OdGePlane& plane, const OdGeVector3d& normal, bool& isEdge,
                                       bool& perpendicular, OdGePoint3dArray& points) const
{
  const OdDbCurve* curve = OdDbCurve::cast(entity.get()).get();
  if (!curve)
    return false;
  const OdGeTol& tol = m_boundary.GetTolerance();
  const OdDb::Intersect mode = m_bExtendBoundaries ? OdDb::kExtendArg : OdDb::kOnBothOperands;
  for (const CVySubentPaths::Entry& entry : *m_boundary.GetBoundaryEntities())
  {
    if (entry.first.isNull())
      continue;
    if (entry.first->selectedId() == id)
      isEdge = true;
    OdSmartPtr<OdDbEntity> edge = entry.first->subentPtr(1);
    if (!edge || !isValidEntity(edge.get(), kTrim, true, nullptr))
      continue;
    if (edge->isKindOf(OdDbBlockReference::desc()))
    {
      if (entry.first->lastId() == id)
        isEdge = true;
      // The block reference has passed the layer test; the entity inside must pass it too, so
      // either layer being off or frozen drops the edge.
      edge = entry.first->subentPtr(2);
      if (!edge || !isValidEntity(edge.get(), kTrim, true, nullptr))
        continue;
    }
    if (!isEdge && project && isPerpendicularToPlane(normal, edge.get(), tol))
    {
      perpendicular = true;
      return false;
    }
    OdGePoint3dArray found;
    const OdResult res = project ? VyIntersect::intersectWith(curve, edge.get(), plane, 0, mode, found, tol, false, true)
                                 : VyIntersect::intersectWith(curve, edge.get(), 0, mode, found, tol, false, true);
    if (res == eOk)
      points.insert(points.end(), found.begin(), found.end());
  }
  return true;
}

bool isPerpendicularToPlane(const OdGeVector3d& normal, const OdDbEntity* entity, const OdGeTol& tol)
{
  if (!entity)
    return false;
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  if (entity->getPlane(plane, planarity) != eOk || planarity != OdDb::kPlanar)
    return false;
  OdGeExtents3d extents;
  if (!VyCurvesHelper::GetDbObjectExtents(entity, extents, true, true))
    return false;
  const double length = VyCurvesHelper::GetExtentsLength(extents, true);
  // Scaling by a zero length would leave a zero vector without direction, so 1.0 takes its place,
  // together with a fixed tolerance of 1e-10.
  const double scale = length == 0.0 ? 1.0 : length;
  const double within = length == 0.0 ? 1e-10 : tol.equalVector();
  return VyCurvesHelper::IsPerpendicularAsymmetricTo(normal, plane.normal() * scale, within, nullptr);
}
