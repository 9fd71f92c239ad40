/*
 * Searches the drawing for the places where a curve is crossed. intersectModel gathers the
 * entities around a box and passes their intersections with the curve to a visitor.
 * findFirstIntersection builds on it with a visitor that keeps the point nearest the start: one
 * pass for a bounded curve, a stepwise walk for an unbounded one. pixelSize ties the margins and
 * steps of both to the zoom.
 */
#include "VyPowerTrimCalculator.h"

#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyView.h"
#include "VyPowerTrimSelHelper.h"
#include "VyPowerTrimVisitors.h"
#include "geometry/CVyGeomUtils.h"
#include "selection/CVyRenderBaseGate.h"

#include <cmath>
#include <memory>

double PowerTrimCalculator::pixelSize() const
{
  const double size = m_view ? m_view->GetUnitsPerPixel() : 0.0;
  return std::isfinite(size) && size > 1e-10 ? size : 1e-6;
}

void PowerTrimCalculator::intersectModel(const OdDbCurve* curve, IPointVisitor& visitor, const OdGeExtents3d* given) const
{
  if (!curve || !m_document)
    return;
  OdGeExtents3d box;
  if (given)
    box = *given;
  else if (curve->getGeomExtents(box) != eOk || !box.isValidExtents())
    return;
  // The margin gives thickness to the flat box of a horizontal or vertical line; at 0.5 units per
  // pixel it adds 0.55 on every side.
  const double grow = 1.1 * pixelSize();
  box.set(box.minPoint() - OdGeVector3d(grow, grow, grow), box.maxPoint() + OdGeVector3d(grow, grow, grow));
  std::unique_ptr<CVySelectionSet> set(GetVyRenderBaseGate()->CreateSelectionSet(m_document));
  if (!set)
    return;
  SelHelper::SelSetBoundaryFlags(set.get());
  set->SetLockedLayersAllowed(true);
  if (set->SelectCrossing(box.minPoint(), box.maxPoint(), m_view, 0) == 0)
    return;
  for (const OdDbObjectId& top : set->Ids())
  {
    std::vector<OdDbObjectId> ids = set->SelectionPath(top);
    if (ids.empty())
      ids = {top};
    OdDbEntityPtr entity = OdDbEntity::cast(ids.back().openObject().get());
    // An extension under search is a different object from m_curve, so both are compared;
    // otherwise the extension could stop at its own source curve.
    if (!entity || entity.get() == curve || (m_curve && entity.get() == m_curve.get()))
      continue;
    OdGePoint3dArray points;
    if (ids.size() == 1)
      entity->intersectWith(curve, OdDb::kOnBothOperands, points);
    else
    {
      // Inside block references: the curve is taken into the entity's own coordinates.
      OdGeMatrix3d toWorld, toEntity;
      OdDbEntityPtr copy;
      if (CVyGeomUtils::GetTransform(OdDbFullSubentPath(ids, OdDbSubentId()), toWorld) != eOk)
        continue;
      if (!toWorld.inverse(toEntity, 1e-300) || curve->getTransformedCopy(toEntity, copy) != eOk || !copy)
        continue;
      entity->intersectWith(copy.get(), OdDb::kOnBothOperands, points);
      for (OdGePoint3d& p : points)
        p.transformBy(toWorld);
    }
    for (const OdGePoint3d& p : points)
      visitor.add(p);
  }
}

bool PowerTrimCalculator::findFirstIntersection(OdDbCurve* curve, OdGePoint3d& point) const
{
  if (!curve)
    return false;
  double startParam = 0, endParam = 0;
  if (curve->getStartParam(startParam) != eOk)
    startParam = 0;
  OdGePoint3d start, end;
  const bool bounded = curve->getEndParam(endParam) == eOk && curve->getEndPoint(end) == eOk;
  if (curve->getPointAtParam(startParam, start) != eOk)
    return false;
  double step = 100 * pixelSize();
  NearestPointFilterFinder finder(start);
  if (bounded)
  {
    finder.setSkipPoint(end);
    intersectModel(curve, finder);
  }
  else
  {
    // Ten times what the view shows.
    const double reach =
      m_view && m_view->GetPixelWidth() > 0
        ? 10 * m_view->PixelToWorld(0, 0).distanceTo(m_view->PixelToWorld(m_view->GetPixelWidth(), m_view->GetPixelHeight()))
        : 1e20;
    double walked = 0;
    if (curve->getDistAtParam(startParam, walked) != eOk)
      return false;
    double limit = std::max(step, reach);
    OdGePoint3d previous = start;
    PointOnCurveFilter onCurve(finder, curve);
    while (walked < limit)
    {
      // With 1 unit per pixel and a start at distance 0, the boxes cover 0 to 100, 100 to 300, 300
      // to 700 and so on. A step that would pass the limit is cut to just beyond it, which also
      // ends the loop.
      const double next = limit < walked + step ? 1.001 * limit : walked + step;
      double param = 0;
      OdGePoint3d here;
      if (curve->getParamAtDist(next, param) != eOk || curve->getPointAtParam(param, here) != eOk)
        break;
      OdGeExtents3d box;
      box.addPoint(previous);
      box.addPoint(here);
      intersectModel(curve, onCurve, &box);
      if (finder.found())
      {
        // The whole curve is intersected, not just its part in the box, so a hit may lie further
        // out than the walk has come. A hit at 450 found while next is 100 does not end the walk:
        // the limit drops to 450.45 and the steps go on, as something nearer may still turn up.
        if (finder.distance() < next)
          break;
        if (finder.distance() < limit)
          limit = 1.001 * finder.distance();
      }
      previous = here;
      step *= 2;
      walked = next;
    }
  }
  if (!finder.found())
    return false;
  point = finder.point();
  return true;
}
