/*
 * Holds a fixed first corner and a second one that setValue moves, and draws the axis-aligned
 * rectangle between them. A chained tracker, when there is one, receives the same position and is
 * drawn after the rectangle, so both follow one cursor.
 */
#include "CVyElasticTracker.h"

#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

CVyElasticTracker::CVyElasticTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& first,
                                     OdGePoint3d second, double elevation)
  : CVyEdInputTracker(document), m_chained(chained), m_first(first), m_second(second), m_elevation(elevation)
{
}

void CVyElasticTracker::setValue(const OdGePoint3d& value)
{
  m_second = value;
  if (m_chained)
    m_chained->setValue(value);
}

bool CVyElasticTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  // The rectangle lies at the height of the first corner, raised by the elevation.
  const double z = m_first.z + m_elevation;
  // The fifth point repeats the first to close the loop. The height of the second corner plays no
  // part: with z 2 and elevation 1 the whole rectangle lies at 3.
  const OdGePoint3d corners[5] = {{m_first.x, m_first.y, z},
                                  {m_second.x, m_first.y, z},
                                  {m_second.x, m_second.y, z},
                                  {m_first.x, m_second.y, z},
                                  {m_first.x, m_first.y, z}};
  if (!m_first.isEqualTo(m_second))
    worldDraw->geometry().polyline(5, corners);
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}
