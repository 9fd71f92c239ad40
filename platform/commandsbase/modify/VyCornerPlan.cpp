/*
 * Cuts polyline corners in two stages, so that nothing is written before the whole result is
 * known. PlanCorners reads the polyline into segments, asks the caller's rule for a cut at each
 * vertex, notes which fractions of the segments survive and then builds a new vertex list.
 * WritePlan opens the database object and has ApplyCorners put that list in, going through the
 * planning copy for a 2D polyline. The arc formulas rest on the bulge being the tangent of a
 * quarter of the sweep.
 */
#include "VyCornerGeometry.h"

#include "OdDb2dPolyline.h"
#include "OdDbPolyline.h"
#include "geometry/VyCurvesHelper.h"

#include <cmath>

// The corners of a lightweight polyline: its segments as plane curves, and the vertex list
// of the polyline once its corners are cut.
namespace VyCornerGeometry
{
namespace
{
constexpr double kTol = 1e-9;

OdGeVector2d leftOf(const OdGeVector2d& v)
{
  return OdGeVector2d(-v.y, v.x);
}

// The signed sweep of the arc segment, counter-clockwise positive.
double sweepOf(double bulge)
{
  return 4 * std::atan(bulge);
}

// Steps sideways from the middle of the chord; the sign of the tangent picks the side. From (1,0)
// to (0,1) with bulge 0.4142 the sweep is 90 degrees, h is 0.7071 and the centre is (0,0). Neither
// the bulge nor the chord may be zero.
OdGePoint2d centreOf(const Segment& s)
{
  const OdGeVector2d chord = s.end - s.start;
  const double half = chord.length() / 2;
  const double h = half / std::tan(sweepOf(s.bulge) / 2);
  return s.start + chord * 0.5 + leftOf(chord / chord.length()) * h;
}

double widthAt(const Segment& s, double fraction)
{
  return s.startWidth + (s.endWidth - s.startWidth) * fraction;
}
} // namespace

double Segment::length() const
{
  const double chord = (end - start).length();
  if (bulge == 0 || chord <= kTol)
    return chord;
  const double sweep = std::abs(sweepOf(bulge));
  // The quotient is the radius: a half circle over a chord of 2 has radius 1 and length 3.1416.
  return chord / (2 * std::sin(sweep / 2)) * sweep;
}

// The result is not clamped, since PlanCorners rejects a cut by a fraction outside the segment. A
// clockwise arc swaps the two angles so that the sweep is still measured along the direction of
// travel. A straight segment must have some length, or this divides by zero.
double Segment::fractionOf(const OdGePoint2d& p) const
{
  const OdGeVector2d chord = end - start;
  if (bulge == 0)
    return (p - start).dotProduct(chord) / chord.dotProduct(chord);
  const OdGePoint2d c = centreOf(*this);
  const double sweep = sweepOf(bulge);
  const double a0 = AngleOf(c, start), a = AngleOf(c, p);
  return sweep > 0 ? Sweep(a0, a) / sweep : Sweep(a, a0) / -sweep;
}

OdGePoint2d Segment::pointAt(double fraction) const
{
  if (bulge == 0)
    return start + (end - start) * fraction;
  const OdGePoint2d c = centreOf(*this);
  const double a = AngleOf(c, start) + sweepOf(bulge) * fraction;
  const double r = (start - c).length();
  return c + OdGeVector2d(std::cos(a), std::sin(a)) * r;
}

OdGeVector2d Segment::startDirection() const
{
  if (bulge == 0)
    return (end - start) / (end - start).length();
  const OdGeVector2d radial = start - centreOf(*this);
  const OdGeVector2d d = leftOf(radial / radial.length());
  return bulge > 0 ? d : -d;
}

OdGeVector2d Segment::endDirection() const
{
  if (bulge == 0)
    return startDirection();
  const OdGeVector2d radial = end - centreOf(*this);
  const OdGeVector2d d = leftOf(radial / radial.length());
  return bulge > 0 ? d : -d;
}

// Arcs come out counter-clockwise, so a clockwise segment swaps its ends and loses its direction;
// turning the curve back into a segment needs the sign of the old bulge.
Curve Segment::curve() const
{
  Curve c;
  if (bulge == 0)
  {
    c.kind = Curve::kSegment;
    c.start = start;
    c.end = end;
    c.direction = (end - start) / (end - start).length();
    return c;
  }
  c.kind = Curve::kArc;
  c.center = centreOf(*this);
  c.radius = (start - c.center).length();
  c.startAngle = AngleOf(c.center, bulge > 0 ? start : end);
  c.endAngle = AngleOf(c.center, bulge > 0 ? end : start);
  return c;
}

Segment SegmentOf(const OdDbPolyline* polyline, unsigned index)
{
  Segment s;
  const unsigned n = polyline->numVerts();
  polyline->getPointAt(index, s.start);
  polyline->getPointAt((index + 1) % n, s.end);
  s.bulge = polyline->getBulgeAt(index);
  polyline->getWidthsAt(index, s.startWidth, s.endWidth);
  // Without a chord, centreOf would divide by zero, so such a segment counts as straight.
  if ((s.end - s.start).length() <= kTol)
    s.bulge = 0;
  return s;
}

// The direction of travel at the first point decides which way round the arc goes. About (0,0)
// from (1,0) to (0,1), direction (0,1) gives a quarter turn and bulge 0.414, while (0,-1) gives
// the long way round, clockwise, and -2.414.
double BulgeFrom(const OdGePoint2d& centre, const OdGePoint2d& from, const OdGePoint2d& to,
                 const OdGeVector2d& direction)
{
  const double a = AngleOf(centre, from), b = AngleOf(centre, to);
  const bool ccw = leftOf(from - centre).dotProduct(direction) > 0;
  const double sweep = ccw ? Sweep(a, b) : -Sweep(b, a);
  return std::tan(sweep / 4);
}

// A negative onlyVertex means all corners. Cuts are collected in a first pass because the far end
// of a segment is settled only at the next vertex; the second pass then knows both limits. Each
// cut adds one point to the plan.
CornerPlan PlanCorners(const OdDbPolyline* polyline, const CutRule& rule, int onlyVertex)
{
  CornerPlan plan;
  const int n = static_cast<int>(polyline->numVerts());
  const bool closed = polyline->isClosed();
  const int segments = closed ? n : n - 1;
  if (n < 2)
    return plan;
  std::vector<Segment> seg;
  for (int i = 0; i < segments; ++i)
    seg.push_back(SegmentOf(polyline, static_cast<unsigned>(i)));
  // How much of each segment is kept, as fractions from its start to its end.
  std::vector<double> keepFrom(segments, 0.0), keepTo(segments, 1.0);
  std::vector<VertexCut> cuts(n);
  std::vector<bool> cut(n, false);
  for (int i = 0; i < n; ++i)
  {
    if ((!closed && (i == 0 || i == n - 1)) || (onlyVertex >= 0 && i != onlyVertex))
      continue;
    const int prev = (i + n - 1) % n;
    if (seg[prev].length() <= kTol || seg[i].length() <= kTol)
      continue;
    VertexCut c;
    const CutAnswer answer = rule(seg[prev], seg[i], c);
    if (answer == kNoCorner)
      continue;
    const double back = seg[prev].fractionOf(c.back), forward = seg[i].fractionOf(c.forward);
    // Neighbouring cuts must not overlap. If one cut takes 6 of a segment 10 long, keepFrom is
    // 0.6; a cut of 6 at the other end gives back = 0.4 and is refused, so the earlier vertex
    // wins. The test against keepTo matters for the closing segment, which vertex 0 may already
    // have shortened.
    if (answer == kNoRoom || !std::isfinite(back) || !std::isfinite(forward) || back < keepFrom[prev] - kTol ||
        back > 1 + kTol || forward < -kTol || forward > keepTo[i] + kTol)
    {
      ++plan.tooShort;
      continue;
    }
    keepTo[prev] = back;
    keepFrom[i] = forward;
    cuts[i] = c;
    cut[i] = true;
    ++plan.done;
  }
  auto push = [&plan](const OdGePoint2d& p, double bulge, double startWidth, double endWidth) {
    plan.points.push_back(p);
    plan.bulges.push_back(bulge);
    plan.startWidths.push_back(startWidth);
    plan.endWidths.push_back(endWidth);
  };
  // The kept part of segment i, from the point it now starts at.
  auto pushSegment = [&](int i, const OdGePoint2d& from) {
    // The last vertex of an open polyline has no segment after it.
    if (i >= segments)
    {
      push(from, 0, 0, 0);
      return;
    }
    const Segment& s = seg[i];
    // The bulge follows the kept sweep, not the kept fraction directly: half of a half circle with
    // bulge 1 has bulge tan(22.5 degrees) = 0.414.
    const double bulge = std::tan(sweepOf(s.bulge) * (keepTo[i] - keepFrom[i]) / 4);
    push(from, bulge, widthAt(s, keepFrom[i]), widthAt(s, keepTo[i]));
  };
  for (int i = 0; i < n; ++i)
  {
    OdGePoint2d p;
    polyline->getPointAt(static_cast<unsigned>(i), p);
    if (!cut[i])
    {
      pushSegment(i, p);
      continue;
    }
    const int prev = (i + n - 1) % n;
    // The new segment tapers from the width where the previous segment now stops to the width
    // where the next one starts, so the outline has no step.
    push(cuts[i].back, cuts[i].bulge, widthAt(seg[prev], keepTo[prev]), widthAt(seg[i], keepFrom[i]));
    pushSegment(i, cuts[i].forward);
  }
  return plan;
}

void ApplyCorners(OdDbPolyline* polyline, const CornerPlan& plan)
{
  polyline->reset(false, 0);
  for (size_t i = 0; i < plan.points.size(); ++i)
    polyline->addVertexAt(static_cast<unsigned>(i), plan.points[i], plan.bulges[i], plan.startWidths[i],
                          plan.endWidths[i]);
}
OdSmartPtr<OdDbPolyline> PlanningPolyline(const OdDbObject* object)
{
  OdSmartPtr<OdDbPolyline> polyline;
  if (const OdDbCurve* curve = OdDbCurve::cast(object).get())
    VyCurvesHelper::ConvertToDbPolyline(curve, polyline, false);
  return polyline;
}

void WritePlan(OdDbObjectId id, OdSmartPtr<OdDbPolyline>& planned, const CornerPlan& plan)
{
  // An equal id means the plan was made on the database object itself. That pointer has to be let
  // go before the object is opened for writing; a converted copy is still needed below.
  const bool lightweight = planned->objectId() == id;
  if (lightweight)
    planned.release();
  OdDbObjectPtr target = id.openObject(OdDb::kForWrite);
  if (OdDbPolyline* polyline = OdDbPolyline::cast(target.get()).get())
    ApplyCorners(polyline, plan);
  else if (OdDb2dPolyline* old = OdDb2dPolyline::cast(target.get()).get())
  {
    ApplyCorners(planned.get(), plan);
    old->setFromPolyline(planned.get());
  }
  planned.release();
}
} // namespace VyCornerGeometry
