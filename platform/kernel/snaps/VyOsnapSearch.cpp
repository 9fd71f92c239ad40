// The search of entity snaps near the cursor.
#include "CVyEntityIndex.h"
#include "CVyInputPointManager.h"
#include "CVyTrackerContext.h"
#include "OdDbEntity.h"
#include "OdGiRecordingDraw.h"
#include "VyEntityGeometry.h"
#include "VyLayerStates.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const double kPi = 3.14159265358979323846;
// Extension is no mode of the entities' own snap points.
const int kOsModeExtension = 16;

// One possible snap point. Search fills it by position in braces, so the order of the fields
// matters.
struct Candidate
{
  int mode;
  OdGePoint3d point;
  OdDbStub* entity;
  OdDbStub* other = nullptr;
  double reach = -1.0; // how far the cursor is from what the point belongs to, when not the point
};

// An entity close to the cursor with what it draws, recorded once and used again for its distance,
// its geometric snap points and its intersections.
struct Near
{
  OdDbEntityPtr entity;
  OdGiRecordingDraw drawing;
  double distance = 0.0;
};

// Height is ignored, so a point far above or below the cursor's plane still counts as near when it
// lies close in plan.
double planDistance(const OdGePoint3d& a, const OdGePoint3d& b)
{
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Projects p on the line through a and b; t is 0 at a and 1 at b. For a (0,0), b (10,0) and p
// (12,3), t is 1.2: with extend the result is (12,0), without it t is held at 1 and the result is
// (10,0).
OdGePoint3d closestOnSegment(const OdGePoint3d& p, const OdGePoint3d& a, const OdGePoint3d& b, bool extend)
{
  const OdGeVector3d d = b - a;
  const double len2 = d.lengthSqrd();
  // A segment without length has no direction, and dividing by len2 would fail.
  if (len2 == 0.0)
    return a;
  double t = (p - a).dotProduct(d) / len2;
  if (!extend)
    t = std::clamp(t, 0.0, 1.0);
  return a + d * t;
}

// The unit direction from which angles on the curve are measured. An arc has its own start; a
// circle has none, so some direction perpendicular to its normal serves.
OdGeVector3d arcAxis(const OdGiRecordedPrimitive& prim)
{
  OdGeVector3d u = prim.kind == OdGiRecordedPrimitive::kArc ? prim.startVector : prim.normal.perpVector();
  return u.isZeroLength() ? OdGeVector3d::kXAxis : u.normal();
}

// Angle of a direction on the circle, counter-clockwise from the arc's start.
double arcParam(const OdGiRecordedPrimitive& prim, const OdGeVector3d& dir)
{
  const OdGeVector3d u = arcAxis(prim);
  const OdGeVector3d v = prim.normal.crossProduct(u);
  double a = std::atan2(dir.dotProduct(v), dir.dotProduct(u));
  // atan2 answers from -pi to pi, while sweeps count up from 0. A direction a quarter turn before
  // the start comes out as -pi/2 and becomes 3pi/2, which can be compared with the sweep.
  return a < 0.0 ? a + 2.0 * kPi : a;
}

bool onArc(const OdGiRecordedPrimitive& prim, const OdGePoint3d& p)
{
  if (prim.kind == OdGiRecordedPrimitive::kCircle)
    return true;
  // The small tolerance keeps a point at the end of the sweep from being lost to rounding.
  return arcParam(prim, p - prim.center) <= prim.sweepAngle + 1e-12;
}

// Snap points of a mode from what the entity draws, for entities that give none themselves.
void geometrySnaps(const OdGiRecordingDraw& drawing, int mode, const OdGePoint3d& cursor,
                   const OdGePoint3d* last, std::vector<OdGePoint3d>& points)
{
  for (const OdGiRecordedPrimitive& prim : drawing.primitives())
  {
    const auto& v = prim.points;
    switch (prim.kind)
    {
    case OdGiRecordedPrimitive::kPolyline:
    case OdGiRecordedPrimitive::kPolygon:
    {
      const bool closed = prim.kind == OdGiRecordedPrimitive::kPolygon;
      // A polygon has one more segment than a polyline, from its last vertex back to the first:
      // four vertices give 4 segments against 3. The modulo below makes that step.
      const size_t segments = v.size() < 2 ? 0 : (closed ? v.size() : v.size() - 1);
      // A chain of one vertex has no segments and stands for a point, which is what a node snap
      // takes.
      if (mode == OdDb::kOsModeNode && v.size() == 1)
        points.push_back(v[0]);
      for (size_t i = 0; i < segments; ++i)
      {
        const OdGePoint3d& a = v[i];
        const OdGePoint3d& b = v[(i + 1) % v.size()];
        if (mode == OdDb::kOsModeEnd)
        {
          points.push_back(a);
          points.push_back(b);
        }
        else if (mode == OdDb::kOsModeMid)
          points.push_back(a + (b - a) * 0.5);
        else if (mode == OdDb::kOsModeNear)
          points.push_back(closestOnSegment(cursor, a, b, false));
        else if (mode == OdDb::kOsModePerp && last)
        {
          // The foot is taken on the whole line, so it may lie beyond the segment's ends.
          const OdGePoint3d foot = closestOnSegment(*last, a, b, true);
          points.push_back(foot);
        }
        else if (mode == kOsModeExtension)
        {
          // Along the line beyond its ends, where the cursor stands near that line.
          const OdGePoint3d q = closestOnSegment(cursor, a, b, true);
          // Where a and b coincide, q is a and t is 0, so no point is given; the lower bound on
          // the divisor avoids 0/0.
          const double t = (q - a).dotProduct(b - a) / std::max((b - a).lengthSqrd(), 1e-300);
          if (t < 0.0 || t > 1.0)
            points.push_back(q);
        }
      }
      break;
    }
    case OdGiRecordedPrimitive::kCircle:
    case OdGiRecordedPrimitive::kArc:
    {
      const OdGePoint3d& c = prim.center;
      const double r = prim.radius;
      const OdGeVector3d u = arcAxis(prim);
      // With u and w as axes, the point at angle t from the start is c + (u cos t + w sin t) * r;
      // the end and middle points below are computed this way.
      const OdGeVector3d w = prim.normal.crossProduct(u);
      const bool arc = prim.kind == OdGiRecordedPrimitive::kArc;
      if (mode == OdDb::kOsModeCen)
        points.push_back(c);
      else if (mode == OdDb::kOsModeEnd && arc)
      {
        points.push_back(c + u * r);
        points.push_back(c + (u * std::cos(prim.sweepAngle) + w * std::sin(prim.sweepAngle)) * r);
      }
      else if (mode == OdDb::kOsModeMid && arc)
      {
        const double h = 0.5 * prim.sweepAngle;
        points.push_back(c + (u * std::cos(h) + w * std::sin(h)) * r);
      }
      else if (mode == OdDb::kOsModeQuad)
      {
        // Quadrants are the points along the plane's X and Y axes.
        OdGeVector3d x = OdGeVector3d::kXAxis.orthoProject(prim.normal);
        // The X axis leaves nothing in the plane when it runs along the normal, so the curve's own
        // axis takes its place.
        if (x.isZeroLength())
          x = u;
        x.normalize();
        const OdGeVector3d y = prim.normal.crossProduct(x);
        for (const OdGeVector3d& d : {x, y, -x, -y})
        {
          const OdGePoint3d q = c + d * r;
          // On an arc, only the quadrants inside its sweep count.
          if (onArc(prim, q))
            points.push_back(q);
        }
      }
      else if (mode == OdDb::kOsModeNear)
      {
        OdGeVector3d d = (cursor - c).orthoProject(prim.normal);
        // A cursor on the axis through the centre is equally far from the whole curve, so no point
        // can be chosen.
        if (!d.isZeroLength())
        {
          const OdGePoint3d q = c + d.normal() * r;
          if (onArc(prim, q))
            points.push_back(q);
        }
      }
      else if (mode == OdDb::kOsModePerp && last)
      {
        // The line from the last point through the centre meets the circle at right angles twice,
        // on the near and on the far side. Both are offered, and the distance to the cursor
        // decides later.
        OdGeVector3d d = (*last - c).orthoProject(prim.normal);
        if (!d.isZeroLength())
          for (const OdGePoint3d& q : {c + d.normal() * r, c - d.normal() * r})
            if (onArc(prim, q))
              points.push_back(q);
      }
      else if (mode == OdDb::kOsModeTan && last)
      {
        const OdGeVector3d d = (*last - c).orthoProject(prim.normal);
        const double dist = d.length();
        // From inside the circle or on it no tangent is offered; the test also keeps r / dist
        // below 1 for acos.
        if (dist > r)
        {
          // The angle at the centre between the last point and each touching point. With r 5 and
          // dist 10 it is acos(0.5), 60 degrees, so the two points lie 60 degrees to either side
          // of e.
          const double a = std::acos(r / dist);
          const OdGeVector3d e = d / dist;
          const OdGeVector3d f = prim.normal.crossProduct(e);
          for (double s : {1.0, -1.0})
          {
            const OdGePoint3d q = c + (e * std::cos(a) + f * (s * std::sin(a))) * r;
            if (onArc(prim, q))
              points.push_back(q);
          }
        }
      }
      break;
    }
    case OdGiRecordedPrimitive::kText:
      if (mode == OdDb::kOsModeIns && !v.empty())
        points.push_back(v[0]);
      break;
    default:
      break;
    }
  }
}

// Turns one OSMODE bit into the entities' snap mode number. Bits without a number give 0 and are
// passed over by Search; kInt is among them, as it needs pairs of entities.
int modeNumber(int bit)
{
  switch (bit)
  {
  case CVyInputPointManager::kEnd:
    return OdDb::kOsModeEnd;
  case CVyInputPointManager::kMid:
    return OdDb::kOsModeMid;
  case CVyInputPointManager::kCen:
    return OdDb::kOsModeCen;
  case CVyInputPointManager::kNode:
    return OdDb::kOsModeNode;
  case CVyInputPointManager::kQuad:
    return OdDb::kOsModeQuad;
  case CVyInputPointManager::kIns:
    return OdDb::kOsModeIns;
  case CVyInputPointManager::kPerp:
    return OdDb::kOsModePerp;
  case CVyInputPointManager::kTan:
    return OdDb::kOsModeTan;
  case CVyInputPointManager::kNear:
    return OdDb::kOsModeNear;
  case CVyInputPointManager::kExt:
    return kOsModeExtension;
  default:
    return 0;
  }
}

// Intersections of two drawn shapes in plan, for entities that cannot intersect themselves.
void shapeIntersections(const Near& a, const Near& b, double deviation, std::vector<OdGePoint3d>& points)
{
  // Both drawings are reduced to chains of points, and each segment of one is tried against each
  // segment of the other. The work grows with the product of the segment counts, and a smaller
  // deviation may raise both. The points found are put at height 0.
  const VyEntityGeometry::Shape sa = VyEntityGeometry::ShapeOf(a.drawing, deviation);
  const VyEntityGeometry::Shape sb = VyEntityGeometry::ShapeOf(b.drawing, deviation);
  for (const auto& ca : sa.chains)
    for (size_t i = 1; i < ca.size(); ++i)
      for (const auto& cb : sb.chains)
        for (size_t k = 1; k < cb.size(); ++k)
        {
          OdGePoint2d q;
          if (VyEntityGeometry::SegmentsIntersect(ca[i - 1], ca[i], cb[k - 1], cb[k], &q))
            points.push_back(OdGePoint3d(q.x, q.y, 0.0));
        }
}
} // namespace

void CVyInputPointManager::Search(const OdGePoint3d& cursor, const OdGePoint3d* lastPoint,
                                  CVyHitTestInfo& hit)
{
  const double aperture = hit.aperture;
  const OdGeExtents2d box(OdGePoint2d(cursor.x - aperture, cursor.y - aperture),
                          OdGePoint2d(cursor.x + aperture, cursor.y + aperture));
  // Only the entities nearest to the cursor take part; a crowded aperture stays fast.
  const size_t kMaxEntities = 16;
  std::vector<std::unique_ptr<Near>> nearby;
  m_index->visit(box, [&](OdDbObjectId id) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    // What is not drawn gives no snap points.
    if (!entity || VyLayerStates::IsOnFrozenLayer(entity.get()) || VyLayerStates::IsOnOffLayer(entity.get()))
      return true;
    auto n = std::make_unique<Near>();
    n->entity = entity;
    n->drawing.drawDrawable(entity.get());
    // The shape's tolerance follows the aperture, so the measured distance stays fine enough at
    // any zoom.
    n->distance = VyEntityGeometry::DistanceTo(VyEntityGeometry::ShapeOf(n->drawing, 0.1 * aperture),
                                               OdGePoint2d(cursor.x, cursor.y));
    // The search box is a square whose corners lie further out than its sides: with an aperture of
    // 10, a corner is about 14.14 away.
    if (n->distance <= aperture * std::sqrt(2.0))
      nearby.push_back(std::move(n));
    return true;
  });
  // Sorting has to come before the cut, or the 16 kept would depend on the order of the visit.
  std::sort(nearby.begin(), nearby.end(), [](const auto& a, const auto& b) { return a->distance < b->distance; });
  if (nearby.size() > kMaxEntities)
    nearby.resize(kMaxEntities);
  // Listed whether or not a snap is found, since deferred trackers work from these entities.
  for (const auto& n : nearby)
    hit.entities.push_back(n->entity->objectId().stub());

  const int modes = hit.requestedModes;
  std::vector<Candidate> candidates;
  const OdGePoint3d last = lastPoint ? *lastPoint : cursor;
  // Goes through the bits from 0x1 to 0x1000 in rising order, which also decides ties between
  // modes further down.
  for (int bit = 1; bit <= kExt; bit <<= 1)
  {
    if (!(modes & bit) || bit == kInt)
      continue;
    const int mode = modeNumber(bit);
    // Tangent and perpendicular need the point they are taken from; without one they are the
    // deferred trackers' to solve.
    if (!mode || ((bit == kTan || bit == kPerp) && !lastPoint))
      continue;
    for (const auto& n : nearby)
    {
      OdGePoint3dArray pts;
      if (mode != kOsModeExtension)
        n->entity->getOsnapPoints(OdDb::OsnapMode(mode), 0, cursor, last, m_worldToEye, pts);
      // An entity's own snap points take precedence; its drawn geometry is used where it gives
      // none, and always for extensions.
      if (pts.empty())
        geometrySnaps(n->drawing, mode, cursor, lastPoint, pts);
      for (const OdGePoint3d& p : pts)
      {
        // A centre is taken from anywhere on its circle.
        const double reach = mode == OdDb::kOsModeCen ? n->distance : -1.0;
        candidates.push_back({mode, p, n->entity->objectId().stub(), nullptr, reach});
      }
    }
  }
  if (modes & kInt)
  {
    // Starting k after i tries each pair once and no entity against itself.
    for (size_t i = 0; i < nearby.size(); ++i)
      for (size_t k = i + 1; k < nearby.size(); ++k)
      {
        OdGePoint3dArray pts;
        const OdResult res = nearby[i]->entity->intersectWith(nearby[k]->entity.get(), OdDb::kOnBothOperands, pts);
        // Success with no points means the two do not meet and is accepted as such. After a
        // failure, points already written are dropped so that they do not mix with those from the
        // shapes.
        if (res != eOk)
        {
          pts.clear();
          shapeIntersections(*nearby[i], *nearby[k], 0.01 * aperture, pts);
        }
        for (const OdGePoint3d& p : pts)
          candidates.push_back({OdDb::kOsModeIntersec, p, nearby[i]->entity->objectId().stub(),
                                nearby[k]->entity->objectId().stub()});
      }
  }

  // The nearest snap point within the aperture wins; nearest is taken only when no other
  // mode found one.
  const Candidate* best = nullptr;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (int pass = 0; pass < 2 && !best; ++pass)
    for (const Candidate& c : candidates)
    {
      // The first pass leaves out nearest and the second takes nothing else. A nearest point lies
      // almost under the cursor on any line, so in a common pass it would beat the end and middle
      // points.
      if ((c.mode == OdDb::kOsModeNear) != (pass == 1))
        continue;
      double d = planDistance(c.point, cursor);
      // For a circle of radius 50 with the cursor 2 away from its edge, the centre counts as 2
      // away and can be taken, though it lies far outside the aperture.
      if (c.reach >= 0.0)
        d = std::min(d, c.reach);
      // The strict comparison keeps the earlier candidate on a tie, so an end point that is also
      // an intersection is reported as an end point. The finite test matters for centres, whose
      // reach could let an infinite point through.
      if (d <= aperture && d < bestDistance && std::isfinite(c.point.x) && std::isfinite(c.point.y))
      {
        // The pointer stays good because candidates no longer grows at this stage.
        best = &c;
        bestDistance = d;
      }
    }
  // The hit keeps the bare cursor and m_snap the mode 0 that ProcessPoint gave them.
  if (!best)
    return;
  hit.point = best->point;
  hit.snapped = true;
  hit.snapMode = best->mode;
  m_snap.mode = best->mode;
  m_snap.point = best->point;
  m_snap.entity = best->entity;
  m_snap.otherEntity = best->other;
  // Appending relies on ProcessPoint having emptied m_snap; otherwise paths of earlier snaps would
  // pile up.
  m_snap.paths.push_back(OdDbFullSubentPath(OdDbObjectId(best->entity)));
  if (best->other)
    m_snap.paths.push_back(OdDbFullSubentPath(OdDbObjectId(best->other)));
}
