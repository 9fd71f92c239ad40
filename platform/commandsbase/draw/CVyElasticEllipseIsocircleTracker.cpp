/*
 * Turns the cursor's distance from a fixed centre into an isocircle for the base tracker to draw.
 * SNAPISOPAIR is read once at construction, so a later change of it does not reach this preview.
 */
#include "CVyElasticEllipseIsocircleTracker.h"

#include "CVyDatabase.h"
#include "VyEllipseGeometry.h"

CVyElasticEllipseIsocircleTracker::CVyElasticEllipseIsocircleTracker(CVyEdInputTracker* chained,
                                                                     CVyDocument* document,
                                                                     const OdGePoint3d& center, bool diameter)
  : CVyElasticEllipseTracker(chained, document), m_center(center), m_diameter(diameter)
{
  if (CVyDatabase* database = Database())
    m_isoPlane = database->getSysVarInt(L"SNAPISOPAIR");
}

bool CVyElasticEllipseIsocircleTracker::Compute(const OdGePoint3d& cursor, Shape& shape) const
{
  const double distance = cursor.distanceTo(m_center);
  const double radius = m_diameter ? distance * 0.5 : distance;
  // Written as a negated comparison so that a NaN radius is rejected too. In diameter mode a
  // cursor 10 away from the centre gives radius 5.
  if (!(radius > OdGeContext::gTol.equalVector()))
    return false;
  const VyEllipseGeometry::Axes axes = VyEllipseGeometry::IsocircleAxes(m_isoPlane, XAxis(), YAxis(), radius);
  shape.center = m_center;
  shape.major = axes.major;
  shape.ratio = axes.ratio;
  return true;
}
