/*
 * Builds, evaluates, measures, splits and intersects circular arcs stored as a centre, a unit
 * normal, a unit reference vector, a radius and an angle range. Setting by centre and axes goes
 * through setAxes and setAngles, which establish the perpendicular frame and the ordered range;
 * the three-point set writes the fields itself once its checks have passed. Evaluation derives the
 * second axis as normal x reference, so it depends on that frame. Intersections get candidates for
 * the full circle from OdGeClosedForm and keep those that isOn accepts on both curves.
 */
#include "OdGeCircArc3d.h"

#include "OdError.h"
#include "OdGeClosedForm.h"
#include "OdGeEllipArc3d.h"
#include "OdGeLinearEnt3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGeUtils.h"

#include <algorithm>
#include <cmath>

OdGeCircArc3d::OdGeCircArc3d() : m_normal(OdGeVector3d::kZAxis), m_refVec(OdGeVector3d::kXAxis) {}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
{
  set(center, normal, radius);
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                             double radius, double startAngle, double endAngle)
{
  set(center, normal, refVec, radius, startAngle, endAngle);
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end)
{
  set(start, point, end);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
{
  // The zero vector has no projection into the plane, so setAxes picks the reference with
  // perpVector.
  return set(center, normal, OdGeVector3d::kIdentity, radius, 0.0, Oda2PI);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal,
                                  const OdGeVector3d& refVec, double radius, double startAngle, double endAngle)
{
  m_center = center;
  setAxes(normal, refVec);
  m_radius = radius;
  return setAngles(startAngle, endAngle);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end)
{
  // Which points failed is lost in the exception; callers that need to know use the overload with
  // the error argument.
  OdGe::ErrorCondition error;
  set(start, point, end, error);
  if (error != OdGe::kOk)
  {
    throw OdError(eDegenerateGeometry);
  }
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
                                  OdGe::ErrorCondition& error)
{
  const OdGeTol& tol = OdGeContext::gTol;
  // Coincident pairs are sorted out first, because they also give a zero cross product and would
  // otherwise be reported as collinear.
  if (p1.isEqualTo(p2, tol))
  {
    error = OdGe::kEqualArg1Arg2;
    return *this;
  }
  if (p1.isEqualTo(p3, tol))
  {
    error = OdGe::kEqualArg1Arg3;
    return *this;
  }
  if (p2.isEqualTo(p3, tol))
  {
    error = OdGe::kEqualArg2Arg3;
    return *this;
  }
  const OdGeVector3d a = p2 - p1, b = p3 - p1;
  const OdGeVector3d axb = a.crossProduct(b);
  const double area2 = axb.lengthSqrd();
  // Collinear within the point tolerance: the middle point's distance from the chord.
  if (axb.length() <= tol.equalPoint() * std::max(a.length(), b.length()))
  {
    error = OdGe::kLinearlyDependentArg1Arg2Arg3;
    return *this;
  }
  // Circumcentre: p1 + (|a|^2 (b x axb) + |b|^2 (axb x a)) / (2 |axb|^2).
  const OdGePoint3d c =
      p1 + (axb.crossProduct(a) * b.lengthSqrd() + b.crossProduct(axb) * a.lengthSqrd()) / (2.0 * area2);
  // The direction of a x b makes the three points run counter-clockwise, so the range from 0 to
  // the angle of p3 passes through p2. For (1,0,0), (0,1,0), (-1,0,0) the cross product is
  // (0,0,2), the centre is the origin and the end angle is pi.
  const OdGeVector3d n = axb / std::sqrt(area2);
  m_center = c;
  m_normal = n;
  m_refVec = (p1 - c).normal(OdGeContext::gZeroTol);
  m_radius = p1.distanceTo(c);
  m_startAng = 0.0;
  m_endAng = m_refVec.angleTo(p3 - c, n);
  error = OdGe::kOk;
  return *this;
}

void OdGeCircArc3d::getPlane(OdGePlane& plane) const
{
  plane.set(m_center, m_refVec, yAxis());
}

OdGeCircArc3d& OdGeCircArc3d::setCenter(const OdGePoint3d& center)
{
  m_center = center;
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::setAxes(const OdGeVector3d& normal, const OdGeVector3d& refVec)
{
  const OdGeVector3d n = geUnitVector(normal);
  OdGeVector3d r = refVec.orthoProject(n);
  // The limit grows with references longer than 1 but does not shrink for shorter ones. With a
  // vector tolerance of 1e-10, a reference of length 1000 needs a projection longer than 1e-7.
  if (r.length() <= OdGeContext::gTol.equalVector() * std::max(1.0, refVec.length()))
  {
    r = n.perpVector();
  }
  m_normal = n;
  m_refVec = r.normal(OdGeContext::gZeroTol);
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::setRefVec(const OdGeVector3d& refVec)
{
  return setAxes(m_normal, refVec);
}

OdGeCircArc3d& OdGeCircArc3d::setRadius(double radius)
{
  m_radius = radius;
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::setAngles(double startAngle, double endAngle)
{
  // paramOf, paramAtLength and getGeomExtents need the start not to exceed the end; std::clamp is
  // undefined otherwise.
  geArcRange(startAngle, endAngle, m_startAng, m_endAng);
  return *this;
}

bool OdGeCircArc3d::isFullCircle(double tol) const
{
  // The angle span decides, not the distance of the ends, so a tiny arc whose ends nearly touch is
  // no full circle.
  return std::fabs(m_endAng - m_startAng - Oda2PI) <= tol;
}

// The parameter is not limited to the arc: other angles give points on the rest of the circle.
OdGePoint3d OdGeCircArc3d::evalPoint(double param) const
{
  return m_center + (m_refVec * std::cos(param) + yAxis() * std::sin(param)) * m_radius;
}

OdGePoint3d OdGeCircArc3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
  derivatives.clear();
  const OdGeVector3d y = yAxis();
  const double c = std::cos(param), s = std::sin(param);
  // Entry i - 1 receives the i-th derivative, and numDeriv 0 leaves the array empty. At param 0
  // the first is the y axis times the radius, the second the negated reference times the radius.
  for (int i = 1; i <= numDeriv; ++i)
  {
    // The k-th derivative of (cos, sin) is (cos, sin) turned by k quarter turns.
    const double ck = std::cos(param + i * OdaPI2), sk = std::sin(param + i * OdaPI2);
    derivatives.push_back((m_refVec * ck + y * sk) * m_radius);
  }
  return m_center + (m_refVec * c + y * s) * m_radius;
}

OdGeCurve3d& OdGeCircArc3d::reverseParam()
{
  // Same points, opposite sense: flip the normal and mirror the angles about the reference.
  m_normal = -m_normal;
  // Flipping the normal also flips the y axis, so the point formerly at t is now at -t. The range
  // 0 to pi/2 becomes -pi/2 to 0, which makes the old end the new start.
  const double s = m_startAng, e = m_endAng;
  m_startAng = -e;
  m_endAng = -s;
  return *this;
}

double OdGeCircArc3d::paramOf(const OdGePoint3d& p, const OdGeTol& tol) const
{
  OdGeVector3d v = (p - m_center).orthoProject(m_normal);
  // With a negative radius the vector is turned round so that evalPoint leads back to the point:
  // for radius -2 and reference X, (-2,0,0) gives angle 0.
  if (m_radius < 0.0)
  {
    v = -v;
  }
  // A point on the axis is equally far from the whole circle and has no angle, so the start stands
  // in.
  if (v.isZeroLength(OdGeContext::gZeroTol))
  {
    return m_startAng;
  }
  // The angle of the point, moved into the arc's range; outside the arc, the nearer end.
  double a = m_refVec.angleTo(v, m_normal);
  a = m_startAng + geNormalizeAngle(a - m_startAng);
  if (a <= m_endAng)
  {
    return a;
  }
  // Both gaps are measured along the circle. For a range of 0 to pi/2 and a point at 7pi/4, past
  // is 5pi/4 and before is pi/4, so the start is returned; a tie goes to the end.
  const double past = a - m_endAng;
  const double before = m_startAng + Oda2PI - a;
  return past <= before ? m_endAng : m_startAng;
}

double OdGeCircArc3d::length(double fromParam, double toParam, double tol) const
{
  // Angle times radius is exact, so tol plays no part. The absolute values allow parameters in
  // either order and a negative radius.
  return std::fabs(toParam - fromParam) * std::fabs(m_radius);
}

double OdGeCircArc3d::paramAtLength(double datumParam, double len, bool posParamDir, double tol) const
{
  const double r = std::fabs(m_radius);
  if (!(r > 0.0))
  {
    return datumParam;
  }
  // A length that runs past the arc stops at its end. With radius 2, datum 0 and len pi the result
  // is pi/2, if the arc reaches that far.
  return std::clamp(datumParam + (posParamDir ? len : -len) / r, m_startAng, m_endAng);
}

bool OdGeCircArc3d::isClosed(const OdGeTol& tol) const
{
  return isFullCircle(1.0e-12) || OdGeCurve3d::isClosed(tol);
}

bool OdGeCircArc3d::isPeriodic(double& period) const
{
  // The period is written even when the result is false.
  period = Oda2PI;
  return isFullCircle();
}

void OdGeCircArc3d::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                       OdGePoint3dArray& points, OdGeDoubleArray* params) const
{
  // The chord of a step h deviates by r (1 - cos(h/2)).
  const double r = std::fabs(m_radius);
  const double span = std::fabs(toParam - fromParam);
  int n = 1;
  if (r > 0.0 && span > 0.0)
  {
    // Capping eps at r keeps the step at half a turn or less. For r = 10 and eps = 0.1, h is about
    // 0.283 and a full circle takes 23 steps.
    const double eps = approxEps > 0.0 ? std::min(approxEps, r) : r * 1.0e-3;
    const double h = 2.0 * std::acos(std::max(-1.0, 1.0 - eps / r));
    // The floor on h avoids a division by zero when eps / r is lost in rounding, and the upper
    // limit bounds the number of points.
    n = std::clamp(static_cast<int>(std::ceil(span / std::max(h, 1.0e-6))), 1, 100000);
  }
  for (int i = 0; i <= n; ++i)
  {
    // The last point uses toParam itself, so rounding cannot shift the end.
    const double t = i == n ? toParam : fromParam + (toParam - fromParam) * i / n;
    points.push_back(evalPoint(t));
    if (params)
    {
      params->push_back(t);
    }
  }
}

OdGeExtents3d OdGeCircArc3d::getGeomExtents() const
{
  OdGeExtents3d ext;
  ext.addPoint(startPoint());
  ext.addPoint(endPoint());
  // Each coordinate is extreme where d/dt (r (cos t R_i + sin t Y_i)) = 0: t = atan2(Y_i, R_i) (+pi).
  const OdGeVector3d y = yAxis();
  for (unsigned i = 0; i < 3; ++i)
  {
    // A coordinate axis perpendicular to the plane stays constant along the arc, and the end
    // points already cover it.
    if (m_refVec[i] == 0.0 && y[i] == 0.0)
    {
      continue;
    }
    // On an arc from pi/4 to 3pi/4 in the XY plane with reference X, base for y is pi/2; that adds
    // the top of the circle, which neither end reaches.
    const double base = std::atan2(y[i], m_refVec[i]);
    for (int k = -2; k <= 3; ++k)
    {
      const double t = base + k * OdaPI;
      if (t >= m_startAng && t <= m_endAng)
      {
        ext.addPoint(evalPoint(t));
      }
    }
  }
  return ext;
}

void OdGeCircArc3d::getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const
{
  // The caller owns the pieces. A parameter at or before the start leaves piece1 null and puts the
  // whole arc in piece2; at or past the end it is the other way round.
  piece1 = piece2 = nullptr;
  if (param > m_startAng)
  {
    OdGeCircArc3d* a = new OdGeCircArc3d(*this);
    a->m_endAng = std::min(param, m_endAng);
    piece1 = a;
  }
  if (param < m_endAng)
  {
    OdGeCircArc3d* b = new OdGeCircArc3d(*this);
    b->m_startAng = std::max(param, m_startAng);
    piece2 = b;
  }
}

OdGeEntity3d& OdGeCircArc3d::transformBy(const OdGeMatrix3d& m)
{
  if (!m.isUniScaledOrtho())
  {
    throw OdError(eNotApplicable);
  }
  // Both axes are mapped before any field changes, because yAxis() is computed from the normal and
  // the reference.
  const OdGeVector3d x = m * m_refVec, y = m * yAxis();
  const double scale = x.length();
  m_center = m * m_center;
  // Rebuilding the normal from the mapped axes keeps each point at its angle even under mirroring,
  // so the range stays valid. Mirroring in z leaves X and Y alone, and the normal of an XY arc
  // stays +Z.
  m_normal = x.crossProduct(y).normal(OdGeContext::gZeroTol);
  m_refVec = x / scale;
  m_radius *= scale;
  return *this;
}

OdGeCurve3d* OdGeCircArc3d::project(const OdGePlane& plane, const OdGeVector3d& direction, const OdGeTol& tol) const
{
  OdGeEllipArc3d ellipse(*this);
  return ellipse.project(plane, direction, tol);
}

bool OdGeCircArc3d::intersectWith(const OdGeCircArc3d& arc, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                                  const OdGeTol& tol) const
{
  count = 0;
  OdGePoint3d pts[2];
  const int n = OdGeClosedForm::circleCircle(m_center, m_normal, m_radius, arc.m_center, arc.m_normal,
                                             arc.m_radius, tol.equalPoint(), pts);
  OdGePoint3d* out[2] = {&p1, &p2};
  // Coincident circles give n = -1, so the loop is skipped and the count stays 0. Kept points fill
  // p1 first, even when the first candidate was dropped.
  for (int i = 0; i < n; ++i)
  {
    if (isOn(pts[i], tol) && arc.isOn(pts[i], tol))
    {
      *out[count++] = pts[i];
    }
  }
  return count > 0;
}

bool OdGeCircArc3d::intersectWith(const OdGeLinearEnt3d& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                                  const OdGeTol& tol) const
{
  count = 0;
  OdGePoint3d pts[2];
  OdGeVector3dArray d;
  line.evalPoint(0.0, 1, d);
  // The line is treated as infinite here; line.isOn below cuts the candidates down to its real
  // extent.
  const int n = OdGeClosedForm::lineCircle(line.pointOnLine(), d[0], m_center, m_normal, m_radius,
                                           tol.equalPoint(), pts);
  OdGePoint3d* out[2] = {&p1, &p2};
  for (int i = 0; i < n; ++i)
  {
    if (isOn(pts[i], tol) && line.isOn(pts[i], tol))
    {
      *out[count++] = pts[i];
    }
  }
  return count > 0;
}

bool OdGeCircArc3d::tangent(const OdGePoint3d& p, OdGeVector3d& direction, const OdGeTol& tol) const
{
  double t;
  if (!isOn(p, t, tol))
  {
    return false;
  }
  OdGeVector3dArray d;
  evalPoint(t, 1, d);
  // The unit direction follows increasing angle. It is left untouched when the point is not on the
  // arc.
  direction = d[0].normal(OdGeContext::gZeroTol);
  return true;
}
