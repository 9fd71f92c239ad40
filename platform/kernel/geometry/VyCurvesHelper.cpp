/*
 * Finds lines that meet circles, arcs and linear curves at a tangent or a right angle. The
 * two-curve solver takes a plane from the curves, reduces each to a 2D circle or line, lists
 * candidate segments for the pair of kinds, drops those that miss a curve that may not extend, and
 * lifts the chosen one back to 3D. The one-curve functions work in the arc's own plane, and the
 * tangent points from a given point come from the same construction in both. The 2D shapes are
 * unbounded, so the limits of an arc or segment are checked only afterwards, on the original
 * curve.
 */
#include "geometry/VyCurvesHelper.h"

#include "OdGeCircArc3d.h"
#include "OdGeLinearEnt3d.h"
#include "OdGePoint2d.h"
#include "OdGeVector2d.h"

#include <algorithm>
#include <cmath>

namespace
{
// A right-handed frame of the plane the curves lie in; the solving is done in its 2D
// coordinates and lifted back at the end.
struct PlaneFrame
{
  OdGePoint3d origin;
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  OdGeVector3d normal;

  // The axes are unit vectors, so lengths and radii in the plane are the same in 2D and 3D. The
  // normal passed in must not be zero.
  PlaneFrame(const OdGePoint3d& o, const OdGeVector3d& n) : origin(o), normal(n.normal())
  {
    xAxis = normal.perpVector().normal();
    yAxis = normal.crossProduct(xAxis);
  }
  // Height above the plane is dropped: a point off the plane comes back from to3d as its
  // projection onto it.
  OdGePoint2d to2d(const OdGePoint3d& p) const
  {
    const OdGeVector3d v = p - origin;
    return {v.dotProduct(xAxis), v.dotProduct(yAxis)};
  }
  OdGeVector2d to2d(const OdGeVector3d& v) const { return {v.dotProduct(xAxis), v.dotProduct(yAxis)}; }
  OdGePoint3d to3d(const OdGePoint2d& p) const { return origin + xAxis * p.x + yAxis * p.y; }
  OdGeVector3d to3d(const OdGeVector2d& v) const { return xAxis * v.x + yAxis * v.y; }
};

// A curve as the solver sees it: a circle (centre, radius) or a line (point, unit direction).
struct Shape
{
  // Not owned. Kept for isOnShape, because the 2D fields describe the whole circle or line and not
  // where the curve ends.
  const OdGeCurve3d* curve = nullptr;
  bool isCircle = false;
  bool extend = false;
  OdGePoint2d center;
  double radius = 0.0;
  OdGePoint2d base;
  OdGeVector2d dir;
};

// The start lies on the first curve of the pair and the end on the second; the selection and the
// result both depend on that order.
struct Candidate
{
  OdGePoint2d start;
  OdGePoint2d end;
};

// Guards the static casts to OdGeCircArc3d.
bool isCircular(const OdGeCurve3d& curve)
{
  return curve.isKindOf(OdGe::kCircArc3d);
}

bool isLinear(const OdGeCurve3d& curve)
{
  return curve.isKindOf(OdGe::kLinearEnt3d);
}

// A circle or arc decides the plane by itself, the first curve being asked first. On success frame
// points into storage, so storage must outlive it.
bool frameFor(const OdGeCurve3d& c1, const OdGeCurve3d& c2, const OdGeTol& tol, PlaneFrame*& frame,
              PlaneFrame& storage)
{
  for (const OdGeCurve3d* c : {&c1, &c2})
  {
    if (isCircular(*c))
    {
      const auto& arc = static_cast<const OdGeCircArc3d&>(*c);
      storage = PlaneFrame(arc.center(), arc.normal());
      frame = &storage;
      return true;
    }
  }
  if (!isLinear(c1) || !isLinear(c2))
    return false;
  const auto& l1 = static_cast<const OdGeLinearEnt3d&>(c1);
  const auto& l2 = static_cast<const OdGeLinearEnt3d&>(c2);
  OdGeVector3d n = l1.direction().crossProduct(l2.direction());
  // Parallel lines have no usable cross product, so the vector between their base points stands in
  // for the second direction. Collinear lines still give zero, and with no single plane the call
  // fails.
  if (n.isZeroLength(tol))
    n = l1.direction().crossProduct(l2.pointOnLine() - l1.pointOnLine());
  if (n.isZeroLength(tol))
    return false;
  storage = PlaneFrame(l1.pointOnLine(), n);
  frame = &storage;
  return true;
}

bool makeShape(const OdGeCurve3d& curve, VyIntersect::ExtendPoint extend, const PlaneFrame& frame, Shape& shape)
{
  shape.curve = &curve;
  // Prolonging one end only counts as not prolonging: the point must then lie on the curve as it
  // is.
  shape.extend = extend == VyIntersect::kExtendBoth;
  if (isCircular(curve))
  {
    const auto& arc = static_cast<const OdGeCircArc3d&>(curve);
    shape.isCircle = true;
    shape.center = frame.to2d(arc.center());
    shape.radius = arc.radius();
    return shape.radius > 0.0;
  }
  if (isLinear(curve))
  {
    const auto& line = static_cast<const OdGeLinearEnt3d&>(curve);
    shape.base = frame.to2d(line.pointOnLine());
    shape.dir = frame.to2d(line.direction());
    // A line along the plane's normal projects to a single point and cannot be solved in 2D.
    if (shape.dir.isZeroLength())
      return false;
    shape.dir.normalize();
    return true;
  }
  return false;
}

// Needs line.dir to be of unit length, which makeShape ensures. With base (0,0), direction (1,0)
// and p (3,4) the foot is (3,0).
OdGePoint2d footOnLine(const Shape& line, const OdGePoint2d& p)
{
  return line.base + line.dir * (p - line.base).dotProduct(line.dir);
}

// Turns counterclockwise by an angle in radians.
OdGeVector2d rotated(const OdGeVector2d& v, double angle)
{
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Points of the circle where a line through p touches it.
void tangentPointsFrom(const OdGePoint2d& center, double radius, const OdGePoint2d& p, const OdGeTol& tol,
                       std::vector<OdGePoint2d>& out)
{
  const OdGeVector2d toP = p - center;
  const double d = toP.length();
  // No tangent can be drawn from inside the circle. The second test also covers a tiny circle with
  // p at its centre, and keeps the divisions by d below from dividing by zero.
  if (d < radius - tol.equalPoint() || d <= tol.equalPoint())
    return;
  // A point on the circle is its own touch point; the acos below would give two nearly equal ones.
  if (d <= radius + tol.equalPoint())
  {
    out.push_back(p);
    return;
  }
  // The radius is at right angles to the tangent at the touch point, so cos(alpha) = radius / d.
  // For radius 3 and p at (5,0) from the centre the cosine is 0.6 and the points are (1.8, 2.4)
  // and (1.8, -2.4).
  const double alpha = std::acos(radius / d);
  const OdGeVector2d u = toP / d;
  out.push_back(center + rotated(u, alpha) * radius);
  out.push_back(center + rotated(u, -alpha) * radius);
}

// The unit normal n of the tangent is built from its part q along the line of centres and its part
// h across it. Equal signs sa and sb put both centres on one side (outer tangents), opposite signs
// put the tangent between them. Radii 3 and 1 with centres 5 apart and opposite signs give q =
// -0.8 or 0.8 and h = 0.6; one such line runs from (2.4, -1.8) to (4.2, 0.6), measured from the
// first centre.
void tangentTangent(const Shape& a, const Shape& b, std::vector<Candidate>& out)
{
  const OdGeVector2d between = b.center - a.center;
  const double d = between.length();
  if (d <= OdGeContext::gTol.equalPoint())
    return;
  const OdGeVector2d along = between / d;
  const OdGeVector2d across = along.perpVector();
  for (double sa : {1.0, -1.0})
  {
    for (double sb : {1.0, -1.0})
    {
      // A tangent line n.x = k with n.centre - k = s * radius for both circles.
      const double q = (sb * b.radius - sa * a.radius) / d;
      // Beyond 1 there is no such tangent, as when one circle lies inside the other. The small
      // slack lets rounding through, and the max below then keeps the square root real.
      if (std::fabs(q) > 1.0 + 1.0e-12)
        continue;
      const double h = std::sqrt(std::max(0.0, 1.0 - q * q));
      for (double sh : {1.0, -1.0})
      {
        const OdGeVector2d n = along * q + across * (sh * h);
        out.push_back({a.center - n * (sa * a.radius), b.center - n * (sb * b.radius)});
        // Without a part across, both signs of sh give the same line.
        if (h == 0.0)
          break;
      }
    }
  }
}

// A tangent at right angles to the line touches the circle where the radius runs parallel to the
// line, hence the step along line.dir to either side of the centre.
void tangentPerpLine(const Shape& circle, const Shape& line, std::vector<Candidate>& out)
{
  for (double s : {1.0, -1.0})
  {
    const OdGePoint2d touch = circle.center + line.dir * (s * circle.radius);
    out.push_back({touch, footOnLine(line, touch)});
  }
}

// A line perpendicular to a circle passes through its centre, so the tangents are drawn from the
// other circle's centre. Each may end on the near or the far side of that circle.
void tangentPerpCircle(const Shape& circle, const Shape& other, const OdGeTol& tol, std::vector<Candidate>& out)
{
  std::vector<OdGePoint2d> touches;
  tangentPointsFrom(circle.center, circle.radius, other.center, tol, touches);
  for (const OdGePoint2d& touch : touches)
  {
    OdGeVector2d u = other.center - touch;
    // The other centre lies on the touch point itself, which leaves no direction to follow.
    if (u.isZeroLength(tol))
      continue;
    u.normalize();
    out.push_back({touch, other.center + u * other.radius});
    out.push_back({touch, other.center - u * other.radius});
  }
}

// Only the line through both centres is perpendicular to both circles; the signs choose the near
// or far side of each. Concentric circles give no candidates, since no diameter stands out.
void perpCirclePerpCircle(const Shape& a, const Shape& b, const OdGeTol& tol, std::vector<Candidate>& out)
{
  OdGeVector2d u = b.center - a.center;
  if (u.isZeroLength(tol))
    return;
  u.normalize();
  for (double sa : {1.0, -1.0})
    for (double sb : {1.0, -1.0})
      out.push_back({a.center + u * (sa * a.radius), b.center + u * (sb * b.radius)});
}

void perpCirclePerpLine(const Shape& circle, const Shape& line, const OdGeTol& tol, std::vector<Candidate>& out)
{
  const OdGePoint2d foot = footOnLine(line, circle.center);
  OdGeVector2d u = foot - circle.center;
  // With the centre on the line the foot coincides with it, so the direction comes from the line's
  // own perpendicular.
  if (u.isZeroLength(tol))
    u = line.dir.perpVector();
  u.normalize();
  for (double s : {1.0, -1.0})
    out.push_back({circle.center + u * (s * circle.radius), foot});
}

void perpLinePerpLine(const Shape& a, const Shape& b, const OdGePoint2d& pick, const OdGeTol& tol,
                      std::vector<Candidate>& out)
{
  // For unit directions this is the sine of the angle between them: only parallel lines share a
  // perpendicular. It could sit anywhere along them, so the pick on the first line places it.
  if (std::fabs(a.dir.crossProduct(b.dir)) > tol.equalVector())
    return;
  const OdGePoint2d start = footOnLine(a, pick);
  out.push_back({start, footOnLine(b, start)});
}

// Puts start and end back in the caller's order after a solver was called with the shapes
// exchanged. Entries before `from` are left alone.
void swapped(std::vector<Candidate>& cands, size_t from)
{
  for (size_t i = from; i < cands.size(); ++i)
    std::swap(cands[i].start, cands[i].end);
}

// Candidate lines for the ordered pair; false when the pair of kinds has no meaning.
bool candidates(const Shape& a, int modeA, const Shape& b, int modeB, const OdGePoint2d& pickA,
                const OdGePoint2d& pickB, const OdGeTol& tol, std::vector<Candidate>& out)
{
  const bool tanA = modeA == VyCurvesHelper::kSnapTangent;
  const bool tanB = modeB == VyCurvesHelper::kSnapTangent;
  // A straight line has no tangent snap, so the request is refused, unlike a valid pair that
  // merely yields no candidates.
  if ((tanA && !a.isCircle) || (tanB && !b.isCircle))
    return false;
  const size_t from = out.size();
  if (tanA && tanB)
    tangentTangent(a, b, out);
  else if (tanA)
    b.isCircle ? tangentPerpCircle(a, b, tol, out) : tangentPerpLine(a, b, out);
  else if (tanB)
  {
    a.isCircle ? tangentPerpCircle(b, a, tol, out) : tangentPerpLine(b, a, out);
    swapped(out, from);
  }
  else if (a.isCircle && b.isCircle)
    perpCirclePerpCircle(a, b, tol, out);
  else if (a.isCircle)
    perpCirclePerpLine(a, b, tol, out);
  else if (b.isCircle)
  {
    perpCirclePerpLine(b, a, tol, out);
    swapped(out, from);
  }
  else
    perpLinePerpLine(a, b, pickA, tol, out);
  (void)pickB;
  return true;
}

// Candidates lie on the whole circle or line by construction, so only a curve that may not extend
// needs the test.
bool isOnShape(const Shape& shape, const PlaneFrame& frame, const OdGePoint2d& p, const OdGeTol& tol)
{
  return shape.extend || shape.curve->isOn(frame.to3d(p), tol);
}
} // namespace

bool VyCurvesHelper::CalculateLineOsnapOsnapTo(const OdGeCurve3d& curve1, const OdGePoint3d& pick1,
                                               VyIntersect::ExtendPoint extend1, int mode1,
                                               const OdGeCurve3d& curve2, const OdGePoint3d& pick2,
                                               VyIntersect::ExtendPoint extend2, int mode2, OdGeLineSeg3d& result,
                                               const OdGeTol& tol, VectorComposition composition, int* info)
{
  // Cleared first, so every early return reports no candidates.
  if (info)
    *info = 0;
  const auto known = [](int mode) { return mode == kSnapTangent || mode == kSnapPerpendicular; };
  if (!known(mode1) || !known(mode2))
    return false;
  // PlaneFrame has no default constructor; these values are replaced when frameFor succeeds.
  PlaneFrame storage(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
  PlaneFrame* frame = nullptr;
  if (!frameFor(curve1, curve2, tol, frame, storage))
    return false;
  Shape a;
  Shape b;
  if (!makeShape(curve1, extend1, *frame, a) || !makeShape(curve2, extend2, *frame, b))
    return false;
  const OdGePoint2d p1 = frame->to2d(pick1);
  const OdGePoint2d p2 = frame->to2d(pick2);
  std::vector<Candidate> cands;
  if (!candidates(a, mode1, b, mode2, p1, p2, tol, cands))
    return false;

  const Candidate* best = nullptr;
  double bestScore = 0.0;
  int found = 0;
  for (const Candidate& c : cands)
  {
    // Segments of no length are dropped too, such as the one at the point where two circles touch.
    if (c.start.isEqualTo(c.end, tol) || !isOnShape(a, *frame, c.start, tol) || !isOnShape(b, *frame, c.end, tol))
      continue;
    ++found;
    const double score = c.start.distanceTo(p1) + c.end.distanceTo(p2);
    // Except with kNearestToPicks the first valid candidate stays, so the order in which the
    // solvers append matters. Equal scores also keep the earlier one.
    if (!best || (composition == kNearestToPicks && score < bestScore))
    {
      best = &c;
      bestScore = score;
    }
  }
  if (info)
    *info = found;
  if (!best)
    return false;
  result.set(frame->to3d(best->start), frame->to3d(best->end));
  return true;
}

bool VyCurvesHelper::CalculateLineOsnapTo(const OdGeCurve3d& curve, const OdGePoint3d& pick,
                                          VyIntersect::ExtendPoint extend, int mode,
                                          const OdGeVector3d& displacement, OdGeLineSeg3d& result,
                                          const OdGeTol& tol, VectorComposition composition, int* info)
{
  if (info)
    *info = 0;
  if (!isCircular(curve) || (mode != kSnapTangent && mode != kSnapPerpendicular))
    return false;
  const auto& arc = static_cast<const OdGeCircArc3d&>(curve);
  // Only the part of the displacement in the arc's plane decides where it touches; a displacement
  // along the normal has none and fails.
  OdGeVector3d dir = displacement.orthoProject(arc.normal().normal());
  if (dir.isZeroLength(tol))
    return false;
  dir.normalize();
  // The radius to the start is at right angles to the displacement for a tangent and along it for
  // a perpendicular. With radius 2, normal +z and displacement along +x, the starts are (0, 2) and
  // (0, -2) or (2, 0) and (-2, 0) from the centre.
  const OdGeVector3d offset =
      (mode == kSnapTangent ? arc.normal().normal().crossProduct(dir) : dir) * arc.radius();
  const bool mayExtend = extend == VyIntersect::kExtendBoth;
  bool found = false;
  OdGePoint3d bestStart;
  for (double s : {1.0, -1.0})
  {
    const OdGePoint3d start = arc.center() + offset * s;
    if (!mayExtend && !arc.isOn(start, tol))
      continue;
    if (info)
      ++*info;
    if (!found || (composition == kNearestToPicks && start.distanceTo(pick) < bestStart.distanceTo(pick)))
      bestStart = start;
    found = true;
  }
  if (!found)
    return false;
  // The full displacement is applied, including any part out of the arc's plane.
  result.set(bestStart, bestStart + displacement);
  return true;
}

void VyCurvesHelper::LineSnapPointsFrom(const OdGeCurve3d& curve, int mode, const OdGePoint3d& lastPoint,
                                        const OdGePoint3d& pick, OdGePoint3dArray& points, const OdGeTol& tol)
{
  points.clear();
  if (isLinear(curve))
  {
    if (mode != kSnapPerpendicular)
      return;
    const auto& line = static_cast<const OdGeLinearEnt3d&>(curve);
    const OdGeVector3d dir = line.direction();
    if (dir.isZeroLength(tol))
      return;
    const OdGePoint3d base = line.pointOnLine();
    // Dividing by the squared length allows a direction that is not of unit length: base (0,0),
    // direction (2,0) and lastPoint (3,4) give 6 / 4 = 1.5 and the foot (3,0).
    points.push_back(base + dir * ((lastPoint - base).dotProduct(dir) / dir.lengthSqrd()));
    return;
  }
  if (!isCircular(curve))
    return;
  const auto& arc = static_cast<const OdGeCircArc3d&>(curve);
  const PlaneFrame frame(arc.center(), arc.normal());
  const OdGePoint2d from = frame.to2d(lastPoint);
  // The frame's origin is the arc's centre, so the centre is zero in 2D.
  const OdGePoint2d center(0.0, 0.0);
  std::vector<OdGePoint2d> found;
  if (mode == kSnapTangent)
    tangentPointsFrom(center, arc.radius(), from, tol, found);
  else if (mode == kSnapPerpendicular && !from.asVector().isZeroLength(tol))
  {
    // The perpendicular through lastPoint runs through the centre and meets the circle on both
    // sides. From the centre itself every direction would do, so no point is given.
    const OdGeVector2d u = from.asVector().normal();
    found = {center + u * arc.radius(), center - u * arc.radius()};
  }
  for (const OdGePoint2d& p : found)
  {
    const OdGePoint3d onCurve = frame.to3d(p);
    // The points were found on the full circle; those outside the arc's span are dropped here.
    if (arc.isOn(onCurve, tol))
      points.push_back(onCurve);
  }
  std::stable_sort(points.begin(), points.end(), [&pick](const OdGePoint3d& l, const OdGePoint3d& r) {
    return l.distanceTo(pick) < r.distanceTo(pick);
  });
}

OdGeTol VyCurvesHelper::NormalizeGeometricTolerance(const OdGeTol& tol, const OdGeExtents3d& extents)
{
  const OdGePoint3d& lo = extents.minPoint();
  const OdGePoint3d& hi = extents.maxPoint();
  // Reversed corners mean the extents hold nothing, so the tolerance is left unscaled.
  if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z)
    return tol;
  // The scale is the largest absolute coordinate, not the width, and at least 1, so the tolerance
  // is not tightened. Extents from (0,0,0) to (5000,200,0) turn a point tolerance of 1e-10 into
  // 5e-7. The vector tolerance stays, as directions do not grow with the drawing.
  double size = 1.0;
  for (unsigned i = 0; i < 3; ++i)
    size = std::max({size, std::fabs(lo[i]), std::fabs(hi[i])});
  return OdGeTol(tol.equalPoint() * size, tol.equalVector());
}
