/*
 * Aims a single ray object at the cursor and draws it. The constructor fixes the base point, each
 * setValue turns only the direction and passes the point on, and subWorldDraw draws the ray
 * followed by the chained tracker.
 */
#include "VyRayTracker.h"

#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

CVyRayTracker::CVyRayTracker(CVyEdInputTracker* chained, const OdGePoint3d& basePoint, OdDbDatabasePtr database)
  : m_ray(OdDbRay::createObject()), m_chained(chained)
{
  m_ray->setDatabaseDefaults(database.get(), true);
  m_ray->setBasePoint(basePoint);
}

void CVyRayTracker::setValue(const OdGePoint3d& point)
{
  if (m_ray)
  {
    const OdGeVector3d direction = point - m_ray->basePoint();
    // A vector this short has no usable direction to normalise.
    if (direction.length() > OdGeContext::gTol.equalVector())
      m_ray->setUnitDir(direction.normal(OdGeContext::gTol));
  }
  if (m_chained)
    m_chained->setValue(point);
}

bool CVyRayTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (m_ray)
    worldDraw->geometry().draw(m_ray.get());
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}
