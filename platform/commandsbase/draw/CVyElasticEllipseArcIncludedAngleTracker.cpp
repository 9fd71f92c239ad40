/*
 * Replaces only the end-angle step of the arc preview: the cursor direction becomes an angle in
 * the user's base and sense, which is then combined with the start angle stored by the base class
 * to give the end.
 */
#include "CVyElasticEllipseArcIncludedAngleTracker.h"

#include "VyEllipseGeometry.h"

using namespace VyEllipseGeometry;

CVyElasticEllipseArcIncludedAngleTracker::CVyElasticEllipseArcIncludedAngleTracker(
  CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& center, const OdGeVector3d& majorAxis,
  double radiusRatio, double startAngle, bool angleDirection, double angleBase)
  : CVyElasticEllipseArcTracker(chained, document, center, majorAxis, radiusRatio, startAngle),
    m_clockwise(angleDirection), m_angleBase(angleBase)
{
}

double CVyElasticEllipseArcIncludedAngleTracker::EndAngle(double direction) const
{
  return EndFromTotalAngle(m_shape.start, UserAngleOfDirection(direction, m_angleBase, m_clockwise));
}
