/*
 * Turns an xline about a fixed vertex as the cursor moves. The constructor stores the unit
 * direction to the first point, setValue combines it with the direction to the cursor, and
 * subWorldDraw draws the result.
 */
#include "VyXlineBisectTracker.h"

#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

namespace
{
// The unit vector from one point towards another; zero when they coincide.
OdGeVector3d unitTowards(const OdGePoint3d& from, const OdGePoint3d& to)
{
  const OdGeVector3d v = to - from;
  return v.isZeroLength(OdGeContext::gTol) ? OdGeVector3d() : v.normal(OdGeContext::gTol);
}
} // namespace

CVyXlineBisectTracker::CVyXlineBisectTracker(CVyEdInputTracker* chained, const OdGePoint3d& vertex,
                                             const OdGePoint3d& firstAnglePoint, OdDbDatabasePtr database)
  : m_line(OdDbXline::createObject()), m_chained(chained), m_firstDirection(unitTowards(vertex, firstAnglePoint))
{
  m_line->setDatabaseDefaults(database.get(), true);
  m_line->setBasePoint(vertex);
  if (!m_firstDirection.isZeroLength(OdGeContext::gTol))
    m_line->setUnitDir(m_firstDirection);
}

void CVyXlineBisectTracker::setValue(const OdGePoint3d& point)
{
  if (m_line)
  {
    // Both terms have length 1, so their sum halves the angle: (1,0,0) and (0,1,0) give (1,1,0),
    // at 45 degrees. A point on the vertex contributes zero, which leaves the other direction
    // alone.
    const OdGeVector3d sum = m_firstDirection + unitTowards(m_line->basePoint(), point);
    if (!sum.isZeroLength(OdGeContext::gTol))
      m_line->setUnitDir(sum.normal(OdGeContext::gTol));
  }
  if (m_chained)
    m_chained->setValue(point);
}

bool CVyXlineBisectTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (m_line)
    worldDraw->geometry().draw(m_line.get());
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}
