/*
 * Reduces what an entity draws to flat chains of points in the XY plane and answers pick, window,
 * polygon and fence questions on them. ShapeOf records the drawing and samples it; the distance
 * and box tests then work on the resulting Shape without going back to the entity. Most of the
 * crossing tests come down to SegmentsIntersect, reached through anySegment and crossesEdges, and
 * the polygon tests also use PointInPolygon. Z is dropped on the way in, so height plays no part
 * in any answer.
 */
#include "VyEntityGeometry.h"

#include "OdDbEntity.h"
#include "OdGeExtents3d.h"
#include "OdGiDrawable.h"
#include "OdGiRecordingDraw.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VyEntityGeometry
{
namespace
{
OdGePoint2d plan(const OdGePoint3d& p)
{
  return OdGePoint2d(p.x, p.y);
}

// Projects p on the line and clamps to the ends. For p (5,3) and the segment (0,0) to (4,0), t is
// 20/16 = 1.25, clamped to 1, so the distance is measured to (4,0): about 3.16. A segment of no
// length keeps t at 0 and measures to a.
double segmentDistance(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b)
{
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

// Positive when b lies left of the direction from o to a, negative when right, zero when the three
// are in line.
double cross(const OdGePoint2d& o, const OdGePoint2d& a, const OdGePoint2d& b)
{
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool inBox(const OdGePoint2d& p, const OdGeExtents2d& box)
{
  return p.x >= box.minPoint().x && p.x <= box.maxPoint().x && p.y >= box.minPoint().y &&
         p.y <= box.maxPoint().y;
}

std::vector<OdGePoint2d> boxPolygon(const OdGeExtents2d& b)
{
  return {b.minPoint(), OdGePoint2d(b.maxPoint().x, b.minPoint().y), b.maxPoint(),
          OdGePoint2d(b.minPoint().x, b.maxPoint().y)};
}

// Stops at the first segment for which fn returns true. A chain of one point is passed as a
// segment of no length, so that points can be hit as well.
template <class Fn>
bool anySegment(const Shape& shape, Fn fn)
{
  for (const auto& chain : shape.chains)
  {
    if (chain.size() == 1 && fn(chain[0], chain[0]))
      return true;
    for (size_t i = 1; i < chain.size(); ++i)
      if (fn(chain[i - 1], chain[i]))
        return true;
  }
  return false;
}

bool crossesEdges(const Shape& shape, const std::vector<OdGePoint2d>& edges, bool closed)
{
  const size_t n = edges.size();
  if (n < 2)
    return false;
  return anySegment(shape, [&](const OdGePoint2d& a, const OdGePoint2d& b) {
    // With four points, a closed outline runs i from 0 to 3, the last edge leading back to point
    // 0; an open one stops after three edges.
    for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i)
      if (SegmentsIntersect(a, b, edges[i], edges[(i + 1) % n]))
        return true;
    return false;
  });
}
// A ray or construction line as far as any drawing reaches.
std::vector<OdGePoint2d> unboundedChain(const OdGiRecordedPrimitive& p)
{
  constexpr double kReach = 1e9;
  if (p.points.size() < 2)
    return {};
  const OdGePoint2d base = plan(p.points[0]);
  OdGeVector2d dir = plan(p.points[1]) - base;
  // Two equal points give no direction to normalize, so only the point remains.
  if (dir.isZeroLength())
    return {base};
  dir.normalize();
  const OdGePoint2d from = p.kind == OdGiRecordedPrimitive::kRay ? base : base - dir * kReach;
  return {from, base + dir * kReach};
}
} // namespace

Shape ShapeOf(const OdGiRecordingDraw& rec, double deviation)
{
  Shape shape;
  for (const OdGiRecordedPrimitive& p : rec.primitives())
  {
    // A drawable that shows only text therefore gets no chains here and falls back on its extents
    // in the other ShapeOf.
    if (p.kind == OdGiRecordedPrimitive::kText)
      continue;
    if (p.kind == OdGiRecordedPrimitive::kXline || p.kind == OdGiRecordedPrimitive::kRay)
    {
      shape.chains.push_back(unboundedChain(p));
      continue;
    }
    std::vector<OdGePoint2d> chain;
    for (const OdGePoint3d& q : p.samplePoints(deviation))
      chain.push_back(plan(q));
    // The fill takes its copy before the chain is moved away below.
    if (p.kind == OdGiRecordedPrimitive::kPolygon && p.traits.fillType == kOdGiFillAlways && chain.size() >= 3)
      shape.fills.push_back(chain);
    if (!chain.empty())
      shape.chains.push_back(std::move(chain));
  }
  return shape;
}

Shape ShapeOf(const OdGiDrawable* drawable, double deviation)
{
  OdGiRecordingDraw rec;
  rec.drawDrawable(drawable);
  Shape shape = ShapeOf(rec, deviation);
  if (shape.IsEmpty() && drawable)
  {
    OdGeExtents3d ext;
    if (drawable->getGeomExtents(ext) == eOk && ext.isValidExtents())
    {
      const OdGeExtents2d b(plan(ext.minPoint()), plan(ext.maxPoint()));
      std::vector<OdGePoint2d> outline = boxPolygon(b);
      // Chains are not closed by themselves; without the repeated corner the fourth side would be
      // missing.
      outline.push_back(outline.front());
      shape.chains.push_back(outline);
    }
  }
  return shape;
}

// Infinity when there is no segment. The callback returns false so that every segment is visited.
double DistanceTo(const Shape& shape, const OdGePoint2d& point)
{
  double best = std::numeric_limits<double>::infinity();
  anySegment(shape, [&](const OdGePoint2d& a, const OdGePoint2d& b) {
    best = std::min(best, segmentDistance(point, a, b));
    return false;
  });
  return best;
}

double PickDistance(const Shape& shape, const OdGePoint2d& point, double reach)
{
  const double d = DistanceTo(shape, point);
  if (d <= reach)
    return d;
  // Inside a fill the answer is exactly the reach, so it still counts as within reach but never
  // beats a nearer edge. With a reach of 5, a point 20 from the outline gives 5 inside the fill
  // and 20 outside.
  for (const auto& fill : shape.fills)
    if (PointInPolygon(point, fill))
      return reach;
  return d;
}

bool InsideBox(const Shape& shape, const OdGeExtents2d& box)
{
  if (shape.IsEmpty())
    return false;
  // A box is convex, so with all points inside, the segments between them are too. Points on the
  // border count as inside.
  for (const auto& chain : shape.chains)
    for (const OdGePoint2d& p : chain)
      if (!inBox(p, box))
        return false;
  return true;
}

bool InsidePolygon(const Shape& shape, const std::vector<OdGePoint2d>& polygon)
{
  if (shape.IsEmpty() || polygon.size() < 3)
    return false;
  for (const auto& chain : shape.chains)
    for (const OdGePoint2d& p : chain)
      if (!PointInPolygon(p, polygon))
        return false;
  // A concave polygon can hold every point of a chain while an edge cuts through it.
  return !crossesEdges(shape, polygon, true);
}

bool CrossesBox(const Shape& shape, const OdGeExtents2d& box)
{
  for (const auto& chain : shape.chains)
    for (const OdGePoint2d& p : chain)
      if (inBox(p, box))
        return true;
  // Catches a segment that runs through with no point inside, such as (-1,1) to (3,1) across a box
  // from (0,0) to (2,2).
  return crossesEdges(shape, boxPolygon(box), true);
}

bool CrossesPolygon(const Shape& shape, const std::vector<OdGePoint2d>& polygon)
{
  if (polygon.size() < 3)
    return false;
  for (const auto& chain : shape.chains)
    for (const OdGePoint2d& p : chain)
      if (PointInPolygon(p, polygon))
        return true;
  return crossesEdges(shape, polygon, true);
}

bool CrossesFence(const Shape& shape, const std::vector<OdGePoint2d>& fence)
{
  // The fence is open: its last point is not joined to its first, and a single point crosses
  // nothing.
  return crossesEdges(shape, fence, false);
}

bool SegmentsIntersect(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c,
                       const OdGePoint2d& d, OdGePoint2d* where)
{
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  // Each segment has its ends strictly on opposite sides of the other, so d1 - d2 below cannot be
  // zero. For (0,0)-(4,0) and (1,-1)-(1,1), d1 is 2 and d2 is -6, giving t = 0.25 and the point
  // (1,0).
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
  {
    if (where)
    {
      const double t = d1 / (d1 - d2);
      *where = OdGePoint2d(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
    }
    return true;
  }
  // Compares ranges only, which is enough because it is asked once the cross product has shown the
  // point to be in line.
  auto onSegment = [](const OdGePoint2d& p, const OdGePoint2d& q, const OdGePoint2d& r) {
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  // Touching counts as intersecting. When segments overlap along a line, the first end found in
  // the order a, b, c, d is reported.
  const OdGePoint2d* touch = nullptr;
  if (d1 == 0 && onSegment(c, d, a))
    touch = &a;
  else if (d2 == 0 && onSegment(c, d, b))
    touch = &b;
  else if (d3 == 0 && onSegment(a, b, c))
    touch = &c;
  else if (d4 == 0 && onSegment(a, b, d))
    touch = &d;
  if (touch && where)
    *where = *touch;
  return touch != nullptr;
}

bool PointInPolygon(const OdGePoint2d& p, const std::vector<OdGePoint2d>& polygon)
{
  bool inside = false;
  const size_t n = polygon.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++)
  {
    const OdGePoint2d& a = polygon[i];
    const OdGePoint2d& b = polygon[j];
    // Counts the edges to the right of p; an odd number means inside. The first test is true only
    // when the ends differ in y, so the division is never by zero, and a vertex shared by two
    // edges is not counted twice as a ray passes through. For (1,1) in a square from 0 to 2, only
    // the right side counts.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}
void WidenByExtents(const std::vector<OdDbObjectId>& ids, OdGeExtents3d& box)
{
  for (OdDbObjectId id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    OdGeExtents3d extents;
    // Entities that do not open or have no valid extents are passed over, so the box can stay as
    // it was.
    if (entity && entity->getGeomExtents(extents) == eOk && extents.isValidExtents())
      box.addExt(extents);
  }
}
} // namespace VyEntityGeometry
