/*
 * Lets one segment of a polyline take part in an operation on two curves. PairEntity finds the
 * picked segment and returns a line or arc in its place, together with a PolylinePick that
 * remembers where it came from. Once the curves are changed, TrimmedSegment works out which end
 * moved and whether the polyline allows that, and WriteBackPick stores the result. CornerVertex
 * and ApplyVertexCut serve the case where both picks lie on the same polyline. Points pass through
 * world space whenever the frame of the pair and that of the polyline meet.
 */
#include "VyCornerGeometry.h"

#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbCurveGeometry.h"
#include "OdDbLine.h"
#include "OdDb2dPolyline.h"
#include "OdDbPolyline.h"

#include <cmath>

// A polyline in a pair of curves: the segment that stands for it, and the segment written
// back into it.
namespace VyCornerGeometry
{
namespace
{
constexpr double kTol = 1e-9;

// The tolerance grows with the coordinates, because points that went through two frames lose
// digits far from the origin: about 1e-7 near (0,0), about 2e-4 at (1000,1000).
bool same(const OdGePoint2d& a, const OdGePoint2d& b)
{
  return (a - b).length() <= 1e-7 * (1 + std::abs(a.x) + std::abs(a.y));
}

// The two ends of the curve in the polyline's plane.
void endsOf(const Curve& curve, const Frame& frame, const Frame& own, OdGePoint2d& p, OdGePoint2d& q)
{
  if (curve.kind == Curve::kArc)
  {
    const OdGePoint2d s = curve.center + OdGeVector2d(std::cos(curve.startAngle), std::sin(curve.startAngle)) * curve.radius;
    const OdGePoint2d e = curve.center + OdGeVector2d(std::cos(curve.endAngle), std::sin(curve.endAngle)) * curve.radius;
    p = own.toPlane(frame.toWorld(s));
    q = own.toPlane(frame.toWorld(e));
    return;
  }
  p = own.toPlane(frame.toWorld(curve.start));
  q = own.toPlane(frame.toWorld(curve.end));
}

// A segment of the polyline's plane as the line or arc it is in the world.
OdSmartPtr<OdDbEntity> SegmentEntity(const Segment& segment, const Frame& f)
{
  if (segment.bulge == 0)
  {
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(f.toWorld(segment.start));
    line->setEndPoint(f.toWorld(segment.end));
    return line.get();
  }
  // The angles are handed over unchanged, which is right only if f.x is the axis that the arc's
  // normal implies; PolylineFrame builds its frame that way.
  const Curve c = segment.curve();
  OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
  arc->setNormal(f.normal);
  arc->setCenter(f.toWorld(c.center));
  arc->setRadius(c.radius);
  arc->setStartAngle(c.startAngle);
  arc->setEndAngle(c.endAngle);
  return arc.get();
}
} // namespace

// Gives -1 when there is no segment, and 0 when the closest point cannot be found. The whole part
// of the parameter is the segment index; at the far end of an open polyline with 4 vertices it is
// 3, which the clamp turns into segment 2.
int PickedSegment(const OdDbPolyline* polyline, const OdGePoint3d& pick)
{
  const int vertices = static_cast<int>(polyline->numVerts());
  const int segments = polyline->isClosed() ? vertices : vertices - 1;
  if (segments < 1)
    return -1;
  OdGePoint3d on;
  double param = 0;
  if (polyline->getClosestPointTo(pick, on) != eOk || polyline->getParamAtPoint(on, param) != eOk)
    return 0;
  return std::max(0, std::min(segments - 1, static_cast<int>(std::floor(param))));
}

// With the origin raised by the elevation along the normal, plane coordinates in this frame are
// the polyline's own vertex coordinates.
Frame PolylineFrame(const OdDbPolyline* polyline)
{
  Frame frame;
  frame.normal = polyline->normal().normal();
  frame.x = odDbOcsXAxis(frame.normal);
  frame.y = frame.normal.crossProduct(frame.x);
  frame.origin = OdGePoint3d() + frame.normal * polyline->elevation();
  return frame;
}

// An entity without a polyline form or without segments is returned itself and picked stays reset.
// Otherwise the result is a new entity that is not added to the database; it takes the properties
// of the original so that it can pass for it.
OdSmartPtr<OdDbEntity> PairEntity(const OdDbEntity* entity, const OdGePoint3d& pick, PolylinePick& picked)
{
  picked = PolylinePick();
  // A 2D polyline takes part through a lightweight copy of it.
  const OdSmartPtr<OdDbPolyline> shape = PlanningPolyline(entity);
  const OdDbPolyline* polyline = shape.get();
  if (!polyline || PickedSegment(polyline, pick) < 0)
    return OdSmartPtr<OdDbEntity>(const_cast<OdDbEntity*>(entity));
  picked.id = entity->objectId();
  picked.segment = PickedSegment(polyline, pick);
  picked.vertices = static_cast<int>(polyline->numVerts());
  picked.closed = polyline->isClosed();
  picked.frame = PolylineFrame(polyline);
  picked.shape = SegmentOf(polyline, static_cast<unsigned>(picked.segment));
  OdSmartPtr<OdDbEntity> standIn = SegmentEntity(picked.shape, picked.frame);
  standIn->setPropertiesFrom(entity);
  return standIn;
}

// True means the polyline can take the change. The end that still matches the old segment is the
// fixed one: for (0,0) to (10,0) trimmed to (0,0) to (8,0) the start stays and the end moves.
// Either p or q can match, since an arc curve does not keep the direction of its segment.
bool TrimmedSegment(const Curve& curve, const Frame& frame, const PolylinePick& picked, Segment& trimmed)
{
  OdGePoint2d p, q;
  endsOf(curve, frame, picked.frame, p, q);
  const Segment& s = picked.shape;
  trimmed = s;
  bool startMoved;
  if (same(p, s.start) || same(q, s.start))
  {
    trimmed.end = same(p, s.start) ? q : p;
    startMoved = false;
    // Neither end moved, so there is nothing that could disturb a neighbour.
    if (same(trimmed.end, s.end))
      return true;
  }
  else
  {
    trimmed.start = same(p, s.end) ? q : p;
    startMoved = true;
  }
  // Only the outer ends of an open polyline may move; any other vertex is shared and would drag
  // the adjoining segment along.
  const bool freeEnd = !picked.closed && (startMoved ? picked.segment == 0 : picked.segment == picked.vertices - 2);
  if (!freeEnd)
    return false;
  if (curve.kind == Curve::kArc)
  {
    const double sweep = Sweep(curve.startAngle, curve.endAngle);
    // The curve's sweep carries no direction, so the sign comes from the old bulge: a clockwise
    // arc cut down to 45 degrees gets -tan(11.25 degrees) = -0.199.
    trimmed.bulge = (s.bulge > 0 ? 1 : -1) * std::tan(sweep / 4);
  }
  return (trimmed.end - trimmed.start).length() > kTol;
}

// The answer of TrimmedSegment is not looked at here, so a caller has to ask it before anything is
// written. Other entities go through WriteBack, and if that yields a replacement, it is added
// before the old entity is erased.
void WriteBackPick(const Curve& curve, const Frame& frame, OdDbObjectId id, const PolylinePick& pick,
                   OdDbBlockTableRecord* space)
{
  if (!pick.isPolyline())
  {
    OdSmartPtr<OdDbEntity> entity = id.openObject(OdDb::kForWrite);
    OdSmartPtr<OdDbEntity> replacement;
    WriteBack(curve, frame, entity.get(), replacement);
    if (replacement)
    {
      space->appendOdDbEntity(replacement.get());
      entity->erase();
    }
    return;
  }
  Segment trimmed;
  TrimmedSegment(curve, frame, pick, trimmed);
  OdDbObjectPtr target = id.openObject(OdDb::kForWrite);
  OdSmartPtr<OdDbPolyline> polyline = PlanningPolyline(target.get());
  const unsigned k = static_cast<unsigned>(pick.segment);
  polyline->setPointAt(k, trimmed.start);
  polyline->setPointAt((k + 1) % polyline->numVerts(), trimmed.end);
  polyline->setBulgeAt(k, trimmed.bulge);
  // For a 2D polyline the points above went into a converted copy, which now has to be carried
  // over.
  if (OdDb2dPolyline* old = OdDb2dPolyline::cast(target.get()).get())
    old->setFromPolyline(polyline.get());
}

void WriteBackPicks(const Curve& a, const Curve& b, const Frame& frame, const OdDbObjectId (&ids)[2],
                    const PolylinePick (&picks)[2], OdDbBlockTableRecord* space)
{
  WriteBackPick(a, frame, ids[0], picks[0], space);
  WriteBackPick(b, frame, ids[1], picks[1], space);
}

// Gives the vertex shared by the two picked segments, -1 if both picks hit the same segment and -2
// if the segments do not touch. Segment i starts at vertex i, so segments 2 and 3 share vertex 3.
// PlanCorners reads any negative number as all corners, so -2 must be sorted out before it is
// called.
int CornerVertex(const OdDbPolyline* polyline, const OdGePoint3d (&picks)[2])
{
  const int i = PickedSegment(polyline, picks[0]), j = PickedSegment(polyline, picks[1]);
  const int n = static_cast<int>(polyline->numVerts());
  if (i < 0 || j < 0)
    return -2;
  if (i == j)
    return -1;
  if (j == i + 1 || i == j + 1)
    return std::max(i, j);
  // The closing segment of a closed polyline ends where segment 0 starts.
  if (polyline->isClosed() && std::min(i, j) == 0 && std::max(i, j) == n - 1)
    return 0;
  return -2;
}

// Expects a plan in which this vertex alone was cut. The points before it then keep their places:
// for vertex 2 the cut runs from point 2 to point 3. Without trim the polyline stays as it is and
// only the cut is added as an entity of its own. The caller's pointer is released either way.
void ApplyVertexCut(OdDbObjectId id, OdSmartPtr<OdDbPolyline>& planned, const CornerPlan& plan, int vertex, bool trim,
                    OdDbBlockTableRecord* space)
{
  if (trim)
  {
    WritePlan(id, planned, plan);
    return;
  }
  const OdSmartPtr<OdDbPolyline> polyline = planned;
  planned.release();
  // The cut vertex became two in the plan: the new segment runs from the first of them.
  VertexCut cut;
  cut.back = plan.points[vertex];
  cut.forward = plan.points[vertex + 1];
  cut.bulge = plan.bulges[vertex];
  space->appendOdDbEntity(CutEntity(polyline.get(), cut).get());
}

OdSmartPtr<OdDbEntity> CutEntity(const OdDbPolyline* polyline, const VertexCut& cut)
{
  const Frame f = PolylineFrame(polyline);
  Segment s;
  s.start = cut.back;
  s.end = cut.forward;
  s.bulge = cut.bulge;
  OdSmartPtr<OdDbEntity> made = SegmentEntity(s, f);
  made->setPropertiesFrom(polyline);
  return made;
}
} // namespace VyCornerGeometry
