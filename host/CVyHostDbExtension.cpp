/*
 * Moves the world positions in an entity's extended data that lie inside a selection window. The
 * flat list of window points is first cut into polygons in screen coordinates. Each position is
 * then projected the same way and tested against them, while the displacement is added in world
 * coordinates. The changed list is written back to the entity only when something moved.
 */
#include "CVyHostDbExtension.h"

#include "OdDbEntity.h"
#include "OdGeClipUtils.h"
#include "OdResBuf.h"

namespace
{
// The windows in the list: a window ends where its first vertex comes again (the list holds
// the vertices of each window once for every entity it decided).
std::vector<std::vector<OdGePoint2d>> screenWindows(const std::vector<OdGePoint3d>& points, const OdGeMatrix3d& toScreen)
{
  std::vector<std::vector<OdGePoint2d>> windows;
  std::vector<OdGePoint2d> current;
  OdGePoint3d first;
  for (const OdGePoint3d& p : points)
  {
    // For the points A B C D A B C D, the second A closes the first window and starts the next.
    // The comparison uses the world points, before projection.
    if (current.size() >= 3 && p.isEqualTo(first))
    {
      windows.push_back(current);
      current.clear();
    }
    if (current.empty())
      first = p;
    const OdGePoint3d s = toScreen * p;
    current.emplace_back(s.x, s.y);
  }
  // No repeated vertex follows the last window, so it is added here; a remainder of fewer than
  // three points encloses nothing and is dropped.
  if (current.size() >= 3)
    windows.push_back(current);
  return windows;
}

bool inAnyWindow(const OdGePoint3d& world, const std::vector<std::vector<OdGePoint2d>>& windows,
                 const OdGeMatrix3d& toScreen)
{
  const OdGePoint3d s = toScreen * world;
  for (const auto& window : windows)
    if (OdGeClipUtils::isPointBelongPoly(OdGePoint2d(s.x, s.y), window.data(), int(window.size())))
      return true;
  return false;
}
} // namespace

void CVyHostDbExtension::MoveXDataHidden(OdDbEntity* entity, const std::vector<OdGePoint3d>& windowPoints,
                                         const OdGeMatrix3d& worldToScreen, const OdGeVector3d& displacement)
{
  if (!entity || windowPoints.empty())
    return;
  const auto windows = screenWindows(windowPoints, worldToScreen);
  OdResBufPtr xdata = entity->xData();
  bool moved = false;
  for (OdResBuf* item = xdata.get(); item; item = item->next().get())
  {
    if (item->restype() != OdResBuf::kDxfXdWorldXCoord)
      continue;
    double x = 0, y = 0, z = 0;
    item->getPoint(x, y, z);
    // One hit in whichever window is enough, so a position covered by repeated windows still moves
    // only once.
    if (!inAnyWindow(OdGePoint3d(x, y, z), windows, worldToScreen))
      continue;
    item->setPoint(x + displacement.x, y + displacement.y, z + displacement.z);
    moved = true;
  }
  if (moved)
    entity->setXData(xdata.get());
}
