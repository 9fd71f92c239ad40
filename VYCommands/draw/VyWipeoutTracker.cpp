/*
 * Shows a mask outline as a polyline. The constructor converts the picked corners to plane
 * coordinates, setValue keeps one extra vertex under the cursor, and subWorldDraw draws the
 * polyline before the chained tracker's drawable.
 */
#include "VyWipeoutTracker.h"

#include "CVyDocument.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

CVyWipeoutTracker::CVyWipeoutTracker(CVyEdInputTracker* chained, CVyDocument* document, OdGePoint3dArray corners,
                                     bool linetypeGeneration)
  : CVyEdInputTracker(document), m_chained(chained), m_corners(corners)
{
  m_polyline = OdDbPolyline::createObject();
  if (document)
    m_polyline->setDatabaseDefaults(document->GetDatabase(), true);
  const OdGeVector3d normal = GetWorkingPlane().normal();
  m_toPlane = OdGeMatrix3d::worldToPlane(normal);
  for (unsigned i = 0; i < m_corners.size(); ++i)
  {
    m_corners[i].transformBy(m_toPlane);
    m_polyline->addVertexAt(i, OdGePoint2d(m_corners[i].x, m_corners[i].y), 0.0, -1.0, -1.0, 0);
  }
  m_polyline->setClosed(false);
  m_polyline->setNormal(normal);
  // The vertices are 2D and share one height, so the first corner's plane z serves for all of
  // them.
  if (!m_corners.empty())
    m_polyline->setElevation(m_corners[0].z);
  m_polyline->setPlinegen(linetypeGeneration);
  m_fixed = m_polyline->numVerts();
}

void CVyWipeoutTracker::setValue(const OdGePoint3d& point)
{
  OdGePoint3d p = point;
  p.transformBy(m_toPlane);
  // The first call appends the cursor vertex and later calls move it: with three corners m_fixed
  // is 3, so vertex 3 is added once, then overwritten.
  if (m_polyline->numVerts() == m_fixed)
    m_polyline->addVertexAt(m_fixed, OdGePoint2d(p.x, p.y), 0.0, -1.0, -1.0, 0);
  else
    m_polyline->setPointAt(m_fixed, OdGePoint2d(p.x, p.y));
  m_polyline->setClosed(true);
  if (m_chained)
    m_chained->setValue(point);
}

bool CVyWipeoutTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  worldDraw->geometry().draw(m_polyline.get());
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}
