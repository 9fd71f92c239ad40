/*
 * Moves the entity itself by cursor steps, not a copy: after (5, 0), a cursor at (7, 1) shifts it
 * by (2, 1).
 */
#include "CVyEntityTracker.h"

#include "OdGeMatrix3d.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

CVyEntityTracker::CVyEntityTracker(OdSmartPtr<OdDbEntity> entity) : m_entity(entity.get())
{
}

void CVyEntityTracker::setValue(const OdGePoint3d& point)
{
  if (m_entity)
    m_entity->transformBy(OdGeMatrix3d::translation(point - m_lastPoint));
  m_lastPoint = point;
}

bool CVyEntityTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (m_entity)
    worldDraw->geometry().draw(m_entity);
  return true;
}
