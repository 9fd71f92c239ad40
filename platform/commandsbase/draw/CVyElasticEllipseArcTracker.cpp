/*
 * Builds the arc preview from a shape fixed at construction, to which Compute adds the end for the
 * present cursor point. EndAngle is virtual, so derived trackers change how the direction is read
 * and nothing else.
 */
#include "CVyElasticEllipseArcTracker.h"

#include "VyEllipseGeometry.h"

using namespace VyEllipseGeometry;

CVyElasticEllipseArcTracker::CVyElasticEllipseArcTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                         const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                                         double radiusRatio, double startAngle)
  : CVyElasticEllipseTracker(chained, document)
{
  m_shape.center = center;
  m_shape.major = majorAxis;
  m_shape.ratio = radiusRatio;
  m_shape.start = startAngle;
}

bool CVyElasticEllipseArcTracker::Compute(const OdGePoint3d& cursor, Shape& shape) const
{
  const OdGeVector3d toCursor = cursor - m_shape.center;
  // A cursor on the centre has no direction, so no end angle can be formed.
  if (toCursor.isZeroLength() || m_shape.major.isZeroLength())
    return false;
  shape = m_shape;
  shape.end = EndAngle(DirectionAngle(toCursor, XAxis(), YAxis()));
  return true;
}

double CVyElasticEllipseArcTracker::EndAngle(double direction) const
{
  return NormalizeEndAngle(AngleOfDirection(direction, XAxis(), m_shape.major, m_minor, Normal(), false));
}
