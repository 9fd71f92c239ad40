/*
 * Keeps an ellipse or elliptical arc as a centre, a unit normal, a major axis vector, the ratio of
 * the radii and two angles seen from the centre. The curve maths runs on another measure, the
 * parameter u of centre + major * cos u + minor * sin u; paramAtAngle and angleAtParam convert
 * between the two using the current ratio. The curve methods start from params, which gives a
 * start and an end above it, and work within that range. Lengths, nearest points and extents are
 * handed to a geometry arc built by geCurve. DXF holds parameters, so writing and reading convert
 * as well.
 */
#include "OdDbEllipse.h"

#include <QCoreApplication>
#include "OdDbEntityPieces.h"
#include "OdDbFiler.h"
#include "OdDbSpline.h"
#include "OdDbValueChecks.h"
#include "OdGeEllipArc3d.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGeUtils.h"
#include "OdGiWorldDraw.h"

#include <algorithm>
#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDbEllipse, OdDbCurve, L"ELLIPSE", L"");

namespace
{
const double kTwoPi = 2 * M_PI;
const double kTol = 1e-9;

// The whole turns in an angle, as a multiple of 2 pi: 7.0 less its principal value 0.717 leaves
// 6.283. The conversions add this back because atan2 alone would fold their result into one turn.
double turnsOf(double a) { return a - std::atan2(std::sin(a), std::cos(a)); }

// The smallest ratio of the axes that files can hold.
const double kMinRatio = 1e-6;

// The ratio test is put as a negated "in range" so that a NaN fails it too. The small excess
// allowed over 1 is rounding; callers cut it back to 1 when they store the ratio. The axes must be
// square to each other within 1e-8, measured on unit vectors so that the size of the ellipse does
// not matter.
bool validAxes(const OdGeVector3d& normal, const OdGeVector3d& major, double ratio)
{
  if (normal.isZeroLength() || major.isZeroLength() || !(ratio >= kMinRatio && ratio <= 1.0 + 1e-12))
    return false;
  return std::fabs(normal.normal().dotProduct(major.normal())) < 1e-8;
}
} // namespace

void OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& unitNormal, const OdGeVector3d& majorAxis,
                      double radiusRatio, double startAngle, double endAngle)
{
  odDbCheckFinite(center);
  odDbCheckFinite(unitNormal);
  odDbCheckFinite(majorAxis);
  odDbCheckFinite(radiusRatio);
  odDbCheckFinite(startAngle);
  odDbCheckFinite(endAngle);
  // All the checks come before the first assignment, so a throw leaves the ellipse as it was.
  if (!validAxes(unitNormal, majorAxis, radiusRatio))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_center = center;
  m_normal = unitNormal.normal();
  // Unlike the normal, this vector keeps its length, which is the major radius.
  m_major = majorAxis;
  m_ratio = std::min(1.0, radiusRatio);
  m_startAngle = startAngle;
  m_endAngle = endAngle;
}

void OdDbEllipse::get(OdGePoint3d& center, OdGeVector3d& unitNormal, OdGeVector3d& majorAxis, double& radiusRatio,
                      double& startAngle, double& endAngle) const
{
  assertReadEnabled();
  center = m_center;
  unitNormal = m_normal;
  majorAxis = m_major;
  radiusRatio = m_ratio;
  startAngle = m_startAngle;
  endAngle = m_endAngle;
}

OdGePoint3d OdDbEllipse::center() const { assertReadEnabled(); return m_center; }
void OdDbEllipse::setCenter(const OdGePoint3d& c) { odDbCheckFinite(c); assertWriteEnabled(); m_center = c; }
OdGeVector3d OdDbEllipse::normal() const { assertReadEnabled(); return m_normal; }
OdGeVector3d OdDbEllipse::majorAxis() const { assertReadEnabled(); return m_major; }
// The normal has unit length and is square to the major axis, so the cross product is as long as
// the major axis and a quarter turn counter-clockwise from it; the ratio then shortens it to the
// minor radius.
OdGeVector3d OdDbEllipse::minorAxis() const
{
  assertReadEnabled();
  return m_normal.crossProduct(m_major) * m_ratio;
}
double OdDbEllipse::majorRadius() const { return majorAxis().length(); }
double OdDbEllipse::minorRadius() const { return majorRadius() * radiusRatio(); }
double OdDbEllipse::radiusRatio() const { assertReadEnabled(); return m_ratio; }

// The stored angles stay, so the parameters of the ends change with the ratio: an end at 45
// degrees has parameter 63.43 degrees at ratio 0.5, but 45 degrees at ratio 1.
void OdDbEllipse::setRadiusRatio(double ratio)
{
  if (!(ratio >= kMinRatio && ratio <= 1.0 + 1e-12))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_ratio = std::min(1.0, ratio);
}

double OdDbEllipse::startAngle() const { assertReadEnabled(); return m_startAngle; }
double OdDbEllipse::endAngle() const { assertReadEnabled(); return m_endAngle; }
void OdDbEllipse::setStartAngle(double a) { odDbCheckFinite(a); assertWriteEnabled(); m_startAngle = a; }
void OdDbEllipse::setEndAngle(double a) { odDbCheckFinite(a); assertWriteEnabled(); m_endAngle = a; }
// The conversion uses the ratio of this moment, so set the ratio before setting ends by parameter.
void OdDbEllipse::setStartParam(double u) { odDbCheckFinite(u); setStartAngle(angleAtParam(u)); }
void OdDbEllipse::setEndParam(double u) { odDbCheckFinite(u); setEndAngle(angleAtParam(u)); }

double OdDbEllipse::paramAtAngle(double angle) const
{
  assertReadEnabled();
  return turnsOf(angle) + std::atan2(std::sin(angle), m_ratio * std::cos(angle));
}

// The inverse of paramAtAngle: with ratio 0.5, 63.43 degrees comes back as 45.
double OdDbEllipse::angleAtParam(double u) const
{
  assertReadEnabled();
  return turnsOf(u) + std::atan2(m_ratio * std::sin(u), std::cos(u));
}

// Equal start and end angles count as the whole ellipse, not as an empty arc. Callers that write
// new angles must ask this first, since the answer comes from those angles.
bool OdDbEllipse::isFullEllipse() const
{
  assertReadEnabled();
  const double sweep = std::fabs(m_endAngle - m_startAngle);
  return std::fabs(sweep - kTwoPi) < 1e-10 || sweep < 1e-12;
}

// Gives the range that the curve methods share. An arc from 270 to 90 degrees gets s = 3 pi / 2
// and e = 5 pi / 2, so e - s is the sweep even when the arc passes angle zero.
void OdDbEllipse::params(double& s, double& e) const
{
  s = paramAtAngle(m_startAngle);
  if (isFullEllipse())
  {
    e = s + kTwoPi;
    return;
  }
  // The end above the start by more than nothing and at most a turn.
  e = geAngleAbove(paramAtAngle(m_endAngle), s + 1e-12);
}

OdGeEllipArc3d OdDbEllipse::geCurve() const
{
  double s, e;
  params(s, e);
  OdGeEllipArc3d arc;
  // The axes go in before the angles, because the arc's own angleFromParam is used to convert s
  // and e.
  arc.setFromAxisRatio(m_center, m_normal, m_major, m_ratio, 0.0, kTwoPi);
  arc.setAngles(arc.angleFromParam(s), arc.angleFromParam(e));
  return arc;
}

OdResult OdDbEllipse::getStartParam(double& t) const
{
  double e;
  params(t, e);
  return eOk;
}

OdResult OdDbEllipse::getEndParam(double& t) const
{
  double s;
  params(s, t);
  return eOk;
}

OdResult OdDbEllipse::getPointAtParam(double u, OdGePoint3d& p) const
{
  double s, e;
  params(s, e);
  // A parameter within the tolerance outside the range is accepted and evaluated as given, not
  // clamped to the end.
  if (u < s - kTol || u > e + kTol)
    return eInvalidInput;
  p = m_center + m_major * std::cos(u) + minorAxis() * std::sin(u);
  return eOk;
}

OdResult OdDbEllipse::getParamAtPoint(const OdGePoint3d& p, double& u) const
{
  double s, e;
  params(s, e);
  const OdGeVector3d v = p - m_center;
  const double a = majorRadius(), b = minorRadius();
  if (std::fabs(v.dotProduct(m_normal)) > 1e-8)
    return eInvalidInput;
  // Dividing by the squared radii turns the offsets into cos u and sin u. With radii 4 and 2, the
  // point at the end of the minor axis gives x = 0 and y = 2 * 2 / 4 = 1, so u is pi / 2. On the
  // ellipse the squares add up to 1, which the next test checks.
  const double x = v.dotProduct(m_major) / (a * a), y = v.dotProduct(minorAxis()) / (b * b);
  if (std::fabs(x * x + y * y - 1.0) > 1e-7)
    return eInvalidInput;
  // The floor lies just under s so that a point at the start, rounded slightly below it, gives s
  // and not s plus a turn, which would fail the end test of an arc.
  u = geAngleAbove(std::atan2(y, x), s - kTol);
  return u <= e + kTol ? eOk : eInvalidInput;
}

OdResult OdDbEllipse::getDistAtParam(double u, double& d) const
{
  double s, e;
  params(s, e);
  if (u < s - kTol || u > e + kTol)
    return eInvalidInput;
  d = u <= s ? 0.0 : geCurve().length(s, std::min(u, e));
  return eOk;
}

OdResult OdDbEllipse::getParamAtDist(double d, double& u) const
{
  double s, e;
  params(s, e);
  const OdGeEllipArc3d arc = geCurve();
  if (d < -kTol || d > arc.length(s, e) + 1e-8)
    return eInvalidInput;
  // Zero and the tiny negative distances let through above give the start itself, without a search
  // along the arc.
  u = d <= 0 ? s : arc.paramAtLength(s, d, true, 1e-12);
  return eOk;
}

// The derivative is by parameter, so its length varies along the curve and is not 1. There is no
// range check, here or in the second derivative.
OdResult OdDbEllipse::getFirstDeriv(double u, OdGeVector3d& v) const
{
  v = -m_major * std::sin(u) + minorAxis() * std::cos(u);
  return eOk;
}

OdResult OdDbEllipse::getSecondDeriv(double u, OdGeVector3d& v) const
{
  v = -m_major * std::cos(u) - minorAxis() * std::sin(u);
  return eOk;
}

OdResult OdDbEllipse::getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool extend) const
{
  OdGeEllipArc3d arc = geCurve();
  // Opening the arc to a whole turn lets the nearest point lie beyond the ends.
  if (extend)
    arc.setAngles(0.0, kTwoPi);
  // Planar: the nearest point in space is the nearest point of the projection.
  const OdGePoint3d onPlane = given - m_normal * (given - m_center).dotProduct(m_normal);
  closest = arc.closestPointTo(onPlane);
  return eOk;
}

OdResult OdDbEllipse::getArea(double& area) const
{
  double s, e;
  params(s, e);
  const double a = majorRadius(), b = minorRadius();
  if (isFullEllipse())
  {
    area = M_PI * a * b;
    return eOk;
  }
  // The sector from the centre less the triangle the chord cuts off.
  const double sector = 0.5 * a * b * (e - s);
  // Past half a turn the sine is negative, so the triangle is added: with radii 2 and 1 and three
  // quarters of a turn, 4.712 + 1 = 5.712. A quarter turn gives 1.571 - 1 = 0.571.
  const double triangle = 0.5 * a * b * std::sin(e - s);
  area = std::fabs(sector - triangle);
  return eOk;
}

// Cuts the curve at the given parameters, in whatever order they come. A parameter off the curve
// fails the call before anything is added to curves.
OdResult OdDbEllipse::getSplitCurves(const OdGeDoubleArray& params_, OdRxObjectPtrArray& curves) const
{
  double s, e;
  params(s, e);
  const bool closed = isFullEllipse();
  std::vector<double> cuts;
  for (double u : params_)
  {
    if (u < s - kTol || u > e + kTol)
      return eInvalidInput;
    u = std::min(e, std::max(s, u));
    // On a closed ellipse the start and the end are one point, so a cut at the end is moved to the
    // start, where the duplicate removal below can merge the two.
    if (closed && u >= e - kTol)
      u = s;
    cuts.push_back(u);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return std::fabs(a - b) < kTol; }),
             cuts.end());
  std::vector<std::pair<double, double>> ranges;
  // Cuts at the ends of an open arc are passed over, as they would make empty pieces. No inner cut
  // gives one piece, the whole arc.
  if (!closed)
  {
    double from = s;
    for (double u : cuts)
      if (u > s + kTol && u < e - kTol)
      {
        ranges.push_back({from, u});
        from = u;
      }
    ranges.push_back({from, e});
  }
  else
  {
    if (cuts.empty())
      cuts.push_back(s);
    // The last piece of a closed ellipse runs over the seam to the first cut: cuts at 1 and 4 give
    // 1 to 4 and 4 to 1 + 2 pi. A single cut gives one whole turn starting there.
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
      ranges.push_back({cuts[i], cuts[i + 1]});
    ranges.push_back({cuts.back(), cuts.front() + kTwoPi});
  }
  for (const auto& r : ranges)
  {
    OdDbEllipsePtr piece = OdDbEllipsePtr(clone());
    piece->m_startAngle = angleAtParam(r.first);
    piece->m_endAngle = angleAtParam(r.second);
    if (closed && ranges.size() == 1)
      piece->m_endAngle = piece->m_startAngle + kTwoPi; // the whole turn, from the cut
    curves.push_back(OdRxObjectPtr(piece.get()));
  }
  return eOk;
}

// Lengthens the arc at whichever end u lies beyond; a parameter within the arc is refused. The new
// sweep must stay below a whole turn: with s = 0 and e = pi / 2, u = pi moves the end, while u = 2
// pi is refused.
OdResult OdDbEllipse::extend(double u)
{
  assertWriteEnabled();
  if (isFullEllipse())
    return eNotApplicable;
  double s, e;
  params(s, e);
  if (u < s)
  {
    if (e - u >= kTwoPi)
      return eInvalidInput;
    m_startAngle = angleAtParam(u);
  }
  else if (u > e)
  {
    if (u - s >= kTwoPi)
      return eInvalidInput;
    m_endAngle = angleAtParam(u);
  }
  else
    return eInvalidInput;
  return eOk;
}

OdResult OdDbEllipse::extend(bool extendStart, const OdGePoint3d& toPoint)
{
  assertWriteEnabled();
  if (isFullEllipse())
    return eNotApplicable;
  // getParamAtPoint refuses points beyond the ends of the arc, so the point is looked up on a copy
  // opened to the whole ellipse.
  OdDbEllipsePtr full = OdDbEllipsePtr(clone());
  full->m_startAngle = 0;
  full->m_endAngle = kTwoPi;
  double u;
  if (full->getParamAtPoint(toPoint, u) != eOk)
    return eInvalidInput;
  if (extendStart)
    m_startAngle = angleAtParam(u);
  else
    m_endAngle = angleAtParam(u);
  return eOk;
}

OdResult OdDbEllipse::reverseCurve()
{
  assertWriteEnabled();
  // About the opposite normal the minor axis turns round, so u becomes -u.
  double s, e;
  params(s, e);
  m_normal = -m_normal;
  // Asked before the angles are overwritten, since it reads them. An arc from 0 to pi / 2 becomes
  // -pi / 2 to 0 about the turned normal: the same points, run from the old end to the old start.
  const bool full = isFullEllipse();
  m_startAngle = angleAtParam(-e);
  m_endAngle = full ? m_startAngle + kTwoPi : angleAtParam(-s);
  return eOk;
}

OdResult OdDbEllipse::getSpline(OdDbSplinePtr& spline) const
{
  assertReadEnabled();
  double s, e;
  params(s, e);
  // 32 steps to a whole turn and at least 2, so a quarter turn gets 8 steps and 9 points. The
  // small subtraction keeps rounding in a whole turn from giving a 33rd step.
  const int steps = std::max(2, int(std::ceil(32.0 * (e - s) / kTwoPi - 1e-9)));
  OdGePoint3dArray points;
  for (int i = 0; i <= steps; ++i)
  {
    OdGePoint3d p;
    // The last step takes e itself, so that the fit ends exactly at the end parameter.
    getPointAtParam(i == steps ? e : s + (e - s) * i / steps, p);
    points.push_back(p);
  }
  // Sine and cosine a turn apart can differ in the last digits; copying the first point closes the
  // ring exactly.
  if (isFullEllipse())
    points.back() = points.front();
  OdDbSplinePtr made = OdDbSpline::createObject();
  try
  {
    made->setFitData(points, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  }
  catch (const OdError& error)
  {
    return error.code();
  }
  made->setPropertiesFrom(this);
  spline = made;
  return eOk;
}

// The range and the end points are taken from the old shape first. The members change after the
// degenerate cases have returned, so a failed transform leaves the ellipse as it was.
OdResult OdDbEllipse::subTransformBy(const OdGeMatrix3d& x)
{
  const bool full = isFullEllipse();
  double s, e;
  params(s, e);
  // The images of two conjugate points give the new ellipse; the geometry library finds its
  // axes for any affine map.
  OdGeEllipArc3d arc;
  arc.setFromAxisRatio(m_center, m_normal, m_major, m_ratio, 0.0, kTwoPi);
  const OdGePoint3d ps = arc.evalPoint(s), pe = arc.evalPoint(e);
  try
  {
    arc.transformBy(x);
  }
  catch (const OdError&)
  {
    return eDegenerateGeometry;
  }
  OdGeVector3d n = m_normal;
  n.transformBy(x);
  // The image runs counter-clockwise about the new normal unless exactly one of the mirroring
  // and the turn of the normal reverses it.
  const bool flipped = (n.dotProduct(arc.normal()) < 0) != (x.det() < 0);
  if (n.isZeroLength() || arc.majorRadius() <= 0 || arc.minorRadius() <= 0)
    return eDegenerateGeometry;
  // Keep the arc's own normal so that it still runs counter-clockwise about it.
  m_center = arc.center();
  m_normal = arc.normal().normal();
  m_major = arc.majorAxis() * arc.majorRadius();
  m_ratio = std::min(1.0, arc.minorRadius() / arc.majorRadius());
  // A whole ellipse does not keep its old start point: it begins again at the end of the new major
  // axis.
  if (full)
  {
    m_startAngle = 0;
    m_endAngle = kTwoPi;
    return eOk;
  }
  OdGePoint3d a = x * ps, b = x * pe;
  if (flipped)
    std::swap(a, b);
  // Opened to a whole turn for the moment, so that getParamAtPoint finds the moved ends wherever
  // they lie on the new ellipse. It measures against the new centre, axes and ratio, which must be
  // in place by now.
  m_startAngle = m_endAngle = 0;
  m_endAngle = kTwoPi;
  double ua = 0, ub = 0;
  getParamAtPoint(a, ua);
  getParamAtPoint(b, ub);
  m_startAngle = angleAtParam(ua);
  m_endAngle = angleAtParam(ub);
  // Ends that coincide would be read as a whole ellipse anyway; the angles are made to say so.
  if (std::fabs(m_endAngle - m_startAngle) < 1e-12)
    m_endAngle += kTwoPi;
  return eOk;
}

OdResult OdDbEllipse::subGetGeomExtents(OdGeExtents3d& ext) const
{
  ext = geCurve().getGeomExtents();
  return eOk;
}

// subMoveGripPointsAt relies on this order: 0 is the centre, odd indices are the major axis, and 1
// and 2 are the positive ends.
OdResult OdDbEllipse::subGetGripPoints(OdGePoint3dArray& points) const
{
  // Centre, then the ends of the axes.
  points.push_back(m_center);
  points.push_back(m_center + m_major);
  points.push_back(m_center + minorAxis());
  points.push_back(m_center - m_major);
  points.push_back(m_center - minorAxis());
  return eOk;
}

// An axis grip changes a radius by its new distance from the centre; the direction of the axes
// stays. A major radius below the minor one, or a minor one above the major, is refused, as the
// ratio may not pass 1. Indices are applied in turn, so a refusal leaves the earlier ones done.
OdResult OdDbEllipse::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  for (int i : indices)
  {
    if (i == 0)
    {
      m_center += offset;
      continue;
    }
    if (i < 1 || i > 4)
      continue;
    OdGePoint3d grip = m_center + (i % 2 ? m_major : minorAxis()) * (i <= 2 ? 1.0 : -1.0) + offset;
    const double r = (grip - m_center).length();
    if (i % 2)
    {
      // A major axis end: the major radius changes, the minor one stays.
      const double minor = minorRadius();
      // With radii 4 and 2, pulling the major end out by 2 gives r = 6 and ratio 2 / 6, which
      // keeps the minor radius at 2. That radius is read first because it depends on both members
      // set below.
      if (r < minor || r <= 0)
        return eInvalidInput;
      m_ratio = minor / r;
      m_major = m_major.normal() * r;
    }
    else
    {
      if (r > majorRadius() || r <= 0)
        return eInvalidInput;
      m_ratio = r / majorRadius();
    }
  }
  return eOk;
}

OdResult OdDbEllipse::subGetStretchPoints(OdGePoint3dArray& points) const
{
  points.push_back(m_center);
  return eOk;
}

OdResult OdDbEllipse::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  if (std::find(indices.begin(), indices.end(), 0) != indices.end())
    m_center += offset;
  return eOk;
}

OdResult OdDbEllipse::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pick,
                                        const OdGePoint3d& last, const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
  double s, e;
  params(s, e);
  const bool full = isFullEllipse();
  // Brings u into the turn that begins at the start: on an arc from 3 pi / 2 to 5 pi / 2, the
  // quadrant at 0 becomes 2 pi and is found on it.
  auto onArc = [&](double u) { return geAngleAbove(u, s - kTol) <= e + kTol; };
  auto pointAt = [&](double u) { return m_center + m_major * std::cos(u) + minorAxis() * std::sin(u); };
  // Parameters where f changes sign, refined by halving.
  auto roots = [&](auto f) {
    const int n = 180;
    for (int k = 0; k < n; ++k)
    {
      double a = s + (e - s) * k / n, b = s + (e - s) * (k + 1) / n;
      double fa = f(a), fb = f(b);
      // An exact zero on a sample is reported by the step that begins there; the product test then
      // skips it in both neighbouring steps, so it is not added twice.
      if (fa == 0.0)
        points.push_back(pointAt(a));
      if (fa * fb >= 0)
        continue;
      for (int it = 0; it < 60; ++it)
      {
        const double m = 0.5 * (a + b), fm = f(m);
        if ((fm < 0) == (fa < 0))
        {
          a = m;
          fa = fm;
        }
        else
          b = m;
      }
      points.push_back(pointAt(0.5 * (a + b)));
    }
  };
  switch (mode)
  {
  case OdDb::kOsModeCen: points.push_back(m_center); break;
  case OdDb::kOsModeQuad:
    for (double u : {0.0, M_PI / 2, M_PI, 3 * M_PI / 2})
      if (onArc(u))
        points.push_back(pointAt(u));
    break;
  case OdDb::kOsModeEnd:
    if (!full)
    {
      points.push_back(pointAt(s));
      points.push_back(pointAt(e));
    }
    break;
  case OdDb::kOsModeMid:
    if (!full)
    {
      // The middle is by length along the curve. Half the parameter range would miss it where the
      // arc bends unevenly.
      double d = 0, u = s;
      getDistAtParam(e, d);
      getParamAtDist(d / 2, u);
      points.push_back(pointAt(u));
    }
    break;
  case OdDb::kOsModeNear: appendClosestPoint(pick, false, points); break;
  case OdDb::kOsModePerp:
    // Perpendicular where the line from the last point to the curve has no component along the
    // tangent.
    roots([&](double u) {
      OdGeVector3d d;
      getFirstDeriv(u, d);
      return (pointAt(u) - last).dotProduct(d);
    });
    break;
  case OdDb::kOsModeTan:
    // Tangent where that line is parallel to the derivative, so their cross product has no
    // component along the normal.
    roots([&](double u) {
      OdGeVector3d d;
      getFirstDeriv(u, d);
      return (pointAt(u) - last).crossProduct(d).dotProduct(m_normal);
    });
    break;
  default: break;
  }
  return eOk;
}

OdResult OdDbEllipse::subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                                       OdGsMarker, OdGsMarker) const
{
  return odDbIntersectByPieces(this, other, type, points);
}

OdResult OdDbEllipse::subGetPlane(OdGePlane& plane, bool& planar) const
{
  planar = true;
  plane = OdGePlane(m_center, m_normal);
  return eOk;
}

bool OdDbEllipse::subWorldDraw(OdGiWorldDraw* wd) const
{
  double s, e;
  params(s, e);
  wd->geometry().ellipArc(m_center, m_major, minorAxis(), s, e);
  return true;
}

// Codes 41 and 42 take parameters, not the stored angles: a start of 45 degrees at ratio 0.5 is
// written as 1.107.
void OdDbEllipse::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbCurve::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbEllipse");
  double s, e;
  params(s, e);
  f->wrPoint3d(10, m_center);
  f->wrVector3d(11, m_major);
  f->wrNormal(210, m_normal);
  f->wrDouble(40, m_ratio);
  f->wrDouble(41, s);
  f->wrDouble(42, e);
}

OdResult OdDbEllipse::dxfInFields(OdDbDxfFiler* f)
{
  OdDbCurve::dxfInFields(f);
  // An entity of a file that gave none of its own fields is left out, not made up.
  if (!f->atClassFields(L"AcDbEllipse"))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  OdGePoint3d center;
  OdGeVector3d major, normal = OdGeVector3d::kZAxis;
  double ratio = 1, s = 0, e = kTwoPi;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 10: center = f->rdPoint3d(); break;
    case 11: major = f->rdVector3d(); break;
    case 210: normal = f->rdVector3d(); break;
    case 40: ratio = f->rdDouble(); break;
    case 41: s = f->rdDouble(); break;
    case 42: e = f->rdDouble(); break;
    default: break;
    }
  }
  // A minor axis longer than the major one (some writers round the ratio up past 1) is the
  // same ellipse with its axes swapped and its parameters a quarter turn back.
  if (ratio > 1.0 + 1e-12 && std::isfinite(ratio) && !normal.isZeroLength() && !major.isZeroLength())
  {
    // With major (1,0,0), normal Z and ratio 2, the new major axis is (0,2,0) and the ratio 0.5.
    // The new minor axis then points along -X, so the old parameter 0 is now -pi / 2, hence the
    // quarter turn taken off both ends.
    const OdGeVector3d minor = normal.normal().crossProduct(major) * ratio;
    major = minor;
    ratio = 1.0 / ratio;
    s -= kTwoPi / 4;
    e -= kTwoPi / 4;
    f->repaired(OdString(QCoreApplication::translate("OdDbEllipse", "its minor axis was longer than its major axis; "
                                                                    "the axes were swapped")));
  }
  // Zero axes or a ratio outside (0, 1] make no ellipse.
  if (!validAxes(normal, major, ratio))
    return eBadDxfFile;
  m_center = center;
  m_normal = normal.normal();
  m_major = major;
  // Must be set before the angles below, because angleAtParam reads it.
  m_ratio = std::min(1.0, ratio);
  // Tested on the values as read, since bringing them within a turn can fold a whole turn down to
  // nothing.
  const bool full = std::fabs(std::fabs(e - s) - kTwoPi) < 1e-9;
  // Parameters many turns out are the same ones brought within a turn.
  s = geAngleAbove(s, 0.0);
  e = geAngleAbove(e, s);
  m_startAngle = angleAtParam(s);
  m_endAngle = full ? m_startAngle + kTwoPi : angleAtParam(e);
  return eOk;
}
