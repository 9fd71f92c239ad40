/*
 * Stores an elliptical arc as a centre, two perpendicular unit axes, two radii and a start and end
 * angle, and evaluates, splits, transforms and projects it. Angles are what is stored, but
 * evaluation and the curve's interval use eccentric parameters, so paramFromAngle() and
 * angleFromParam() sit between the two. Both depend on the current radii, so radii must be in
 * place before a parameter is turned into an angle. Affine maps and projections share one route,
 * setFromConjugate(), which rebuilds perpendicular axes from the mapped ones.
 */
#include "OdGeEllipArc3d.h"

#include "OdError.h"
#include "OdGeCircArc3d.h"
#include "OdGeLineSeg3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGeUtils.h"

#include <algorithm>
#include <cmath>

OdGeEllipArc3d::OdGeEllipArc3d() : m_major(OdGeVector3d::kXAxis), m_minor(OdGeVector3d::kYAxis) {}

OdGeEllipArc3d::OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                               const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                               double startAngle, double endAngle)
{
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

OdGeEllipArc3d::OdGeEllipArc3d(const OdGeCircArc3d& arc)
{
  set(arc);
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle)
{
  // Goes first because it throws on bad axes before any member has changed, leaving the arc as it
  // was.
  setAxes(majorAxis, minorAxis);
  m_center = center;
  m_majorRadius = majorRadius;
  m_minorRadius = minorRadius;
  return setAngles(startAngle, endAngle);
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGeCircArc3d& arc)
{
  // Completes a right-handed frame, so the ellipse keeps the normal of the circle.
  const OdGeVector3d y = arc.normal().crossProduct(arc.refVec());
  m_center = arc.center();
  m_major = arc.refVec();
  m_minor = y;
  m_majorRadius = m_minorRadius = std::fabs(arc.radius());
  double s = arc.startAng(), e = arc.endAng();
  // A point at angle a with radius -r is the point at a + pi with radius r. Radius -2 over 0 to
  // pi/2 becomes radius 2 over pi to 3pi/2.
  if (arc.radius() < 0.0)
  {
    s += OdaPI;
    e += OdaPI;
  }
  m_startAng = s;
  m_endAng = e;
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setFromAxisRatio(const OdGePoint3d& center, const OdGeVector3d& normal,
                                                 const OdGeVector3d& majorAxis, double radiusRatio,
                                                 double startAngle, double endAngle)
{
  const double a = majorAxis.length();
  // The negated comparisons also reject NaN. The small slack admits a ratio that rounding has
  // pushed just above 1.
  if (!(radiusRatio > 0.0) || radiusRatio > 1.0 + 1.0e-9 || !(a > 0.0))
  {
    throw OdError(eInvalidInput);
  }
  // Only the direction of the cross product counts, as setAxes() normalises it. A major axis (4,
  // 0, 0), normal Z and ratio 0.5 give radii 4 and 2 with the minor axis along Y. A normal
  // parallel to the major axis ends in eDegenerateGeometry.
  return set(center, majorAxis, normal.crossProduct(majorAxis), a, a * radiusRatio, startAngle, endAngle);
}

double OdGeEllipArc3d::radiusRatio() const
{
  return m_majorRadius != 0.0 ? m_minorRadius / m_majorRadius : 0.0;
}

OdGePoint3d OdGeEllipArc3d::startPoint() const
{
  return evalPoint(paramFromAngle(m_startAng));
}

OdGePoint3d OdGeEllipArc3d::endPoint() const
{
  return evalPoint(paramFromAngle(m_endAng));
}

bool OdGeEllipArc3d::isCircular(const OdGeTol& tol) const
{
  return std::fabs(m_majorRadius - m_minorRadius) <= tol.equalPoint();
}

OdGeEllipArc3d& OdGeEllipArc3d::setCenter(const OdGePoint3d& center)
{
  m_center = center;
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis)
{
  OdGe::ErrorCondition flag;
  const OdGeVector3d x = OdGeVector3d(majorAxis).normalize(OdGeContext::gZeroTol, flag);
  if (flag != OdGe::kOk)
  {
    throw OdError(eDegenerateGeometry);
  }
  // Removes the part of the minor axis that lies along the major one; what remains is zero when
  // the two are parallel.
  OdGeVector3d y = minorAxis - x * minorAxis.dotProduct(x);
  // The limit grows with the length of the minor axis but never drops below equalVector(), so a
  // very short minor axis is refused even when perpendicular.
  if (y.length() <= OdGeContext::gTol.equalVector() * std::max(1.0, minorAxis.length()))
  {
    throw OdError(eDegenerateGeometry);
  }
  m_major = x;
  m_minor = y.normal(OdGeContext::gZeroTol);
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setMajorRadius(double radius)
{
  // The stored angles stay put, so the parameters at the ends of a partial arc can shift with the
  // new radius.
  m_majorRadius = radius;
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setMinorRadius(double radius)
{
  m_minorRadius = radius;
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setAngles(double startAngle, double endAngle)
{
  geArcRange(startAngle, endAngle, m_startAng, m_endAng);
  return *this;
}

bool OdGeEllipArc3d::isFullEllipse(double tol) const
{
  return std::fabs(m_endAng - m_startAng - Oda2PI) <= tol;
}

double OdGeEllipArc3d::paramFromAngle(double angle) const
{
  // Same quadrant as the angle, so whole turns carry over unchanged.
  const double principal = std::atan2(std::sin(angle), std::cos(angle));
  // A whole number of turns, added back because atan2 only covers one. With radii 2 and 1, angle
  // pi/4 gives atan2(2, 1) = 1.107, and pi/4 + 2pi gives 1.107 + 2pi.
  const double turns = angle - principal;
  return turns + std::atan2(m_majorRadius * std::sin(angle), m_minorRadius * std::cos(angle));
}

double OdGeEllipArc3d::angleFromParam(double param) const
{
  const double principal = std::atan2(std::sin(param), std::cos(param));
  const double turns = param - principal;
  return turns + std::atan2(m_minorRadius * std::sin(param), m_majorRadius * std::cos(param));
}

void OdGeEllipArc3d::getInterval(OdGeInterval& interval) const
{
  interval.set(paramFromAngle(m_startAng), paramFromAngle(m_endAng));
}

OdGePoint3d OdGeEllipArc3d::evalPoint(double param) const
{
  return m_center + m_major * (m_majorRadius * std::cos(param)) + m_minor * (m_minorRadius * std::sin(param));
}

OdGePoint3d OdGeEllipArc3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
  derivatives.clear();
  for (int i = 1; i <= numDeriv; ++i)
  {
    // Each derivative of sine and cosine advances the phase by a quarter turn, and the constant
    // centre drops out.
    const double t = param + i * OdaPI2;
    derivatives.push_back(m_major * (m_majorRadius * std::cos(t)) + m_minor * (m_minorRadius * std::sin(t)));
  }
  return evalPoint(param);
}

OdGeCurve3d& OdGeEllipArc3d::reverseParam()
{
  // Mirror the minor axis: the angle a becomes -a.
  m_minor = -m_minor;
  // Negating and swapping keeps the start below the end: 0.5 to 2 becomes -2 to -0.5.
  const double s = m_startAng, e = m_endAng;
  m_startAng = -e;
  m_endAng = -s;
  return *this;
}

double OdGeEllipArc3d::paramOf(const OdGePoint3d& p, const OdGeTol& tol) const
{
  OdGeInterval iv;
  getInterval(iv);
  // The polar angle equals the parameter only when the radii are equal, hence the tight tolerance;
  // other ellipses go to the numeric search.
  if (isCircular(OdGeContext::gZeroTol))
  {
    // A circle: the angle of the point, clamped to the nearer end outside the arc.
    const OdGeVector3d v = p - m_center;
    const double x = v.dotProduct(m_major), y = v.dotProduct(m_minor);
    // The centre is equally far from every point of the circle, so the start is returned.
    if (x == 0.0 && y == 0.0)
    {
      return iv.lowerBound();
    }
    double a = std::atan2(y, x);
    a = iv.lowerBound() + geNormalizeAngle(a - iv.lowerBound());
    if (a <= iv.upperBound())
    {
      return a;
    }
    // Compares the gap past the end with the gap up to the start one turn later. For an arc from 0
    // to pi/2, a point at pi goes to the end and one at 7pi/4 to the start.
    return a - iv.upperBound() <= iv.lowerBound() + Oda2PI - a ? iv.upperBound() : iv.lowerBound();
  }
  return numericParamOf(p, iv.lowerBound(), iv.upperBound(), 64);
}

bool OdGeEllipArc3d::isClosed(const OdGeTol& tol) const
{
  return isFullEllipse(1.0e-12) || OdGeCurve3d::isClosed(tol);
}

bool OdGeEllipArc3d::isPeriodic(double& period) const
{
  // Written even when the arc is not full, so the return value decides whether it applies.
  period = Oda2PI;
  return isFullEllipse();
}

void OdGeEllipArc3d::getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const
{
  piece1 = piece2 = nullptr;
  OdGeInterval iv;
  getInterval(iv);
  const double angle = angleFromParam(param);
  // A parameter at or before the start leaves piece1 null, and one at or past the end leaves
  // piece2 null. The caller owns the pieces.
  if (param > iv.lowerBound())
  {
    OdGeEllipArc3d* a = new OdGeEllipArc3d(*this);
    // Set directly, not through setAngles(), so no whole turns are added; the minimum stops the
    // piece from outgrowing the arc.
    a->m_endAng = std::min(angle, m_endAng);
    piece1 = a;
  }
  if (param < iv.upperBound())
  {
    OdGeEllipArc3d* b = new OdGeEllipArc3d(*this);
    b->m_startAng = std::max(angle, m_startAng);
    piece2 = b;
  }
}

void OdGeEllipArc3d::setFromConjugate(const OdGePoint3d& center, const OdGeVector3d& p, const OdGeVector3d& q,
                                      double t0, double t1)
{
  // c + P cos t + Q sin t = c + A cos(t - s) + B sin(t - s) with A, B perpendicular.
  const double s = 0.5 * std::atan2(2.0 * p.dotProduct(q), p.lengthSqrd() - q.lengthSqrd());
  OdGeVector3d a = p * std::cos(s) + q * std::sin(s);
  OdGeVector3d b = q * std::cos(s) - p * std::sin(s);
  double shift = s;
  // Keeps the major radius the longer one. With u = v + pi/2, A cos u + B sin u equals B cos v - A
  // sin v, hence the negated axis and extra quarter turn.
  if (b.length() > a.length())
  {
    const OdGeVector3d t = a;
    a = b;
    b = -t;
    shift += OdaPI2;
  }
  const double la = a.length(), lb = b.length();
  // Thrown before any member is assigned, so a failed transformBy() leaves the arc unchanged.
  if (!(lb > OdGeContext::gTol.equalPoint() * std::max(1.0, la)))
  {
    throw OdError(eDegenerateGeometry);
  }
  m_center = center;
  m_major = a / la;
  m_minor = b / lb;
  m_majorRadius = la;
  m_minorRadius = lb;
  // angleFromParam() reads the radii, so these lines must follow their assignment.
  m_startAng = angleFromParam(t0 - shift);
  m_endAng = angleFromParam(t1 - shift);
}

OdGeEntity3d& OdGeEllipArc3d::transformBy(const OdGeMatrix3d& m)
{
  OdGeInterval iv;
  getInterval(iv);
  // The mapped axes may no longer be perpendicular but are still conjugate, so the old parameter
  // range remains valid on them.
  setFromConjugate(m * m_center, m * (m_major * m_majorRadius), m * (m_minor * m_minorRadius), iv.lowerBound(),
                   iv.upperBound());
  return *this;
}

OdGeCurve3d* OdGeEllipArc3d::project(const OdGePlane& plane, const OdGeVector3d& direction, const OdGeTol& tol) const
{
  const double len = direction.length();
  // A direction lying in the plane never meets it, so there is no image.
  if (!(len > 0.0) || std::fabs(direction.dotProduct(plane.normal())) <= tol.equalVector() * len)
  {
    return nullptr;
  }
  const OdGeMatrix3d m = OdGeMatrix3d::projection(plane, direction);
  const OdGeVector3d p = m * (m_major * m_majorRadius), q = m * (m_minor * m_minorRadius);
  const OdGePoint3d c = m * m_center;
  OdGeInterval iv;
  getInterval(iv);
  // Parallel images of the axes mean the ellipse has collapsed onto a line.
  if (p.crossProduct(q).length() <= tol.equalPoint() * std::max(1.0, p.length() * q.length()))
  {
    // Seen edge-on: the image is the segment swept by the arc's points.
    OdGeVector3d axis = p.length() >= q.length() ? p : q;
    if (axis.isZeroLength(tol))
    {
      return nullptr;
    }
    axis.normalize();
    OdGePoint3dArray pts;
    appendSamplePoints(iv.lowerBound(), iv.upperBound(), 0.0, pts);
    double lo = 0.0, hi = 0.0;
    bool first = true;
    // The first sample seeds both limits, so a stretch that misses the centre is not widened to 0:
    // distances 3, 5, 4 give 3 to 5.
    for (const OdGePoint3d& pt : pts)
    {
      const double d = (m * pt - c).dotProduct(axis);
      lo = first ? d : std::min(lo, d);
      hi = first ? d : std::max(hi, d);
      first = false;
    }
    return new OdGeLineSeg3d(c + axis * lo, c + axis * hi);
  }
  OdGeEllipArc3d* result = new OdGeEllipArc3d(*this);
  result->setFromConjugate(c, p, q, iv.lowerBound(), iv.upperBound());
  return result;
}
