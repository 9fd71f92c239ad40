/*
 * Moves a preview line to each new cursor point while its direction stays as constructed, and
 * passes both the point and the drawing on to the chained tracker if there is one.
 */
#include "VyXlineStartTracker.h"

#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

CVyXlineStartTracker::CVyXlineStartTracker(CVyEdInputTracker* chained, const OdGeVector3d& direction,
                                           OdDbDatabasePtr database)
  : m_line(OdDbXline::createObject()), m_chained(chained)
{
  m_line->setDatabaseDefaults(database.get(), true);
  // A zero vector has no direction to set; the line then keeps its default one.
  if (!direction.isZeroLength(OdGeContext::gTol))
    m_line->setUnitDir(direction);
}

void CVyXlineStartTracker::setValue(const OdGePoint3d& point)
{
  if (m_line)
    m_line->setBasePoint(point);
  if (m_chained)
    m_chained->setValue(point);
}

bool CVyXlineStartTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (m_line)
    worldDraw->geometry().draw(m_line.get());
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}
