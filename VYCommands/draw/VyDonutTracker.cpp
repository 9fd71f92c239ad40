/*
 * Previews a donut at the cursor as a closed polyline of two vertices whose arcs form a full
 * circle and whose constant width fills the ring. The constructor fixes width and plane, setValue
 * moves the vertices with the cursor, and subWorldDraw draws the result; a chained tracker gets
 * the same points and is drawn along.
 */
#include "VyDonutTracker.h"

#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyUtils.h"
#include "OdGeMatrix3d.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"
#include "VyCommandDonut.h"

CVyDonutTracker::CVyDonutTracker(CVyEdInputTracker* chained, CVyDocument* document, double insideDiameter,
                                 double outsideDiameter)
  : CVyEdInputTracker(document), m_chained(chained), m_inside(insideDiameter), m_outside(outsideDiameter)
{
  m_polyline = OdDbPolyline::createObject();
  CVyDatabase* database = document ? document->GetDatabase() : nullptr;
  if (database)
  {
    m_polyline->setDatabaseDefaults(database, true);
    m_polyline->setThickness(database->getTHICKNESS());
  }
  m_polyline->setClosed(true);
  m_polyline->setConstantWidth((m_outside - m_inside) * 0.5);
  m_polyline->setNormal(GetWorkingPlane().normal());
  m_polyline->setElevation(CVyCommandDonut::RingElevation(GetWorkingPlane(), database ? database->getELEVATION() : 0.0));
}

void CVyDonutTracker::setValue(const OdGePoint3d& point)
{
  OdGeVector3d normal = m_polyline->normal();
  // With dynamic UCS the plane can change under the cursor, so normal and elevation follow it.
  if (CVyUtils::isDynamicUcsEnabled())
    normal = GetWorkingPlane().normal();
  const OdGePoint3d q = OdGeMatrix3d::worldToPlane(normal) * point;
  if (CVyUtils::isDynamicUcsEnabled())
  {
    m_polyline->setNormal(normal);
    m_polyline->setElevation(q.z);
  }
  double width = 0.0;
  m_polyline->getConstantWidth(width);
  // Radius of the centre line: inside 2 and outside 6 give width 2 and radius 2, so the ring runs
  // from 1 to 3.
  const double r = (width + m_inside) * 0.5;
  if (m_polyline->numVerts() >= 2)
  {
    m_polyline->setPointAt(0, OdGePoint2d(q.x - r, q.y));
    m_polyline->setPointAt(1, OdGePoint2d(q.x + r, q.y));
  }
  else
  {
    // A bulge of 1 is a half circle.
    m_polyline->addVertexAt(0, OdGePoint2d(q.x - r, q.y), 1.0, -1.0, -1.0, 0);
    m_polyline->addVertexAt(1, OdGePoint2d(q.x + r, q.y), 1.0, -1.0, -1.0, 0);
  }
  if (m_chained)
    m_chained->setValue(point);
}

bool CVyDonutTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  // Before the first setValue there are no vertices to draw.
  if (m_polyline->numVerts() >= 2)
    worldDraw->geometry().draw(m_polyline.get());
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}
