/*
 * Previews a fixed ellipse: the constructor stores centre, major axis and ratio, and Compute hands
 * back that same shape for whatever cursor point it is given.
 */
#include "CVyElasticEllipseArcNothingTracker.h"

CVyElasticEllipseArcNothingTracker::CVyElasticEllipseArcNothingTracker(CVyEdInputTracker* chained,
                                                                       CVyDocument* document,
                                                                       const OdGePoint3d& center,
                                                                       const OdGeVector3d& majorAxis,
                                                                       double radiusRatio)
  : CVyElasticEllipseTracker(chained, document)
{
  m_shape.center = center;
  m_shape.major = majorAxis;
  m_shape.ratio = radiusRatio;
}

// False for a major axis of zero length, which describes no ellipse.
bool CVyElasticEllipseArcNothingTracker::Compute(const OdGePoint3d&, Shape& shape) const
{
  shape = m_shape;
  return !shape.major.isZeroLength();
}
