/*
 * Keeps one polyline whose leading vertices are the fixed points and whose last vertex follows the
 * cursor. The constructor lays down the fixed part and works out the plane transform once; each
 * setValue swaps only the cursor vertex, and subWorldDraw shows the result with the chained
 * tracker.
 */
#include "VyElasticPolylineTracker.h"

#include "CVyDocument.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

CVyElasticPolylineTracker::CVyElasticPolylineTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                     OdGePoint3dArray points)
  : CVyEdInputTracker(document), m_chained(chained), m_points(points)
{
  m_polyline = OdDbPolyline::createObject();
  if (document)
    m_polyline->setDatabaseDefaults(document->GetDatabase(), true);
  const OdGeVector3d normal = GetWorkingPlane().normal();
  m_toPlane = OdGeMatrix3d::worldToPlane(normal);
  for (unsigned i = 0; i < m_points.size(); ++i)
  {
    const OdGePoint3d p = m_toPlane * m_points[i];
    m_polyline->addVertexAt(i, OdGePoint2d(p.x, p.y), 0.0, -1.0, -1.0, 0);
    if (i == 0)
      m_polyline->setElevation(p.z);
  }
  // Index of the cursor's vertex: three fixed points take 0 to 2, so it is 3.
  m_moving = m_polyline->numVerts();
  m_polyline->setNormal(normal);
}

void CVyElasticPolylineTracker::setValue(const OdGePoint3d& point)
{
  const OdGePoint3d p = m_toPlane * point;
  // On the first call there is no cursor vertex to take out yet.
  if (!m_firstValue)
    m_polyline->removeVertexAt(m_moving);
  m_firstValue = false;
  m_polyline->addVertexAt(m_moving, OdGePoint2d(p.x, p.y), 0.0, -1.0, -1.0, 0);
  if (m_chained)
    m_chained->setValue(point);
}

bool CVyElasticPolylineTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (m_polyline->numVerts() >= 2)
    worldDraw->geometry().draw(m_polyline.get());
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}
