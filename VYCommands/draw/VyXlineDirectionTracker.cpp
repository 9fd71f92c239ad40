/*
 * Aims an xline from a fixed base point at the cursor: setValue updates its direction and passes
 * the point on, and subWorldDraw draws the line before the chained tracker's drawable.
 */
#include "VyXlineDirectionTracker.h"

#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

CVyXlineDirectionTracker::CVyXlineDirectionTracker(CVyEdInputTracker* chained, const OdGePoint3d& basePoint,
                                                   OdDbDatabasePtr database)
  : m_line(OdDbXline::createObject()), m_chained(chained)
{
  m_line->setDatabaseDefaults(database.get(), true);
  m_line->setBasePoint(basePoint);
}

void CVyXlineDirectionTracker::setValue(const OdGePoint3d& point)
{
  if (m_line)
  {
    const OdGeVector3d direction = point - m_line->basePoint();
    // A cursor on the base point gives nothing to normalize, so the line keeps its direction; an
    // offset of (3,4,0) becomes (0.6,0.8,0).
    if (!direction.isZeroLength(OdGeContext::gTol))
      m_line->setUnitDir(direction.normal(OdGeContext::gTol));
  }
  if (m_chained)
    m_chained->setValue(point);
}

bool CVyXlineDirectionTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (m_line)
    worldDraw->geometry().draw(m_line.get());
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}
