/*
 * Turns each cursor position into world-space corners and draws them as a closed polyline.
 * setValue takes both points into the working plane, lets the derived class work out the corners
 * and keeps them in world coordinates; subWorldDraw only reads them, then draws the chained
 * tracker.
 */
#include "VyElasticPolygonTracker.h"

#include "OdGeMatrix3d.h"
#include "OdGeTol.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

CVyElasticPolygonTracker::CVyElasticPolygonTracker(CVyEdInputTracker* chained, CVyDocument* document, int sides,
                                                   const OdGePoint3d& stored)
  : CVyEdInputTracker(document), m_chained(chained), m_sides(sides), m_stored(stored)
{
}

void CVyElasticPolygonTracker::setValue(const OdGePoint3d& point)
{
  // Emptied before the distance test, so a cursor back on the stored point removes the old
  // polygon.
  m_corners.clear();
  if (point.isEqualTo(m_stored, OdGeTol(0.001, 0.001)))
    return;
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(GetWorkingPlane().normal());
  const OdGeMatrix3d toWorld = toPlane.inverse();
  OdGePoint3d s = m_stored;
  OdGePoint3d p = point;
  s.transformBy(toPlane);
  p.transformBy(toPlane);
  const OdGePoint3dArray computed = ComputeCorners(s, p, m_sides);
  // The preview polyline takes each corner in front of the others, at the stored point's height.
  for (auto it = computed.rbegin(); it != computed.rend(); ++it)
  {
    OdGePoint3d corner(it->x, it->y, s.z);
    m_corners.push_back(corner.transformBy(toWorld));
  }
  if (m_chained)
    m_chained->setValue(point);
}

bool CVyElasticPolygonTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (!m_corners.empty())
  {
    OdGePoint3dArray closed = m_corners;
    // The run of points is drawn open, so the first corner is repeated; a square is sent as five
    // points.
    closed.push_back(m_corners.front());
    worldDraw->geometry().polyline(int(closed.size()), closed.data());
  }
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}
