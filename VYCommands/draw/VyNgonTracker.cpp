/*
 * Rebuilds a polygon from its first side whenever the cursor moves. setValue flattens the cursor
 * into the working plane, has the corners worked out in 2D and stores them in world coordinates,
 * which subWorldDraw closes and draws.
 */
#include "VyNgonTracker.h"

#include "OdGeMatrix3d.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"
#include "VyRegularPolygon.h"

CVyNgonTracker::CVyNgonTracker(CVyEdInputTracker* chained, CVyDocument* document, int sides,
                               const OdGePoint2d& firstCorner)
  : CVyEdInputTracker(document), m_chained(chained), m_sides(unsigned(sides)), m_first(firstCorner)
{
}

void CVyNgonTracker::setValue(const OdGePoint3d& point)
{
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(GetWorkingPlane().normal());
  OdGePoint3d q = point;
  q.transformBy(toPlane);
  const OdGePoint2d second(q.x, q.y);
  // Returning before the corners are cleared is what keeps the last polygon on show.
  if (!(second.distanceTo(m_first) > 0.0))
    return;
  const OdGeMatrix3d toWorld = toPlane.inverse();
  m_corners.clear();
  for (const OdGePoint2d& corner : VyRegularPolygon::SideCornerVertices(m_first, second, m_sides))
  {
    // The first corner is stored without a height, so the whole polygon takes the cursor's.
    OdGePoint3d p = corner.convert3d(q.z);
    m_corners.push_back(p.transformBy(toWorld));
  }
}

bool CVyNgonTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (!m_corners.empty())
  {
    OdGePoint3dArray closed = m_corners;
    closed.push_back(m_corners.front());
    worldDraw->geometry().polyline(int(closed.size()), closed.data());
  }
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}
