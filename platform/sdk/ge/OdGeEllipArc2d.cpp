/*
 * Gives a planar elliptical arc its behaviour by forwarding to the 3D elliptical arc it holds.
 * Points and vectors are lifted to 3D on the way in, the axes with z = 0, and flattened back to 2D
 * on the way out. Axis checks, angle ranges and errors therefore come from the 3D arc.
 */
#include "OdGeEllipArc2d.h"

#include "OdGeCircArc2d.h"

OdGeEllipArc2d::OdGeEllipArc2d() = default;

OdGeEllipArc2d::OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis,
                               const OdGeVector2d& minorAxis, double majorRadius, double minorRadius,
                               double startAngle, double endAngle)
{
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

// The cast is unchecked, so it relies on curve3d() of a 2D circular arc returning an
// OdGeCircArc3d.
OdGeEllipArc2d::OdGeEllipArc2d(const OdGeCircArc2d& arc)
    : m_ellipse(static_cast<const OdGeCircArc3d&>(arc.curve3d()))
{
}

OdGeEllipArc2d& OdGeEllipArc2d::set(const OdGePoint2d& center, const OdGeVector2d& majorAxis,
                                    const OdGeVector2d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle)
{
  // A skewed minor axis is straightened by the 3D arc: (1, 0) with (1, 1) is kept as (1, 0) and
  // (0, 1).
  m_ellipse.set(center.convert3d(), OdGeVector3d(majorAxis.x, majorAxis.y, 0.0),
                OdGeVector3d(minorAxis.x, minorAxis.y, 0.0), majorRadius, minorRadius, startAngle, endAngle);
  return *this;
}

OdGePoint2d OdGeEllipArc2d::center() const
{
  return m_ellipse.center().convert2d();
}

OdGeVector2d OdGeEllipArc2d::majorAxis() const
{
  return m_ellipse.majorAxis().convert2d();
}

OdGeVector2d OdGeEllipArc2d::minorAxis() const
{
  return m_ellipse.minorAxis().convert2d();
}

OdGePoint2d OdGeEllipArc2d::startPoint() const
{
  return m_ellipse.startPoint().convert2d();
}

OdGePoint2d OdGeEllipArc2d::endPoint() const
{
  return m_ellipse.endPoint().convert2d();
}

OdGeEllipArc2d& OdGeEllipArc2d::setAngles(double startAngle, double endAngle)
{
  m_ellipse.setAngles(startAngle, endAngle);
  return *this;
}
