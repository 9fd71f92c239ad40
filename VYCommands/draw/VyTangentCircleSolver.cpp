/*
 * Finds the circle that touches given lines, circles and points, or two curves with a given
 * radius. Each construction flattens its input into a working plane, solves there in two
 * dimensions and appends every circle it finds to a candidate list. The constructions may add
 * false or repeated circles; getBestRatedCircle tests each candidate for real contact and keeps
 * the one whose tangent points lie nearest the picks. solve chooses the construction by counting
 * lines and circles, with points counted as circles of radius zero, and solveTtr does so by the
 * kinds of its two curves.
 */
#include "VyTangentCircleSolver.h"

#include "OdGeInterval.h"
#include "OdGeLine3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGePoint2d.h"
#include "OdGeVector2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// An absolute limit, used for sines and cosines of unit vectors and for radii or lengths that
// count as zero. Limits on positions go through scaledTol instead.
const double kSlack = 1.0e-10;

// A tolerance that grows with the size of the figure, so that large drawings keep the
// same relative precision as small ones.
double scaledTol(double size)
{
  // Figures smaller than 1 use the plain point tolerance; a size of 5000 allows 5000 times as
  // much.
  return OdGeContext::gTol.equalPoint() * std::max(1.0, size);
}

// A radius of zero is allowed and stands for a point.
struct Circle2
{
  OdGePoint2d c;
  double r;
};

// An unbounded line. Because d has length 1, a dot product with it is a distance along the line.
struct Line2
{
  OdGePoint2d p;
  OdGeVector2d d;  // unit
};

// The working plane seen from the world: its own x and y, and the elevation of the
// construction's first input along the normal.
class PlaneFrame
{
public:
  // m_toWorld is computed from m_toPlane, so m_toPlane has to stay declared before it.
  PlaneFrame(const OdGeVector3d& normal, const OdGePoint3d& anchor)
    : m_toPlane(OdGeMatrix3d::worldToPlane(normal)), m_toWorld(m_toPlane.inverse())
  {
    m_elevation = (m_toPlane * anchor).z;
  }
  OdGePoint2d point(const OdGePoint3d& p) const
  {
    // The height is dropped, so input at another elevation is projected along the normal.
    OdGePoint3d q = m_toPlane * p;
    return OdGePoint2d(q.x, q.y);
  }
  // The arc's own normal is not looked at. A tilted arc is solved as if it lay flat and is refused
  // later by inPlaneOf.
  Circle2 circle(const OdGeCircArc3d& arc) const { return {point(arc.center()), arc.radius()}; }
  bool line(const OdGeLinearEnt3d& line, Line2& out) const
  {
    OdGeVector3d d = m_toPlane * line.direction();
    out.p = point(line.pointOnLine());
    out.d = OdGeVector2d(d.x, d.y);
    // Has to come before normalizing, since a line along the normal shrinks to a vector of no
    // length.
    if (out.d.length() <= kSlack)
      return false;  // seen end-on in this plane
    out.d.normalize();
    return true;
  }
  OdGePoint3d world(const OdGePoint2d& p) const { return m_toWorld * OdGePoint3d(p.x, p.y, m_elevation); }

private:
  OdGeMatrix3d m_toPlane;
  OdGeMatrix3d m_toWorld;
  double m_elevation = 0.0;
};

// Lifts a plane solution to the world and stores it. It holds references only, so the frame, the
// normal and the list must outlive it.
class Appender
{
public:
  Appender(const PlaneFrame& frame, const OdGeVector3d& normal, VyCandidateCircles& out)
    : m_frame(frame), m_normal(normal), m_out(out)
  {
  }
  void operator()(const OdGePoint2d& center, double radius) const
  {
    // Several constructions solve for a signed radius, where the sign tells the kind of contact;
    // only its size is kept.
    m_out.push_back({m_frame.world(center), std::fabs(radius), m_normal});
  }

private:
  const PlaneFrame& m_frame;
  const OdGeVector3d& m_normal;
  VyCandidateCircles& m_out;
};

double cross(const OdGeVector2d& a, const OdGeVector2d& b)
{
  // For unit vectors this is the sine of the angle from a to b, so it is zero when they are
  // parallel.
  return a.x * b.y - a.y * b.x;
}

double sizeOf(std::initializer_list<OdGePoint2d> points, double extra)
{
  // The result is never below extra, which lets callers count radii in as well.
  double size = extra;
  for (const OdGePoint2d& p : points)
    size = std::max({size, std::fabs(p.x), std::fabs(p.y)});
  return size;
}

// Points common to two circles; a touching pair gives one point, coincident or concentric none.
int intersect(const Circle2& a, const Circle2& b, double tol, OdGePoint2d& p1, OdGePoint2d& p2)
{
  OdGeVector2d v = b.c - a.c;
  double d = v.length();
  // The first test also protects the division by d below. The other two refuse circles too far
  // apart and circles lying one inside the other.
  if (d <= tol || d > a.r + b.r + tol || d < std::fabs(a.r - b.r) - tol)
    return 0;
  OdGeVector2d u = v / d;
  // x is the distance from a's centre to the common chord. Two circles of radius 5 with centres 8
  // apart give x = 64 / 16 = 4 and h = 3, so the points are 4 along and 3 to either side.
  double x = (d * d + a.r * a.r - b.r * b.r) / (2.0 * d);
  OdGePoint2d foot = a.c + u * x;
  if (std::fabs(d - (a.r + b.r)) <= tol || std::fabs(d - std::fabs(a.r - b.r)) <= tol)
  {
    // Outside each other, or b inside a: the touching point lies towards b; a inside b: away.
    const bool away = std::fabs(d - (a.r + b.r)) > tol && b.r > a.r;
    // Radius 1 at (0,0) inside radius 3 at (2,0) touches at (-1,0), on the side away from b.
    p1 = a.c + u * (away ? -a.r : a.r);
    return 1;
  }
  // Rounding can push the difference slightly below zero, where the root would not be a number.
  double h = std::sqrt(std::max(0.0, a.r * a.r - x * x));
  p1 = foot + u.perpVector() * h;
  p2 = foot - u.perpVector() * h;
  return 2;
}

int intersect(const Circle2& c, const Line2& l, double tol, OdGePoint2d& p1, OdGePoint2d& p2)
{
  // The foot of the perpendicular from the centre lies midway between the two crossings. With
  // radius 5 and a distance of 3 they are 4 to either side of it.
  OdGePoint2d foot = l.p + l.d * (c.c - l.p).dotProduct(l.d);
  double h = (c.c - foot).length();
  if (h > c.r + tol)
    return 0;
  if (std::fabs(h - c.r) <= tol)
  {
    // Only p1 is set for a touching line, so p2 may be read only when the count is 2.
    p1 = foot;
    return 1;
  }
  double s = std::sqrt(std::max(0.0, c.r * c.r - h * h));
  p1 = foot + l.d * s;
  p2 = foot - l.d * s;
  return 2;
}

bool intersect(const Line2& a, const Line2& b, OdGePoint2d& point)
{
  double den = cross(a.d, b.d);
  if (std::fabs(den) <= kSlack)
    return false;
  // Crossing both sides of a.p + a.d t = b.p + b.d s with b.d removes s and leaves t alone.
  double t = cross(b.p - a.p, b.d) / den;
  point = a.p + a.d * t;
  return true;
}

void appendIntersections(int count, const OdGePoint2d& p1, const OdGePoint2d& p2, double r,
                         const Appender& add)
{
  // Takes the count that intersect returned, and reads each point only if the count covers it.
  if (count >= 1)
    add(p1, r);
  if (count >= 2)
    add(p2, r);
}

// One way of touching three circles, given by the signs of their radii: the circle with centre
// (x, y) and signed radius r with |centre - ci| = |r + ri|. Centres must not be collinear.
bool oneTangentCircle(const Circle2 c[3], const double ri[3], OdGePoint2d& center, double& r)
{
  // Subtracting the second and third circle equations from the first removes all squares of x, y
  // and r. The two linear equations left give the centre as (x0 + mx r, y0 + my r).
  const double x1 = c[0].c.x, y1 = c[0].c.y;
  const double a = 2.0 * (x1 - c[1].c.x), b = 2.0 * (y1 - c[1].c.y);
  const double cc = 2.0 * (x1 - c[2].c.x), d = 2.0 * (y1 - c[2].c.y);
  auto k = [&](int i) { return c[i].c.x * c[i].c.x + c[i].c.y * c[i].c.y - ri[i] * ri[i]; };
  // Zero when the centres are collinear; ttt3circles sends that case to oneTangentCircleOnAxis.
  const double det = a * d - b * cc;
  const double mx = (2.0 * (ri[0] - ri[2]) * b - 2.0 * (ri[0] - ri[1]) * d) / det;
  const double my = (2.0 * (ri[0] - ri[1]) * cc - 2.0 * (ri[0] - ri[2]) * a) / det;
  const double x0 = ((k(0) - k(1)) * d - (k(0) - k(2)) * b) / det;
  const double y0 = ((k(0) - k(2)) * a - (k(0) - k(1)) * cc) / det;
  const double u = x0 - x1, v = y0 - y1;
  // Putting the centre back into the first circle's equation gives A r² + B r + C = 0.
  const double A = mx * mx + my * my - 1.0;
  const double B = 2.0 * (mx * u + my * v) - 2.0 * ri[0];
  const double C = u * u + v * v - ri[0] * ri[0];
  if (std::fabs(A) <= 1.0e-14)
  {
    // The quadratic degenerates: its one finite root is that of the linear part.
    if (std::fabs(B) <= 1.0e-14)
      return false;
    r = -C / B;
  }
  else
  {
    const double disc = B * B - 4.0 * A * C;
    if (disc < 0.0)
      return false;
    // One root is enough. Flipping all three signs negates both roots and keeps the centres, and
    // kSigns holds each pattern with its opposite. Unit circles at (0,0), (4,0) and (0,4) give r =
    // -3.83 with all signs plus, the circle around them, and r = -1.83 with all signs minus, the
    // one between them; both have centre (2,2).
    r = (-B + std::sqrt(disc)) / (2.0 * A);
  }
  center = OdGePoint2d(x0 + mx * r, y0 + my * r);
  return true;
}

// The same with the three centres on the x axis; y comes out on its positive side.
bool oneTangentCircleOnAxis(const Circle2 c[3], const double ri[3], OdGePoint2d& center, double& r)
{
  const double x1 = c[0].c.x;
  const double a = 2.0 * (x1 - c[1].c.x), cc = 2.0 * (x1 - c[2].c.x);
  // Two centres at the same x would divide by zero below.
  if (std::fabs(a) <= kSlack || std::fabs(cc) <= kSlack)
    return false;
  auto k = [&](int i) { return c[i].c.x * c[i].c.x - ri[i] * ri[i]; };
  // With every y zero, the two linear equations each give x in terms of r, and setting them equal
  // leaves r times n. When n is zero, as for three equal signed radii, they fix no r.
  const double n = 2.0 * (ri[0] - ri[2]) / cc - 2.0 * (ri[0] - ri[1]) / a;
  if (n == 0.0)
    return false;
  r = ((k(0) - k(2)) / cc - (k(0) - k(1)) / a) / n;
  if (r == 0.0)
    return false;
  const double x = ((k(0) - k(1)) - 2.0 * (ri[0] - ri[1]) * r) / a;
  // The height follows from the first circle. Centres at 0, 4 and 8 with radii 1, 3 and 1, all
  // plus, give r = -6, x = 4 and q = 25 - 16 = 9, so the centre is (4,3). A negative q means no
  // real circle.
  const double q = (ri[0] + r) * (ri[0] + r) - (x - x1) * (x - x1);
  if (q < 0.0)
    return false;
  center = OdGePoint2d(x, std::sqrt(q));
  return true;
}

// Sign patterns of the three radii in Gray-code order: each differs from the one before in one sign.
const double kSigns[8][3] = {{1, 1, 1},  {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1},
                             {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}};
}  // namespace

// A normal too short to have a direction is replaced by the z axis, so m_normal has unit length
// from here on.
CVyTangentCircleSolver::CVyTangentCircleSolver(const OdGeVector3d& normal)
  : m_normal(normal.length() > kSlack ? normal.normal() : OdGeVector3d::kZAxis)
{
}

// Finds the centres by crossing two circles, one around each given centre, whose radii are the
// distances a tangent circle of radius r must keep.
void CVyTangentCircleSolver::circlesTan2Circle(const OdGeCircArc3d& first, const OdGeCircArc3d& second,
                                               double r, VyCandidateCircles& candidates) const
{
  const double R1 = first.radius(), R2 = second.radius();
  if (R1 == 0.0 || R2 == 0.0)
    return;
  PlaneFrame frame(m_normal, first.center());
  Appender add(frame, m_normal, candidates);
  const Circle2 c1 = frame.circle(first), c2 = frame.circle(second);
  const double tol = scaledTol(sizeOf({c1.c, c2.c}, R1 + R2 + r));
  // The distance is R + r for contact from outside, R - r when the new circle lies inside and r -
  // R when it surrounds the given one. Three choices for each circle make nine pairs.
  const double pairs[9][2] = {{R1 + r, R2 + r}, {R1 + r, R2 - r}, {R1 - r, R2 + r},
                              {R1 - r, R2 - r}, {r - R1, r - R2}, {r - R1, R2 + r},
                              {r - R1, R2 - r}, {R1 + r, r - R2}, {R1 - r, r - R2}};
  for (const auto& pair : pairs)
  {
    // A distance that is not positive cannot occur. For R1 = R2 = 1 and r = 2, R - r is -1, so
    // four of the nine pairs remain.
    if (pair[0] <= 0.0 || pair[1] <= 0.0)
      continue;
    OdGePoint2d p1, p2;
    int count = intersect(Circle2{c1.c, pair[0]}, Circle2{c2.c, pair[1]}, tol, p1, p2);
    appendIntersections(count, p1, p2, r, add);
  }
}

// A centre must lie on a parallel of the line at distance r and on a circle around the given
// centre, so each such pair is crossed.
void CVyTangentCircleSolver::circlesTanLineCircle(const OdGeCircArc3d& circle, const OdGeLinearEnt3d& line,
                                                  double r, VyCandidateCircles& candidates) const
{
  PlaneFrame frame(m_normal, circle.center());
  Line2 l;
  if (!frame.line(line, l))
    return;
  Appender add(frame, m_normal, candidates);
  const Circle2 c = frame.circle(circle);
  const OdGeVector2d p = l.d.perpVector();
  // Read together with sides: both distances to the centre meet both sides of the line. A circle
  // of radius 5 with r = 2 gives 7 for outer contact and 3 for inner.
  const double radii[4] = {c.r + r, c.r + r, std::fabs(c.r - r), std::fabs(c.r - r)};
  const double sides[4] = {-r, r, -r, r};
  for (int i = 0; i < 4; ++i)
  {
    const double tol = scaledTol(sizeOf({c.c}, radii[i]));
    OdGePoint2d p1, p2;
    int count = intersect(Circle2{c.c, radii[i]}, Line2{l.p + p * sides[i], l.d}, tol, p1, p2);
    appendIntersections(count, p1, p2, r, add);
  }
}

// Shifts each line by r to both sides and crosses the shifted lines, which gives four centres.
// Parallel lines never cross and add nothing; solveTtr deals with those itself.
void CVyTangentCircleSolver::circlesTan2Line(const OdGeLinearEnt3d& first, const OdGeLinearEnt3d& second,
                                             double r, VyCandidateCircles& candidates) const
{
  PlaneFrame frame(m_normal, first.pointOnLine());
  Line2 l1, l2;
  if (!frame.line(first, l1) || !frame.line(second, l2))
    return;
  Appender add(frame, m_normal, candidates);
  for (double s1 : {-r, r})
  {
    for (double s2 : {-r, r})
    {
      OdGePoint2d center;
      if (intersect(Line2{l1.p + l1.d.perpVector() * s1, l1.d}, Line2{l2.p + l2.d.perpVector() * s2, l2.d},
                    center))
        add(center, r);
    }
  }
}

// Returns 4 when no two centres coincide, 5 when two do but no circle results, and 0 when
// candidates were added. The last check looks at the whole list, so the caller should pass it in
// empty.
int CVyTangentCircleSolver::ttt2ConcentricCircles1Circle(const OdGeCircArc3d& c1, const OdGeCircArc3d& c2,
                                                         const OdGeCircArc3d& c3,
                                                         VyCandidateCircles& candidates) const
{
  PlaneFrame frame(m_normal, c1.center());
  const Circle2 circles[3] = {frame.circle(c1), frame.circle(c2), frame.circle(c3)};
  const double tol = scaledTol(sizeOf({circles[0].c, circles[1].c, circles[2].c}, 0.0));
  const int order[6][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};
  for (const auto& pair : order)
  {
    const Circle2& a = circles[pair[0]];
    const Circle2& b = circles[pair[1]];
    if (!a.c.isEqualTo(b.c, OdGeTol(tol)))
      continue;
    // The same circle twice leaves the problem without a definite answer.
    if (std::fabs(a.r - b.r) <= kSlack)
      return 5;
    const Circle2& outer = a.r > b.r ? a : b;
    const Circle2& inner = a.r > b.r ? b : a;
    const Circle2& third = circles[3 - pair[0] - pair[1]];
    OdGeVector2d v = third.c - inner.c;
    const double L = v.length();
    if (L <= tol)
      return 5;  // all three share the centre
    const OdGeVector2d u = v / L;
    const double Ro = outer.r, Ri = inner.r, Rt = third.r;
    // Each row holds the new radius, its centre's distance from the common centre and its distance
    // from the third centre. For radii 5 and 1 the circle either fits in the gap, radius 2 at
    // distance 3, or surrounds the inner one, radius 3 at distance 2. Both kinds are tried with
    // outer and inner contact at the third circle.
    const double combos[4][3] = {{(Ro - Ri) / 2, Ri + (Ro - Ri) / 2, Rt + (Ro - Ri) / 2},
                                 {(Ro - Ri) / 2, Ri + (Ro - Ri) / 2, Rt - (Ro - Ri) / 2},
                                 {(Ro + Ri) / 2, Ro - (Ro + Ri) / 2, Rt + (Ro + Ri) / 2},
                                 {(Ro + Ri) / 2, Ro - (Ro + Ri) / 2, Rt - (Ro + Ri) / 2}};
    Appender add(frame, m_normal, candidates);
    for (const auto& combo : combos)
    {
      const double rho = combo[0], dC = combo[1], dT = combo[2];
      if (rho <= kSlack || dC <= kSlack)
        continue;
      // The law of cosines gives the angle at the common centre between the third centre and the
      // new one.
      double g = (dC * dC + L * L - dT * dT) / (2.0 * dC * L);
      // A value just past 1 through rounding is pulled back to it, because acos has no result
      // beyond; clearly larger values mean the distances cannot form a triangle.
      if (std::fabs(std::fabs(g) - 1.0) <= kSlack)
        g = g > 0.0 ? 1.0 : -1.0;
      else if (std::fabs(g) > 1.0 + kSlack)
        continue;
      // The cosine keeps its sign: an obtuse angle at the common centre is a real solution.
      const double theta = std::acos(g);
      // The figure is symmetric about the line to the third centre, so both sides count. An angle
      // of zero adds the same circle twice, which the rating tolerates.
      for (double angle : {theta, -theta})
      {
        OdGeVector2d dir = u;
        dir.rotateBy(angle);
        add(inner.c + dir * dC, rho);
      }
    }
    return candidates.empty() ? 5 : 0;
  }
  return 4;
}

// Solves for three distinct centres, once for each pattern of outer and inner contact. Collinear
// centres take a separate path because the general formulas would divide by zero.
void CVyTangentCircleSolver::ttt3circles(const OdGeCircArc3d& c1, const OdGeCircArc3d& c2,
                                         const OdGeCircArc3d& c3, VyCandidateCircles& candidates) const
{
  PlaneFrame frame(m_normal, c1.center());
  Appender add(frame, m_normal, candidates);
  Circle2 circles[3] = {frame.circle(c1), frame.circle(c2), frame.circle(c3)};
  const double tol = scaledTol(sizeOf({circles[0].c, circles[1].c, circles[2].c}, 0.0));
  OdGeVector2d axis = circles[1].c - circles[0].c;
  const double base = axis.length();
  if (base <= tol || (circles[2].c - circles[0].c).length() <= tol ||
      (circles[2].c - circles[1].c).length() <= tol)
    return;  // a shared centre: the concentric construction's case
  axis /= base;
  // The distance of the third centre from the line through the first two.
  const double offLine = std::fabs(cross(axis, circles[2].c - circles[0].c));
  if (offLine > tol)
  {
    for (const auto& signs : kSigns)
    {
      const double ri[3] = {signs[0] * circles[0].r, signs[1] * circles[1].r, signs[2] * circles[2].r};
      OdGePoint2d center;
      double r;
      if (oneTangentCircle(circles, ri, center, r))
        add(center, r);
    }
    return;
  }
  // Collinear centres: solve with the line of centres as x axis, where every solution has a
  // mirror image across it, then map both sides back.
  const OdGePoint2d origin = circles[0].c;
  const OdGeVector2d perp = axis.perpVector();
  Circle2 local[3];
  // The first centre becomes 0 and the others their signed distances along the axis; all heights
  // are zero.
  for (int i = 0; i < 3; ++i)
    local[i] = {OdGePoint2d((circles[i].c - origin).dotProduct(axis), 0.0), circles[i].r};
  std::vector<std::pair<OdGePoint2d, double>> found;
  for (const auto& signs : kSigns)
  {
    const double ri[3] = {signs[0] * local[0].r, signs[1] * local[1].r, signs[2] * local[2].r};
    OdGePoint2d center;
    double r;
    if (oneTangentCircleOnAxis(local, ri, center, r))
      found.emplace_back(center, r);
  }
  for (double side : {1.0, -1.0})
  {
    for (const auto& solution : found)
      add(origin + axis * solution.first.x + perp * (side * solution.first.y), solution.second);
  }
}

// Treats the line as the x axis. A centre at height y then has radius |y|, and each given circle
// confines it to a parabola, so crossing two parabolas gives the candidates.
void CVyTangentCircleSolver::ttt2Circles1Line(const OdGeCircArc3d& c1, const OdGeCircArc3d& c2,
                                              const OdGeLinearEnt3d& line, VyCandidateCircles& candidates) const
{
  PlaneFrame frame(m_normal, line.pointOnLine());
  Line2 l;
  if (!frame.line(line, l))
    return;
  Appender add(frame, m_normal, candidates);
  // In the line's own frame: the line is the x axis (L = 0).
  const OdGeVector2d perp = l.d.perpVector();
  auto local = [&](const OdGeCircArc3d& arc) {
    OdGeVector2d v = frame.point(arc.center()) - l.p;
    return Circle2{OdGePoint2d(v.dotProduct(l.d), v.dotProduct(perp)), arc.radius()};
  };
  const Circle2 a = local(c1), b = local(c2);
  const double tol = scaledTol(sizeOf({a.c, b.c}, a.r + b.r));
  // The height is passed as the radius too; below the line it is negative until the Appender drops
  // the sign.
  auto toWorld = [&](double x, double y) { add(l.p + l.d * x + perp * y, y); };
  // Centres of circles tangent to the line whose distance from (cx, cy) is |y - level| lie on a
  // parabola y = pa x^2 + pb x + pc.
  auto parabola = [](const Circle2& c, double level, double& pa, double& pb, double& pc) {
    // For a circle of radius 1 at (0,3), level -1 gives y = x²/8 + 1: the centre (0,1) with radius
    // 1 touches it from outside. Level 1 gives y = x²/4 + 2, whose centre (0,2) with radius 2
    // contains it. The divisor is zero when the level equals the centre's height, hence the test
    // for touching circles below.
    const double den = 2.0 * c.c.y - 2.0 * level;
    pa = 1.0 / den;
    pb = -2.0 * c.c.x / den;
    pc = (c.c.x * c.c.x + c.c.y * c.c.y - level * level) / den;
  };
  const double signPairs[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  for (const auto& s : signPairs)
  {
    // The level is plus or minus the circle's radius, and the four sign pairs cover every
    // combination for the two circles.
    const double A = s[0] * a.r, B = -s[1] * b.r;
    const bool aTouches = std::fabs(a.c.y - A) <= tol, bTouches = std::fabs(b.c.y - B) <= tol;
    double a1, b1, c1p, a2, b2, c2p;
    // Both loci are then normals to the line and run parallel, so they have no single crossing.
    if (aTouches && bTouches)
      continue;
    if (aTouches || bTouches)
    {
      // A circle touching the line: its locus degenerates to the normal through the touching
      // point, met by the other circle's parabola once.
      const Circle2& touching = aTouches ? a : b;
      parabola(aTouches ? b : a, aTouches ? B : A, a2, b2, c2p);
      const double x = touching.c.x;
      toWorld(x, a2 * x * x + b2 * x + c2p);
      continue;
    }
    parabola(a, A, a1, b1, c1p);
    parabola(b, B, a2, b2, c2p);
    // The difference of the two parabolas; its roots are the x values where they meet.
    const double qa = a2 - a1, qb = b2 - b1, qc = c2p - c1p;
    std::vector<double> roots;
    if (std::fabs(qa) >= 1.0e-8)
    {
      const double D = qb * qb - 4.0 * qa * qc;
      if (D < 0.0)
        continue;
      roots = {(std::sqrt(D) - qb) / (2.0 * qa), (-qb - std::sqrt(D)) / (2.0 * qa)};
    }
    else if (std::fabs(qb) >= 1.0e-8)
      roots = {-qc / qb};
    for (double x : roots)
      toWorld(x, a2 * x * x + b2 * x + c2p);
  }
}

// Every circle touching both lines has its centre on one of the two bisectors through their
// crossing, so the search along each bisector has one unknown, t.
void CVyTangentCircleSolver::ttt2Lines1Circ(const OdGeLinearEnt3d& line1, const OdGeLinearEnt3d& line2,
                                            const OdGeCircArc3d& circle, VyCandidateCircles& candidates) const
{
  PlaneFrame frame(m_normal, line1.pointOnLine());
  Line2 l1, l2;
  if (!frame.line(line1, l1) || !frame.line(line2, l2))
    return;
  OdGePoint2d X;
  if (!intersect(l1, l2, X))
  {
    ttt2ParLines1Circ(line1, line2, circle, candidates);
    return;
  }
  Appender add(frame, m_normal, candidates);
  OdGeVector2d u = (l1.d + l2.d) * 0.5;
  u.normalize();
  // The angle between the bisector and either line. The clamp keeps rounding from leaving the
  // range of acos.
  const double alpha = std::acos(std::max(-1.0, std::min(1.0, u.dotProduct(l2.d))));
  const Circle2 c = frame.circle(circle);
  const OdGeVector2d w = c.c - X;
  const double q = w.lengthSqrd();
  // The two values of sigma stand for outer and inner contact with the given circle.
  for (double sigma : {1.0, -1.0})
  {
    const double cc = q - c.r * c.r;
    // The second bisector is perpendicular to the first, so its angle to the lines is the
    // complement.
    const std::pair<OdGeVector2d, double> bisectors[2] = {{u, alpha}, {u.perpVector(), M_PI_2 - alpha}};
    for (const auto& bisector : bisectors)
    {
      const OdGeVector2d& v = bisector.first;
      // A centre t along the bisector is t s away from both lines, which makes t s its signed
      // radius.
      const double s = std::sin(bisector.second);
      const double a = v.lengthSqrd() - s * s;
      const double b = 2.0 * sigma * c.r * s + 2.0 * v.dotProduct(w);
      // Setting the distance to the circle's centre equal to t s + sigma c.r gives a t² - b t + cc
      // = 0. For the two axes as lines and the point (2,1) as circle, t is about 7.07 and 1.41,
      // and the radii are 5 and 1.
      const double D = b * b - 4.0 * a * cc;
      // a is the squared cosine of the angle; near zero it would blow up the division.
      if (D < 0.0 || std::fabs(a) <= kSlack)
        continue;
      for (double t : {(b + std::sqrt(D)) / (2.0 * a), (b - std::sqrt(D)) / (2.0 * a)})
        add(X + v * t, t * s);
    }
  }
}

// Between parallel lines the radius is fixed at half the gap and the centre can only slide along
// the middle line. Repeats the projection because it may be called with the lines alone.
void CVyTangentCircleSolver::ttt2ParLines1Circ(const OdGeLinearEnt3d& line1, const OdGeLinearEnt3d& line2,
                                               const OdGeCircArc3d& circle, VyCandidateCircles& candidates) const
{
  PlaneFrame frame(m_normal, line1.pointOnLine());
  Line2 l1, l2;
  if (!frame.line(line1, l1) || !frame.line(line2, l2))
    return;
  Appender add(frame, m_normal, candidates);
  const OdGeVector2d d = l1.d;
  // Q is the foot of l1.p on the second line, so M lies midway. Using the first direction for both
  // lines makes it unimportant which way the second one runs.
  const OdGePoint2d Q = l2.p + d * (l1.p - l2.p).dotProduct(d);
  const OdGePoint2d M = l1.p + (Q - l1.p) * 0.5;
  const double h = 0.5 * (l1.p - Q).length();
  if (h <= kSlack)
    return;  // one line twice
  const Circle2 c = frame.circle(circle);
  const OdGeVector2d w = M - c.c;
  const double tol = scaledTol(sizeOf({c.c, M}, c.r + h));
  for (double sigma : {1.0, -1.0})
  {
    const double rho = sigma * c.r + h;
    const double b = 2.0 * d.dotProduct(w);
    const double cc = w.lengthSqrd() - rho * rho;
    const double D = b * b - 4.0 * cc;
    if (D < -tol)
      continue;
    // A discriminant of zero is a circle that touches where the given one meets a line.
    if (D <= tol)
    {
      add(M + d * (-b / 2.0), h);
      continue;
    }
    add(M + d * ((std::sqrt(D) - b) / 2.0), h);
    add(M + d * ((-b - std::sqrt(D)) / 2.0), h);
  }
}

// Solves three linear equations for the centre and the radius by Cramer's rule.
void CVyTangentCircleSolver::ttt3Lines(const OdGeLinearEnt3d& line1, const OdGeLinearEnt3d& line2,
                                       const OdGeLinearEnt3d& line3, VyCandidateCircles& candidates) const
{
  PlaneFrame frame(m_normal, line1.pointOnLine());
  Line2 l[3];
  if (!frame.line(line1, l[0]) || !frame.line(line2, l[1]) || !frame.line(line3, l[2]))
    return;
  Appender add(frame, m_normal, candidates);
  // Signed distances n.c - e = s * radius, one sign pattern per way of lying between the lines.
  double n[3][2], e[3];
  for (int i = 0; i < 3; ++i)
  {
    const OdGeVector2d normal = l[i].d.perpVector();
    n[i][0] = normal.x;
    n[i][1] = normal.y;
    e[i] = normal.x * l[i].p.x + normal.y * l[i].p.y;
  }
  const double tol = scaledTol(sizeOf({l[0].p, l[1].p, l[2].p}, 0.0));
  // The first sign stays at plus, because flipping all three would only negate the radius. The
  // four patterns left give the inscribed circle and the three outside: for a triangle with sides
  // 3, 4 and 5, the radii 1, 2, 3 and 6.
  for (double s2 : {1.0, -1.0})
  {
    for (double s3 : {1.0, -1.0})
    {
      const double s[3] = {1.0, s2, s3};
      auto det3 = [&](int column, const double* rhs) {
        double m[3][3];
        for (int i = 0; i < 3; ++i)
        {
          m[i][0] = n[i][0];
          m[i][1] = n[i][1];
          m[i][2] = -s[i];
          // Column -1 leaves the matrix as it is, which gives the common denominator; 0, 1 and 2
          // put in the right side for x, y and the radius.
          if (column >= 0)
            m[i][column] = rhs[i];
        }
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
      };
      const double det = det3(-1, e);
      // Some patterns have no solution when lines are parallel, and only those patterns are
      // skipped.
      if (std::fabs(det) <= 1.0e-9)
        continue;
      const double radius = det3(2, e) / det;
      if (std::fabs(radius) <= tol)
        continue;  // the lines meet in one point
      add(OdGePoint2d(det3(0, e) / det, det3(1, e) / det), radius);
    }
  }
}

namespace
{
// How far from exact a computed tangency may be: the constructions solve quadratics, so the
// check is looser than the point tolerance and grows with the figure.
double touchTol(const VyCandidateCircle& candidate)
{
  // Measured on world coordinates: a size of 1000 allows a miss of 1.0e-5.
  const OdGePoint3d& c = candidate.center;
  double size = candidate.radius + std::max({std::fabs(c.x), std::fabs(c.y), std::fabs(c.z)});
  return 1.0e-8 * std::max(1.0, size);
}

bool isPointCurve(const OdGeCurve3d& curve)
{
  // solve hands over plain points as circles of radius zero, which have no direction or length to
  // work with.
  return curve.isKindOf(OdGe::kCircArc3d) &&
         std::fabs(static_cast<const OdGeCircArc3d&>(curve).radius()) <= kSlack;
}

// The curve as seen in the candidate's plane: picks in another elevation are compared there.
std::unique_ptr<OdGeCurve3d> inPlaneOf(const OdGeCurve3d& curve, const VyCandidateCircle& candidate)
{
  OdGePlane plane(candidate.center, candidate.normal);
  if (curve.isKindOf(OdGe::kCircArc3d))
  {
    const auto& arc = static_cast<const OdGeCircArc3d&>(curve);
    // An arc tilted against the plane would not appear as a circle there, so null tells the
    // callers to refuse it.
    if (!arc.normal().isParallelTo(candidate.normal))
      return nullptr;
    auto copy = std::make_unique<OdGeCircArc3d>(arc);
    copy->setCenter(plane.closestPointTo(arc.center()));
    return copy;
  }
  // The projected curve is a new object, owned by the caller from here on.
  return std::unique_ptr<OdGeCurve3d>(curve.orthoProject(plane));
}

// Finds where the candidate touches the curve and tells whether it really does. Lines count as
// unbounded and arcs as full circles, so contact beyond the drawn ends is accepted.
bool tangentPoint(const OdGeCurve3d& curve, const VyCandidateCircle& candidate, OdGePoint3d& point)
{
  const double tol = touchTol(candidate);
  if (curve.isKindOf(OdGe::kLinearEnt3d))
  {
    const auto& linear = static_cast<const OdGeLinearEnt3d&>(curve);
    if (linear.direction().length() <= kSlack)
      return false;
    OdGeLine3d line(linear.pointOnLine(), linear.direction());
    point = line.closestPointTo(candidate.center);
    return std::fabs(point.distanceTo(candidate.center) - candidate.radius) <= tol;
  }
  if (!curve.isKindOf(OdGe::kCircArc3d))
    return false;
  const auto& arc = static_cast<const OdGeCircArc3d&>(curve);
  const double R = std::fabs(arc.radius());
  const OdGeVector3d v = candidate.center - arc.center();
  if (R <= kSlack)
  {
    point = arc.center();
    return std::fabs(v.length() - candidate.radius) <= tol;
  }
  // Circles with a common centre have no line of centres on which to look for a contact.
  if (v.length() <= tol)
    return false;
  const OdGeVector3d u = v.normal();
  // Contact can only lie on the line of centres. For radius 1 at (0,0) and a candidate centred at
  // (3,0), radius 2 touches at the near point (1,0) and radius 4 at the far point (-1,0).
  const OdGePoint3d near = arc.center() + u * R, far = arc.center() - u * R;
  const double missNear = std::fabs(near.distanceTo(candidate.center) - candidate.radius);
  const double missFar = std::fabs(far.distanceTo(candidate.center) - candidate.radius);
  point = missNear <= missFar ? near : far;
  return std::min(missNear, missFar) <= tol;
}

// How far the tangent point lies from the pick, measured along the curve (the shorter way round
// a closed curve), plus how far either lies off the curve.
double term(const OdGeCurve3d& curve, OdGePoint3d pick, OdGePoint3d touch)
{
  const double dP = curve.distanceTo(pick), dT = curve.distanceTo(touch);
  // A point has no length to measure along, so the distances alone count.
  if (isPointCurve(curve))
    return dP + dT;
  // Parameters are taken from points on the curve, so a point lying off it is moved there first;
  // the gap is added again at the end.
  if (dP > kSlack)
    pick = curve.closestPointTo(pick);
  if (dT > kSlack)
    touch = curve.closestPointTo(touch);
  double from = curve.paramOf(touch), to = curve.paramOf(pick);
  if (from > to)
    std::swap(from, to);
  double along = std::fabs(curve.length(from, to));
  if (curve.isClosed())
  {
    OdGeInterval interval(1.0e-12);
    curve.getInterval(interval);
    if (interval.isBounded())
    {
      const double full = std::fabs(curve.length(interval.lowerBound(), interval.upperBound()));
      // On a circle of circumference 10, a stretch of 8 one way counts as 2 the other way.
      along = std::min(along, std::fabs(full - along));
    }
  }
  return along + (dP > kSlack ? dP : 0.0) + (dT > kSlack ? dT : 0.0);
}

// Gives the full circle or unbounded line behind a curve, so that a tangent point past the drawn
// ends can still be measured along it. The curve must be an arc or linear, which solveTtr checks
// beforehand.
std::shared_ptr<OdGeCurve3d> extended(const OdGeCurve3d& curve)
{
  if (curve.isKindOf(OdGe::kCircArc3d))
  {
    const auto& arc = static_cast<const OdGeCircArc3d&>(curve);
    return std::make_shared<OdGeCircArc3d>(arc.center(), arc.normal(), arc.radius());
  }
  const auto& linear = static_cast<const OdGeLinearEnt3d&>(curve);
  return std::make_shared<OdGeLine3d>(linear.pointOnLine(), linear.direction());
}
}  // namespace

// Curves the candidate does not touch are left out, so the result can be shorter than the curve
// list and its indexes need not match.
void CVyTangentCircleSolver::getTangentPoints(const std::vector<const OdGeCurve3d*>& curves,
                                              const VyCandidateCircle& candidate, OdGePoint3dArray& points)
{
  for (const OdGeCurve3d* curve : curves)
  {
    std::unique_ptr<OdGeCurve3d> seen = curve ? inPlaneOf(*curve, candidate) : nullptr;
    OdGePoint3d point;
    if (seen && tangentPoint(*seen, candidate, point))
      points.push_back(point);
  }
}

// Returns the index of the candidate with the smallest sum of distances between picks and tangent
// points, or -1 when none fits. picks[k] belongs to curves[k], and with fewer picks than curves
// nothing is chosen.
int CVyTangentCircleSolver::getBestRatedCircle(const std::vector<const OdGeCurve3d*>& curves,
                                               const OdGePoint3dArray& picks,
                                               const VyCandidateCircles& candidates)
{
  int best = -1;
  double bestRating = std::numeric_limits<double>::max();
  for (size_t i = 0; i < candidates.size(); ++i)
  {
    const VyCandidateCircle& candidate = candidates[i];
    std::vector<std::unique_ptr<OdGeCurve3d>> seen;
    bool usable = true;
    for (const OdGeCurve3d* curve : curves)
    {
      seen.push_back(curve ? inPlaneOf(*curve, candidate) : nullptr);
      const OdGeCurve3d* s = seen.back().get();
      // A circle with the candidate's own centre can have no single tangent point.
      if (!s || (s->isKindOf(OdGe::kCircArc3d) && !isPointCurve(*s) &&
                 static_cast<const OdGeCircArc3d*>(s)->center().isEqualTo(candidate.center)))
        usable = false;
    }
    if (!usable || picks.size() < curves.size())
      continue;
    double rating = 0.0;
    for (size_t k = 0; k < seen.size() && usable; ++k)
    {
      OdGePoint3d touch;
      // This is where false candidates from the constructions drop out.
      if (!tangentPoint(*seen[k], candidate, touch))
        usable = false;
      else
        rating += term(*seen[k], OdGePlane(candidate.center, candidate.normal).closestPointTo(picks[k]), touch);
    }
    // The comparison is strict, so of equal or repeated candidates the first one stays.
    if (usable && rating < bestRating)
    {
      bestRating = rating;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Without tangencies it builds the circle directly from two or three points. Otherwise it sorts
// the input into lines and circles, runs the matching construction and rates the results.
// Combinations without a construction, such as a single tangency, leave the list empty and end as
// kNoCircle.
CVyTangentCircleSolver::Outcome CVyTangentCircleSolver::solve(const std::vector<VyTangencyPick>& tangencies,
                                                              const OdGePoint3dArray& points,
                                                              VyCandidateCircle& result) const
{
  if (tangencies.empty())
  {
    if (points.size() == 3)
    {
      PlaneFrame frame(m_normal, points[0]);
      const OdGePoint2d a = frame.point(points[0]), b = frame.point(points[1]), c = frame.point(points[2]);
      const double d = 2.0 * cross(b - a, c - a);
      const double tol = scaledTol(sizeOf({a, b, c}, 0.0));
      // d is an area, so it is compared with the square of the length tolerance.
      if (std::fabs(d) <= tol * tol || (b - a).length() <= tol || (c - a).length() <= tol)
        return Outcome::kCollinearPoints;
      const OdGeVector2d ab = b - a, ac = c - a;
      // The centre relative to a. Points (0,0), (4,0) and (0,2) give d = 16 and the offset (2,1),
      // the middle of the longest side.
      const OdGeVector2d offset((ac.y * ab.lengthSqrd() - ab.y * ac.lengthSqrd()) / d,
                                (ab.x * ac.lengthSqrd() - ac.x * ab.lengthSqrd()) / d);
      result = {frame.world(a + offset), offset.length(), m_normal};
      return Outcome::kCircle;
    }
    if (points.size() == 2)
    {
      // Two points are the ends of a diameter, after the second is moved to the height of the
      // first.
      const OdGePoint3d second = OdGePlane(points[0], m_normal).closestPointTo(points[1]);
      result = {points[0] + (second - points[0]) * 0.5, 0.5 * points[0].distanceTo(second), m_normal};
      return Outcome::kCircle;
    }
    return Outcome::kNothingToDo;
  }

  // The shared pointers keep the curves alive for the references and raw pointers taken below.
  std::vector<std::pair<std::shared_ptr<OdGeCurve3d>, OdGePoint3d>> lines, circles;
  for (const VyTangencyPick& pick : tangencies)
  {
    if (!pick.curve)
      return Outcome::kUnusablePick;
    if (pick.curve->isKindOf(OdGe::kLinearEnt3d))
      lines.emplace_back(pick.curve, pick.point);
    else if (pick.curve->isKindOf(OdGe::kCircArc3d))
      circles.emplace_back(pick.curve, pick.point);
    else
      return Outcome::kUnusablePick;
  }
  // A point is its own pick.
  for (const OdGePoint3d& point : points)
    circles.emplace_back(std::make_shared<OdGeCircArc3d>(point, m_normal, 0.0), point);

  auto line = [&](size_t i) -> const OdGeLinearEnt3d& {
    return static_cast<const OdGeLinearEnt3d&>(*lines[i].first);
  };
  auto circle = [&](size_t i) -> const OdGeCircArc3d& {
    return static_cast<const OdGeCircArc3d&>(*circles[i].first);
  };
  VyCandidateCircles candidates;
  const size_t L = lines.size(), C = circles.size();
  if (L == 3)
    ttt3Lines(line(0), line(1), line(2), candidates);
  else if (C == 3)
  {
    // The shared-centre case is tried first because ttt3circles returns nothing for it; code 4
    // means it does not apply.
    int code = ttt2ConcentricCircles1Circle(circle(0), circle(1), circle(2), candidates);
    if (code == 4)
      ttt3circles(circle(0), circle(1), circle(2), candidates);
    else if (code != 0)
      return Outcome::kBadGeometry;
  }
  else if (L == 1 && C == 1)
  {
    PlaneFrame frame(m_normal, circle(0).center());
    Line2 l;
    if (frame.line(line(0), l))
    {
      const Circle2 c = frame.circle(circle(0));
      const OdGePoint2d foot = l.p + l.d * (c.c - l.p).dotProduct(l.d);
      const OdGeVector2d d = l.d.perpVector();
      Appender add(frame, m_normal, candidates);
      // With one line and one circle, the diameter runs along the perpendicular from the centre to
      // the line. A centre 5 above the line with radius 2 has its ends at 7 and 3, so the radii
      // are 3.5 and 1.5.
      for (double side : {1.0, -1.0})
      {
        const OdGePoint2d end = c.c + d * (side * c.r);
        add(foot + (end - foot) * 0.5, 0.5 * (end - foot).length());
      }
    }
  }
  else if (L == 1 && C == 2)
    ttt2Circles1Line(circle(0), circle(1), line(0), candidates);
  else if (L == 2 && C == 1)
    ttt2Lines1Circ(line(0), line(1), circle(0), candidates);
  else if (C == 2)
  {
    PlaneFrame frame(m_normal, circle(0).center());
    const Circle2 c1 = frame.circle(circle(0)), c2 = frame.circle(circle(1));
    OdGeVector2d d = c2.c - c1.c;
    // The diameter is laid along the line of centres, which has no direction when the centres
    // coincide.
    if (d.length() <= scaledTol(sizeOf({c1.c, c2.c}, 0.0)))
      return Outcome::kBadGeometry;
    d.normalize();
    Appender add(frame, m_normal, candidates);
    for (double s1 : {1.0, -1.0})
    {
      for (double s2 : {1.0, -1.0})
      {
        // Either end of one circle pairs with either end of the other. Radii 1 and 2 with centres
        // 10 apart give diameters 11, 7, 13 and 9.
        const OdGePoint2d a = c1.c + d * (s1 * c1.r), b = c2.c + d * (s2 * c2.r);
        add(a + (b - a) * 0.5, 0.5 * (b - a).length());
      }
    }
  }

  std::vector<const OdGeCurve3d*> curves;
  OdGePoint3dArray picks;
  // Both lists are filled in the same pass, so that picks[k] stays with curves[k].
  for (const auto* list : {&lines, &circles})
  {
    for (const auto& entry : *list)
    {
      curves.push_back(entry.first.get());
      picks.push_back(entry.second);
    }
  }
  const int best = getBestRatedCircle(curves, picks, candidates);
  if (best < 0)
    return Outcome::kNoCircle;
  result = candidates[best];
  return Outcome::kCircle;
}

// Chooses the construction by the kinds of the two curves, then rates the candidates against the
// extended curves.
CVyTangentCircleSolver::Outcome CVyTangentCircleSolver::solveTtr(const VyTangencyPick& first,
                                                                 const VyTangencyPick& second, double r,
                                                                 VyCandidateCircle& result) const
{
  auto usable = [](const VyTangencyPick& pick) {
    return pick.curve &&
           (pick.curve->isKindOf(OdGe::kLinearEnt3d) || pick.curve->isKindOf(OdGe::kCircArc3d));
  };
  if (!usable(first) || !usable(second))
    return Outcome::kUnusablePick;
  // Written as a negation so that a radius that is not a number is refused too.
  if (!(r > kSlack))
    return Outcome::kNoCircle;
  const bool firstLinear = first.curve->isKindOf(OdGe::kLinearEnt3d);
  const bool secondLinear = second.curve->isKindOf(OdGe::kLinearEnt3d);
  auto asArc = [](const VyTangencyPick& pick) -> const OdGeCircArc3d& {
    return static_cast<const OdGeCircArc3d&>(*pick.curve);
  };
  auto asLine = [](const VyTangencyPick& pick) -> const OdGeLinearEnt3d& {
    return static_cast<const OdGeLinearEnt3d&>(*pick.curve);
  };
  VyCandidateCircles candidates;
  if (firstLinear && secondLinear)
  {
    circlesTan2Line(asLine(first), asLine(second), r, candidates);
    if (candidates.empty())
    {
      // Parallel lines exactly 2r apart: every circle between them fits; take those at the picks.
      OdGeLine3d l1(asLine(first).pointOnLine(), asLine(first).direction());
      const OdGePoint3d across = OdGeLine3d(asLine(second).pointOnLine(), asLine(second).direction())
                                     .closestPointTo(l1.pointOnLine());
      if (std::fabs(across.distanceTo(l1.pointOnLine()) - 2.0 * r) <= scaledTol(r))
      {
        // Half the way across leads from the first line to the middle line, so each candidate sits
        // there beside one of the picks. Any other gap leaves the list empty.
        const OdGeVector3d half = (across - l1.pointOnLine()) * 0.5;
        for (const OdGePoint3d& pick : {first.point, second.point})
          candidates.push_back({l1.closestPointTo(pick) + half, r, m_normal});
      }
    }
  }
  else if (!firstLinear && !secondLinear)
    circlesTan2Circle(asArc(first), asArc(second), r, candidates);
  else if (!firstLinear)
    circlesTanLineCircle(asArc(first), asLine(second), r, candidates);
  else
    circlesTanLineCircle(asArc(second), asLine(first), r, candidates);

  const std::shared_ptr<OdGeCurve3d> curves[2] = {extended(*first.curve), extended(*second.curve)};
  const int best = getBestRatedCircle({curves[0].get(), curves[1].get()}, {first.point, second.point},
                                      candidates);
  if (best < 0)
    return Outcome::kNoCircle;
  result = candidates[best];
  return Outcome::kCircle;
}
