/*
 * Presents a circular arc in the plane by holding a 3D arc, m_arc, at z = 0 and passing the work
 * on to it. Points and vectors get a zero z on the way in and go through convert2d on the way out.
 * The sense of travel lies in the normal: plus Z for counter-clockwise, minus Z for clockwise. The
 * bulge form of set and setToComplement work out their own values first.
 */
#include "OdGeCircArc2d.h"

#include "OdError.h"
#include "OdGeLinearEnt2d.h"
#include "OdGeLinearEnt3d.h"

#include <cmath>

namespace
{
OdGePoint3d lift(const OdGePoint2d& p)
{
  return {p.x, p.y, 0.0};
}
}

OdGeCircArc2d::OdGeCircArc2d() = default;

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                             const OdGeVector2d& refVec, bool isClockWise)
{
  set(center, radius, startAngle, endAngle, refVec, isClockWise);
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end)
{
  set(start, point, end);
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                                  const OdGeVector2d& refVec, bool isClockWise)
{
  // With the normal turned over, the angles grow clockwise from refVec, so a clockwise arc still
  // has a rising range of angles.
  m_arc.set(lift(center), isClockWise ? -OdGeVector3d::kZAxis : OdGeVector3d::kZAxis,
            OdGeVector3d(refVec.x, refVec.y, 0.0), radius, startAngle, endAngle);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end)
{
  m_arc.set(lift(start), lift(point), lift(end));
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end,
                                  OdGe::ErrorCondition& error)
{
  m_arc.set(lift(start), lift(point), lift(end), error);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& start, const OdGePoint2d& end, double bulge, bool bulgeFlag)
{
  const OdGeVector2d chordVec = end - start;
  const double chord = chordVec.length();
  // Written as a negated comparison so that a NaN chord is refused too.
  if (!(chord > OdGeContext::gTol.equalPoint()) || !std::isfinite(bulge))
  {
    throw OdError(eDegenerateGeometry);
  }
  // With the flag set, bulge is the height of the arc over the middle of its chord: height 5 on
  // chord 10 gives b = 1, a half circle.
  const double b = bulgeFlag ? 2.0 * bulge / chord : bulge;
  // A zero bulge is a straight segment; it has no centre, and the formulas below would divide by
  // zero.
  if (b == 0.0)
  {
    throw OdError(eDegenerateGeometry);
  }
  // Included angle 4 atan(b); the centre lies off the chord's middle by (c/2)(1 - b^2)/(2b)
  // along the chord turned a quarter counter-clockwise.
  const OdGeVector2d u = chordVec / chord;
  const OdGeVector2d n(-u.y, u.x);
  // From (0,0) to (10,0) with b = 0.5 the offset is 5 * 0.75 / 1 = 3.75, so the centre is (5,
  // 3.75), the radius 10 * 1.25 / 2 = 6.25 and the sweep about 106 degrees. A negative b, or one
  // above 1, changes the sign of the offset and puts the centre on the other side of the chord;
  // both together cancel out.
  const OdGePoint2d c = start + chordVec * 0.5 + n * (chord / 2.0 * (1.0 - b * b) / (2.0 * b));
  const double r = chord * (1.0 + b * b) / (4.0 * std::fabs(b));
  const double sweep = 4.0 * std::atan(std::fabs(b));
  const bool cw = b < 0.0;
  // The reference vector points from the centre to the start, so angle 0 is the start point and
  // the end angle equals the sweep.
  m_arc.set(lift(c), cw ? -OdGeVector3d::kZAxis : OdGeVector3d::kZAxis, lift(start) - lift(c), r, 0.0, sweep);
  return *this;
}

OdGePoint2d OdGeCircArc2d::center() const
{
  return m_arc.center().convert2d();
}

double OdGeCircArc2d::startAng() const
{
  return m_arc.startAng();
}

double OdGeCircArc2d::endAng() const
{
  return m_arc.endAng();
}

OdGeVector2d OdGeCircArc2d::refVec() const
{
  return m_arc.refVec().convert2d();
}

OdGePoint2d OdGeCircArc2d::startPoint() const
{
  return m_arc.startPoint().convert2d();
}

OdGePoint2d OdGeCircArc2d::endPoint() const
{
  return m_arc.endPoint().convert2d();
}

OdGeCircArc2d& OdGeCircArc2d::setCenter(const OdGePoint2d& center)
{
  m_arc.setCenter(lift(center));
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::setRadius(double radius)
{
  m_arc.setRadius(radius);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::setAngles(double startAngle, double endAngle)
{
  m_arc.setAngles(startAngle, endAngle);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::setRefVec(const OdGeVector2d& refVec)
{
  m_arc.setRefVec(OdGeVector3d(refVec.x, refVec.y, 0.0));
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::setToComplement()
{
  // Both angles are read before they are set. An arc from 0 to pi/2 becomes one from pi/2 to 2pi:
  // the rest of the circle, in the same sense.
  const double s = m_arc.startAng(), e = m_arc.endAng();
  m_arc.setAngles(e, s + Oda2PI);
  return *this;
}

bool OdGeCircArc2d::intersectWith(const OdGeCircArc2d& arc, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                                  const OdGeTol& tol) const
{
  OdGePoint3d a, b;
  const bool any = m_arc.intersectWith(arc.m_arc, count, a, b, tol);
  // Both points are written whatever the count, so callers must go by count and not by the points.
  p1 = a.convert2d();
  p2 = b.convert2d();
  return any;
}

bool OdGeCircArc2d::intersectWith(const OdGeLinearEnt2d& line, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                                  const OdGeTol& tol) const
{
  OdGePoint3d a, b;
  // The cast is unchecked and relies on curve3d() of a linear entity being an OdGeLinearEnt3d.
  const bool any =
      m_arc.intersectWith(static_cast<const OdGeLinearEnt3d&>(line.curve3d()), count, a, b, tol);
  p1 = a.convert2d();
  p2 = b.convert2d();
  return any;
}
