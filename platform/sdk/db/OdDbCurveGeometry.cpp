/*
 * Reduces lines, rays, circles and arcs to one plain form and intersects those forms in pairs.
 * OdDbCurveGeometry::of fills the form from an entity, intersect picks the routine for the pair,
 * and that routine finds points on the unbounded line or full circle first. contains then drops
 * the points outside the actual piece, and odDbAddUniquePoint drops repeats. Extending a curve
 * therefore only widens its range and leaves the solving as it is.
 */
#include "OdDbCurveGeometry.h"
#include "OdDbArc.h"
#include "OdDbLine.h"
#include "OdDbRay.h"
#include "OdGeUtils.h"

#include <cmath>
#include <limits>

namespace
{
const double kInf = std::numeric_limits<double>::infinity();
const double kTol = 1e-9;


void lineLine(const OdDbCurveGeometry& a, const OdDbCurveGeometry& b, OdGePoint3dArray& out)
{
  const OdGeVector3d w = a.origin - b.origin;
  const double aa = a.dir.dotProduct(a.dir), bb = a.dir.dotProduct(b.dir), cc = b.dir.dotProduct(b.dir);
  const double d = a.dir.dotProduct(w), e = b.dir.dotProduct(w);
  // Zero when the directions are parallel, which would divide by zero below; overlapping lines
  // thus give no point.
  const double den = aa * cc - bb * bb;
  if (std::fabs(den) < 1e-14)
    return; // parallel
  const double s = (bb * e - cc * d) / den, t = (aa * e - bb * d) / den;
  // In space two lines can pass without meeting, so the nearest point of each is found and the two
  // must agree.
  const OdGePoint3d pa = a.origin + a.dir * s, pb = b.origin + b.dir * t;
  if (pa.distanceTo(pb) > 1e-8)
    return; // skew
  if (a.contains(pa, kTol) && b.contains(pa, kTol))
    odDbAddUniquePoint(out, pa);
}

void lineCircle(const OdDbCurveGeometry& l, const OdDbCurveGeometry& c, OdGePoint3dArray& out)
{
  const double dn = l.dir.dotProduct(c.normal);
  if (std::fabs(dn) > 1e-12)
  {
    // Crosses the circle's plane once.
    const double s = (c.center - l.origin).dotProduct(c.normal) / dn;
    const OdGePoint3d p = l.origin + l.dir * s;
    if (std::fabs(p.distanceTo(c.center) - c.radius) < 1e-8 && l.contains(p, kTol) && c.contains(p, kTol))
      odDbAddUniquePoint(out, p);
    return;
  }
  if (std::fabs((l.origin - c.center).dotProduct(c.normal)) > 1e-8)
    return;
  const OdGeVector3d f = l.origin - c.center;
  // With a unit direction the distances s along the line solve s*s + 2*b*s + cc = 0, hence the
  // roots -b - disc and -b + disc.
  const double b = f.dotProduct(l.dir), cc = f.dotProduct(f) - c.radius * c.radius;
  double disc = b * b - cc;
  if (disc < -1e-12 * std::max(1.0, c.radius * c.radius))
    return;
  // Rounding can make a tangent's discriminant slightly negative; it counts as 0, and the two
  // equal roots end as one point.
  disc = std::sqrt(std::max(0.0, disc));
  for (double s : {-b - disc, -b + disc})
  {
    const OdGePoint3d p = l.origin + l.dir * s;
    if (l.contains(p, kTol) && c.contains(p, kTol))
      odDbAddUniquePoint(out, p);
  }
}

void circleCircle(const OdDbCurveGeometry& a, const OdDbCurveGeometry& b, OdGePoint3dArray& out)
{
  if (!a.normal.isParallelTo(b.normal) || std::fabs((b.center - a.center).dotProduct(a.normal)) > 1e-8)
    return; // only coplanar circles here
  const OdGeVector3d d = b.center - a.center;
  const double dist = d.length();
  // Concentric circles, circles too far apart and one circle inside the other have no crossing;
  // equal circles give none either.
  if (dist < 1e-12 || dist > a.radius + b.radius + 1e-9 || dist < std::fabs(a.radius - b.radius) - 1e-9)
    return;
  // x runs from a's centre towards b's and h to either side: radii 5 and 5 at distance 8 give x =
  // 4 and h = 3.
  const double x = (dist * dist + a.radius * a.radius - b.radius * b.radius) / (2 * dist);
  const double h = std::sqrt(std::max(0.0, a.radius * a.radius - x * x));
  const OdGeVector3d u = d / dist, v = a.normal.crossProduct(u);
  for (double sgn : {1.0, -1.0})
  {
    const OdGePoint3d p = a.center + u * x + v * (sgn * h);
    if (a.contains(p, kTol) && b.contains(p, kTol))
      odDbAddUniquePoint(out, p);
  }
}
} // namespace

OdGeVector3d odDbOcsXAxis(const OdGeVector3d& normal)
{
  return normal.perpVector().normal();
}

bool OdDbCurveGeometry::of(const OdDbEntity* e, bool extend, OdDbCurveGeometry& g)
{
  g = OdDbCurveGeometry();
  if (const OdDbLine* l = dynamic_cast<const OdDbLine*>(e))
  {
    const OdGeVector3d d = l->endPoint() - l->startPoint();
    // A line without length has no direction to normalize, so it is refused like an unsupported
    // entity.
    if (d.isZeroLength())
      return false;
    g.origin = l->startPoint();
    g.dir = d.normal();
    g.tMin = extend ? -kInf : 0;
    g.tMax = extend ? kInf : d.length();
    return true;
  }
  if (const OdDbRay* r = dynamic_cast<const OdDbRay*>(e))
  {
    g.origin = r->basePoint();
    g.dir = r->unitDir();
    g.tMin = (extend || r->isInfiniteBothWays()) ? -kInf : 0;
    g.tMax = kInf;
    return true;
  }
  // Arcs pass this test too; they get the full circle first and are narrowed below unless
  // extended.
  if (const OdDbCircle* c = dynamic_cast<const OdDbCircle*>(e))
  {
    g.circular = true;
    g.center = c->center();
    g.radius = c->radius();
    g.normal = c->normal();
    g.xAxis = odDbOcsXAxis(g.normal);
    g.start = 0;
    g.sweep = 2 * M_PI;
    if (const OdDbArc* a = dynamic_cast<const OdDbArc*>(e))
      if (!extend)
      {
        g.start = a->startAngle();
        g.sweep = a->totalAngle();
      }
    return true;
  }
  return false;
}

// Tests the range alone, so p must already lie on the line or circle.
bool OdDbCurveGeometry::contains(const OdGePoint3d& p, double tol) const
{
  if (!circular)
  {
    const double s = (p - origin).dotProduct(dir);
    return s >= tMin - tol && s <= tMax + tol;
  }
  if (sweep >= 2 * M_PI - 1e-12)
    return true;
  const OdGeVector3d y = normal.crossProduct(xAxis);
  const OdGeVector3d d = p - center;
  // Measured from the start, so an arc from 350 degrees with a sweep of 40 holds a point at 20,
  // which comes out as 30.
  const double a = geNormalizeAngle(std::atan2(d.dotProduct(y), d.dotProduct(xAxis)) - start);
  const double angTol = radius > 0 ? tol / radius : tol;
  // A point just before the start comes out near a full turn, so the tolerance is needed at that
  // end as well.
  return a <= sweep + angTol || a >= 2 * M_PI - angTol;
}

void OdDbCurveGeometry::intersect(const OdDbCurveGeometry& a, const OdDbCurveGeometry& b, OdGePoint3dArray& points)
{
  if (!a.circular && !b.circular)
    lineLine(a, b, points);
  else if (!a.circular)
    lineCircle(a, b, points);
  else if (!b.circular)
    lineCircle(b, a, points);
  else
    circleCircle(a, b, points);
}

OdResult OdDbCurveGeometry::intersect(const OdDbEntity* a, bool extendA, const OdDbEntity* b, bool extendB,
                                      OdGePoint3dArray& points)
{
  OdDbCurveGeometry ga, gb;
  if (!of(a, extendA, ga) || !of(b, extendB, gb))
    return eNotImplemented;
  intersect(ga, gb, points);
  return eOk;
}

void odDbAddUniquePoint(OdGePoint3dArray& points, const OdGePoint3d& p)
{
  for (const OdGePoint3d& q : points)
    if (q.isEqualTo(p, OdGeTol(1e-9)))
      return;
  points.push_back(p);
}
