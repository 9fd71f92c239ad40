/*
 * Gathers the edges that curves are trimmed or extended to and holds them as subentity paths. Init
 * sets the view, the selection set and the tolerance; with chosen edges the paths are filtered at
 * once and the DoSelect calls do nothing. In the select-all modes a DoSelect call fills the set
 * from a window or from everything, and FinishSelect then rebuilds the paths from it.
 * ResetSelection or Reinit must bring the mode back to 0 before a new window can be gathered.
 */
#include "VyTrimBoundary.h"

#include "CVySelectionSet.h"
#include "CVyUtils.h"
#include "CVyView.h"
#include "geometry/VyCurvesHelper.h"
#include "OdDbEntity.h"
#include "OdGeExtents3d.h"
#include "OdGeRay3d.h"
#include "VySelectionSetHelper.h"

#include <algorithm>
#include <cmath>

CVyTrimBoundary& CVyTrimBoundary::operator=(const CVyTrimBoundary& other)
{
  if (this == &other)
    return *this;
  m_paths.clear();
  for (const CVySubentPaths::Entry& entry : other.m_paths)
    m_paths.insert(entry);
  m_view = other.m_view;
  // Only the pointer is copied: both objects then work on the same selection set.
  m_set = other.m_set;
  m_mode = other.m_mode;
  m_tolerance = other.m_tolerance;
  return *this;
}

void CVyTrimBoundary::Clear()
{
  m_paths.clear();
  m_view = nullptr;
  m_set = nullptr;
}

void CVyTrimBoundary::Init(CVyView* view, CVySelectionSet* set, bool selectAll)
{
  m_view = view;
  m_set = set;
  m_tolerance = ToleranceOf(view);
  if (selectAll)
  {
    m_mode = 0;
    return;
  }
  m_mode = 1;
  Filter();
}

OdGeTol CVyTrimBoundary::ToleranceOf(const CVyView* view)
{
  OdGeExtents3d shown;
  if (!view || !CVyUtils::GetViewportExtents(view, nullptr, shown))
    return OdGeContext::gTol;
  const double v = 1e-10;
  double p = VyCurvesHelper::NormalizeGeometricTolerance(OdGeContext::gTol, shown).equalPoint();
  if (p > 0.001 && p / v > 100000 && p > v && p * v > 0)
  {
    // Very large coordinates: halfway (geometrically) to what doubles can still tell apart.
    OdGeVector3d far;
    for (unsigned i = 0; i < 3; ++i)
      far[i] = std::max(std::fabs(shown.minPoint()[i]), std::fabs(shown.maxPoint()[i]));
    // e is about the spacing of doubles at that distance. With far at 1e10, e is 1e-6, and a p of
    // 0.01 becomes sqrt(1e-8) = 1e-4.
    const double e = far.length() * 1e-16;
    if (p > e && e * p > 0)
      p = std::sqrt(e * p);
  }
  return OdGeTol(p, v);
}

void CVyTrimBoundary::Filter()
{
  VySelectionSetHelper::FilterObjectsByAperture(-1, nullptr, m_set, 0, m_paths, OdGePoint3d::kOrigin, m_tolerance,
                                                0.0, false);
}

bool CVyTrimBoundary::StartSelect(bool wholeView)
{
  // A set gathered from the whole view is given up when a window is enough. Mode 2 is left alone,
  // so the window already gathered is used again.
  if (m_mode == 3 && !wholeView)
  {
    m_paths.clear();
    m_mode = 0;
  }
  return m_mode == 0 && !wholeView;
}

void CVyTrimBoundary::FinishSelect()
{
  // Mode 0 here means that no window was selected, so everything is taken instead.
  if (m_mode == 0 && m_set)
  {
    m_set->SelectAll(0);
    m_mode = 3;
  }
  m_paths.clear();
  Filter();
}

void CVyTrimBoundary::DoSelect(const std::vector<CVySelectionPoint>& picks, bool wholeView, bool widen, double factor)
{
  if (m_mode == 1)
    return;
  if (StartSelect(wholeView))
  {
    OdGeExtents3d all;
    for (const CVySelectionPoint& pick : picks)
    {
      if (pick.path.isNull())
        continue;
      OdDbEntityPtr entity = OdDbEntity::cast(pick.path->lastId().openObject().get());
      OdGeExtents3d box;
      if (!entity || entity->getGeomExtents(box) != eOk || !box.isValidExtents())
        continue;
      OdGeMatrix3d toWorld;
      // The extents are in the entity's own space; for a nested entity the path's transform brings
      // them to world coordinates before they are joined.
      if (VySelectionSetHelper::CalculatePathTransform(pick.path->objectIds(), toWorld))
        box.transformBy(toWorld);
      all.addExt(box);
    }
    // If no pick has usable extents the mode stays 0 and FinishSelect selects everything.
    if (all.isValidExtents())
      SelectWindow(all, widen, factor);
  }
  FinishSelect();
}

void CVyTrimBoundary::DoSelectForRay(const CVySelectionPoint& pick, const OdGeExtents3d& extents, bool wholeView,
                                     bool widen, double factor)
{
  if (m_mode == 1)
    return;
  if (StartSelect(wholeView))
  {
    OdDbEntityPtr entity =
      pick.path.isNull() ? OdDbEntityPtr() : OdDbEntity::cast(pick.path->lastId().openObject().get());
    OdGeRay3d ray;
    // Leaves without FinishSelect, so a pick that is no ray does not fall back to selecting
    // everything.
    if (!entity || !VyCurvesHelper::ConvertToGeObject(entity.get(), ray))
      return;
    OdGeExtents3d box;
    box.addPoint(ray.pointOnLine());
    box.addPoint(CalculateExtendedRayStartPoint(ray, extents, factor));
    OdGeMatrix3d toWorld;
    if (VySelectionSetHelper::CalculatePathTransform(pick.path->objectIds(), toWorld))
      box.transformBy(toWorld);
    SelectWindow(box, widen, factor);
  }
  FinishSelect();
}

OdGePoint3d CVyTrimBoundary::CalculateExtendedRayStartPoint(OdGeRay3d ray, const OdGeExtents3d& extents,
                                                            double factor)
{
  const OdGeVector3d side = extents.maxPoint() - extents.minPoint();
  const double longest = std::max({side.x, side.y, side.z});
  // With a longest side of 2048 and factor 4 the point moves back by 2048 / 1024 * 4 = 8 times the
  // direction vector.
  return ray.pointOnLine() - ray.direction() * (longest * (1.0 / 1024) * factor);
}

void CVyTrimBoundary::SelectWindow(OdGeExtents3d box, bool widen, double factor)
{
  // The margin gives a flat box some width: a line of length 500 along the x axis gets 5 units on
  // every side.
  const double d = 0.01 * (box.maxPoint() - box.minPoint()).length();
  box.addPoint(box.maxPoint() + OdGeVector3d(d, d, d));
  box.addPoint(box.minPoint() - OdGeVector3d(d, d, d));
  // A box aligned with the screen.
  if (m_view)
    box.transformBy(m_view->GetWorldToEye());
  // The corners must be taken in eye space, where the box is aligned with the screen, and only
  // then turned back to world.
  OdGePoint3d c1 = box.minPoint(), c2 = box.maxPoint();
  if (m_view)
  {
    c1.transformBy(m_view->GetEyeToWorld());
    c2.transformBy(m_view->GetEyeToWorld());
  }
  if (widen)
  {
    // Each corner moves out by factor / 2 of the diagonal: factor 2 makes a window 10 wide grow by
    // 10 on both sides, to 30.
    const OdGeVector3d h = (c2 - c1) * (factor * 0.5);
    c1 -= h;
    c2 += h;
  }
  if (m_set)
    m_set->SelectCrossing(c1, c2, m_view, 0);
  m_mode = 2;
}

void CVyTrimBoundary::ResetSelection(const CVySubentPaths* saved)
{
  if (m_mode != 1)
  {
    m_paths.clear();
    m_mode = 0;
    return;
  }
  // Without a saved set the user's edges stay as they are.
  if (!saved)
    return;
  m_paths.clear();
  for (const CVySubentPaths::Entry& entry : *saved)
    m_paths.insert(entry);
}

void CVyTrimBoundary::Reinit()
{
  m_paths.clear();
  // Unlike ResetSelection, this also empties the selection set and gives up edges chosen by the
  // user.
  if (m_set)
    m_set->Clear();
  m_mode = 0;
}

void CVyTrimBoundary::InsertPath(const OdDbObjectId& id)
{
  CVyDetailedSubentPath path{CVySubentPath::of(id)};
  VySelectionSetHelper::FilterObjectByAperture(0, nullptr, path, 0, m_paths, OdGePoint3d::kOrigin, m_tolerance, 0.0,
                                               false, true);
}

void CVyTrimBoundary::RemovePath(const OdDbObjectId& id)
{
  for (CVySubentPathsIterator it = m_paths.begin(); it != m_paths.end();)
  {
    // The id may stand anywhere in the path, so removing a container also removes the edges nested
    // in it.
    const std::vector<OdDbObjectId>* ids = it->first.isNull() ? nullptr : &it->first->objectIds();
    if (ids && std::find(ids->begin(), ids->end(), id) != ids->end())
      it = m_paths.erase(it);
    else
      ++it;
  }
}

bool CVyTrimBoundary::IsEmpty(bool selectAllCounts) const
{
  // In the select-all modes the paths may simply not be gathered yet, so the caller can ask for
  // these modes to count as not empty.
  if (selectAllCounts && m_mode != 1)
    return false;
  return m_paths.count() == 0;
}

bool DimensionTrimExtendEdge(OdGePoint3d first, OdGePoint3d second, OdGePoint3d third)
{
  const OdGeVector3d v = first - second;
  const OdGeVector3d p = v.perpVector();
  const OdGeVector3d w = third - second;
  // p is at 90 degrees to v, so this asks whether w makes a smaller angle. With first (10,0,0) and
  // second at the origin, third (3,5,0) gives about 59 degrees and true, (-3,5,0) about 121 and
  // false.
  return p.angleTo(v) > w.angleTo(v);
}
