/*
 * Previews the arc with the cursor's angle taken as a parameter; the base class's Compute calls
 * the EndAngle given here.
 */
#include "CVyElasticEllipseArcParamTracker.h"

#include "VyEllipseGeometry.h"

using namespace VyEllipseGeometry;

CVyElasticEllipseArcParamTracker::CVyElasticEllipseArcParamTracker(CVyEdInputTracker* chained,
                                                                   CVyDocument* document, const OdGePoint3d& center,
                                                                   const OdGeVector3d& majorAxis,
                                                                   const OdGeVector3d& minorAxis, double radiusRatio,
                                                                   double startAngle)
  : CVyElasticEllipseArcTracker(chained, document, center, majorAxis, radiusRatio, startAngle)
{
  // The base constructor takes no minor axis, so it is set here for EndAngle to pass on.
  m_minor = minorAxis;
}

double CVyElasticEllipseArcParamTracker::EndAngle(double direction) const
{
  // The final true is the one argument that differs from the base class's call.
  return NormalizeEndAngle(AngleOfDirection(direction, XAxis(), m_shape.major, m_minor, Normal(), true));
}
