#include "OdDbBulgeSegment.h"

#include "OdGeUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const double kTwoPi = 2 * M_PI;

double angleOf(const OdGeVector2d& v) { return std::atan2(v.y, v.x); }
}

bool OdDbBulgeSegment::isArc() const { return std::fabs(bulge) > 1e-12 && !isCoincident(); }

double OdDbBulgeSegment::sweep() const { return 4.0 * std::atan(bulge); }

double OdDbBulgeSegment::radius() const
{
  const double chord = start.distanceTo(end);
  return chord * (1 + bulge * bulge) / (4 * std::fabs(bulge));
}

OdGePoint2d OdDbBulgeSegment::center() const
{
  // From the chord's midpoint along its left normal by the signed distance to the centre.
  const OdGeVector2d c = end - start;
  const OdGeVector2d left(-c.y, c.x);
  const double h = (1 - bulge * bulge) / (4 * bulge);
  return start + c * 0.5 + left * h;
}

double OdDbBulgeSegment::length() const
{
  if (!isArc())
    return start.distanceTo(end);
  return std::fabs(sweep()) * radius();
}

OdGePoint2d OdDbBulgeSegment::pointAt(double s) const
{
  if (!isArc())
    return start + (end - start) * s;
  const OdGePoint2d c = center();
  const double a = angleOf(start - c) + sweep() * s, r = radius();
  return OdGePoint2d(c.x + r * std::cos(a), c.y + r * std::sin(a));
}

OdGeVector2d OdDbBulgeSegment::derivAt(double s) const
{
  if (!isArc())
    return end - start;
  const OdGePoint2d c = center();
  const double th = sweep(), a = angleOf(start - c) + th * s, r = radius();
  return OdGeVector2d(-std::sin(a), std::cos(a)) * (r * th);
}

OdGeVector2d OdDbBulgeSegment::secondDerivAt(double s) const
{
  if (!isArc())
    return OdGeVector2d();
  const OdGePoint2d c = center();
  const double th = sweep();
  return (c - pointAt(s)) * (th * th);
}

double OdDbBulgeSegment::closestParam(const OdGePoint2d& p, bool extend) const
{
  if (!isArc())
  {
    const OdGeVector2d d = end - start;
    const double l2 = d.x * d.x + d.y * d.y;
    if (l2 == 0.0)
      return 0.0;
    const double s = ((p - start).x * d.x + (p - start).y * d.y) / l2;
    return extend ? s : std::min(1.0, std::max(0.0, s));
  }
  const OdGePoint2d c = center();
  const double th = sweep();
  const OdGeVector2d v = p - c;
  if (v.x == 0.0 && v.y == 0.0)
    return 0.0;
  // Angle from the start in the direction of travel, in [0, 2pi).
  double rel = angleOf(v) - angleOf(start - c);
  if (th < 0)
    rel = -rel;
  rel = std::fmod(rel, kTwoPi);
  if (rel < 0)
    rel += kTwoPi;
  const double span = std::fabs(th);
  if (rel <= span)
    return rel / span;
  if (extend)
  {
    // Beyond the end or before the start, whichever is nearer along the circle.
    const double after = rel - span, before = kTwoPi - rel;
    return after <= before ? rel / span : -before / span;
  }
  // Outside the arc: the nearer end.
  return pointAt(0).distanceTo(p) <= pointAt(1).distanceTo(p) ? 0.0 : 1.0;
}

OdDbBulgeSegment OdDbBulgeSegment::piece(double s0, double s1) const
{
  OdDbBulgeSegment r(pointAt(s0), pointAt(s1), 0.0);
  if (isArc())
    r.bulge = std::tan(sweep() * (s1 - s0) / 4.0);
  return r;
}

double OdDbBulgeSegment::arcArea() const
{
  if (!isArc())
    return 0.0;
  const double th = sweep(), r = radius();
  return 0.5 * r * r * (th - std::sin(th));
}

bool OdDbBulgeSegment::bulgeThrough(const OdGePoint2d& a, const OdGePoint2d& m, const OdGePoint2d& b, double& bulge)
{
  // The included angle is twice the angle between the chord and the tangent; the inscribed
  // angle at m gives it: theta = 2 * (pi - angle amb), signed by the side of m.
  const OdGeVector2d u = a - m, v = b - m;
  const double cross = u.x * v.y - u.y * v.x, dot = u.x * v.x + u.y * v.y;
  if (std::fabs(cross) < 1e-14 || a.distanceTo(b) < 1e-12)
    return false;
  const double inscribed = std::atan2(std::fabs(cross), dot);
  const double th = 2 * (M_PI - inscribed);
  // m to the right of a->b means a counter-clockwise arc.
  const OdGeVector2d c = b - a, w = m - a;
  const bool ccw = c.x * w.y - c.y * w.x < 0;
  bulge = std::tan(th / 4) * (ccw ? 1 : -1);
  return true;
}

// Where two offset segments meet: the intersection of their supports nearest `near`.
bool OdDbBulgeSegment::meetNear(const OdDbBulgeSegment& a, const OdDbBulgeSegment& b, const OdGePoint2d& near, OdGePoint2d& out)
{
  std::vector<OdGePoint2d> cand;
  auto lineLine = [&](const OdGePoint2d& p, const OdGeVector2d& d, const OdGePoint2d& q, const OdGeVector2d& e) {
    const double den = d.x * e.y - d.y * e.x;
    if (std::fabs(den) < 1e-14 * (d.length() * e.length() + 1e-300))
      return;
    const OdGeVector2d w = q - p;
    const double s = (w.x * e.y - w.y * e.x) / den;
    cand.push_back(p + d * s);
  };
  auto lineCircle = [&](const OdGePoint2d& p, const OdGeVector2d& d, const OdGePoint2d& c, double r) {
    const OdGeVector2d f = p - c;
    const double A = d.x * d.x + d.y * d.y, B = 2 * (f.x * d.x + f.y * d.y), C = f.x * f.x + f.y * f.y - r * r;
    const double disc = B * B - 4 * A * C;
    if (disc < 0 || A == 0)
      return;
    for (double sgn : {-1.0, 1.0})
      cand.push_back(p + d * ((-B + sgn * std::sqrt(disc)) / (2 * A)));
  };
  auto circleCircle = [&](const OdGePoint2d& c1, double r1, const OdGePoint2d& c2, double r2) {
    const OdGeVector2d d = c2 - c1;
    const double dist = d.length();
    if (dist < 1e-14 || dist > r1 + r2 + 1e-12 || dist < std::fabs(r1 - r2) - 1e-12)
      return;
    const double x = (dist * dist + r1 * r1 - r2 * r2) / (2 * dist);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - x * x));
    const OdGeVector2d u = d / dist, v(-u.y, u.x);
    cand.push_back(c1 + u * x + v * h);
    cand.push_back(c1 + u * x - v * h);
  };
  if (!a.isArc() && !b.isArc())
    lineLine(a.start, a.end - a.start, b.start, b.end - b.start);
  else if (!a.isArc())
    lineCircle(a.start, a.end - a.start, b.center(), b.radius());
  else if (!b.isArc())
    lineCircle(b.start, b.end - b.start, a.center(), a.radius());
  else
    circleCircle(a.center(), a.radius(), b.center(), b.radius());
  if (cand.empty())
    return false;
  out = cand.front();
  for (const OdGePoint2d& p : cand)
    if (p.distanceTo(near) < out.distanceTo(near))
      out = p;
  return true;
}

// The bulge of an arc of centre c from a to b turning the way `sign` says.
double OdDbBulgeSegment::bulgeAbout(const OdGePoint2d& c, const OdGePoint2d& a, const OdGePoint2d& b, double sign)
{
  double th = angleOf(b - c) - angleOf(a - c);
  // A sweep of (0, 2pi] counter-clockwise, of [-2pi, 0) clockwise.
  if (sign > 0 && th <= 0)
  {
    th = geAngleAbove(th, 0.0);
    if (th == 0.0)
      th = 2 * M_PI;
  }
  else if (sign <= 0 && th >= 0)
    th = geAngleAbove(th, -2 * M_PI);
  return std::tan(th / 4);
}
