/*
 * Keeps a preview circle in step with the cursor. The base setValue calls the subclass's compute,
 * which updates the circle through setCircle, and passes the point it returns to the chained
 * tracker. That point can differ from the cursor, so the chain shows what the circle was built
 * from.
 */
#include "VyElasticCircleTracker.h"

#include "OdGeCircArc3d.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

#include <cmath>

CVyElasticCircleTracker::CVyElasticCircleTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                 const OdGePoint3d& center)
  : CVyEdInputTracker(document), m_center(center), m_chained(chained)
{
}

// A zero m_normal means no plane was chosen, so the working plane decides; once setNormal has
// stored a vector, that one holds.
OdGeVector3d CVyElasticCircleTracker::normal() const
{
  return m_normal.isZeroLength() ? GetWorkingPlane().normal() : m_normal;
}

void CVyElasticCircleTracker::setValue(const OdGePoint3d& value)
{
  const OdGePoint3d handedOn = compute(value);
  if (m_chained)
    m_chained->setValue(handedOn);
}

void CVyElasticCircleTracker::setCircle(const OdGePoint3d& center, double radius)
{
  m_center = center;
  m_radius = radius;
}

bool CVyElasticCircleTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  // The radius is 0 before the first circle and when the cursor sits on a fixed centre; nothing
  // but the chained tracker is drawn then.
  if (m_radius > 0.0)
    worldDraw->geometry().circle(m_center, m_radius, normal());
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}

OdGePoint3d CVyElasticCircleRadiusTracker::compute(const OdGePoint3d& cursor)
{
  setCircle(center(), center().distanceTo(cursor));
  return cursor;
}

OdGePoint3d CVyElasticCircleDiameterTracker::compute(const OdGePoint3d& cursor)
{
  setCircle(center(), 0.5 * center().distanceTo(cursor));
  return cursor;
}

// The origin is a placeholder centre, not shown because the radius is still 0; compute replaces
// both.
CVyElasticCircle2PointTracker::CVyElasticCircle2PointTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                             const OdGePoint3d& first)
  : CVyElasticCircleTracker(chained, document, OdGePoint3d::kOrigin), m_first(first)
{
}

OdGePoint3d CVyElasticCircle2PointTracker::compute(const OdGePoint3d& cursor)
{
  // The second end as seen in the plane of the circle through the first.
  const OdGeVector3d n = normal().normal();
  // The normal must have unit length for this projection. With a Z normal, first point (0, 0, 0)
  // and cursor (6, 8, 5), q is (6, 8, 0), the centre (3, 4, 0) and the radius 5.
  const OdGePoint3d q = cursor - n * (cursor - m_first).dotProduct(n);
  setCircle(m_first + (q - m_first) * 0.5, 0.5 * m_first.distanceTo(q));
  return q;
}

CVyElasticCircle3PointTracker::CVyElasticCircle3PointTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                             const OdGePoint3d& first, const OdGePoint3d& second,
                                                             bool ownPlane)
  : CVyElasticCircleTracker(chained, document, OdGePoint3d::kOrigin), m_first(first), m_second(second),
    m_ownPlane(ownPlane)
{
}

OdGePoint3d CVyElasticCircle3PointTracker::compute(const OdGePoint3d& cursor)
{
  if (cursor.isEqualTo(m_first) || cursor.isEqualTo(m_second))
    return cursor;
  const OdGeVector3d a = m_second - m_first, b = cursor - m_first;
  const OdGeVector3d n = a.crossProduct(b);
  // The cross product grows with the square of the lengths, so the limit does too: for a longest
  // side of 1000 it is 1.0e-4. Short sides keep the fixed limit 1.0e-10.
  const double size = std::max(a.length(), b.length());
  if (n.length() <= 1.0e-10 * std::max(1.0, size * size))
    return cursor;  // on one line: no circle
  OdGeCircArc3d circle(m_first, m_second, cursor);
  setCircle(circle.center(), circle.radius());
  // The line test above ensures n can be normalised. Without m_ownPlane the circle is still drawn
  // with the working plane's normal.
  if (m_ownPlane)
    setNormal(n.normal());
  return cursor;
}
