#pragma once
#include "OdDbObjectId.h"
#include "OdSmartPtr.h"
#include "OdGePoint2d.h"
#include "OdGePoint3d.h"
#include "OdGeVector2d.h"
#include "OdGeVector3d.h"

#include <QString>
#include <functional>
#include <vector>

class OdDbBlockTableRecord;
class OdDbEntity;
class OdDbPolyline;

// The plane geometry that the fillet and chamfer engines share: two lines, rays, construction
// lines, arcs or circles of one plane, read into that plane's coordinates, the corner between
// them, and the curves written back trimmed or extended to a point.
namespace VyCornerGeometry
{
// The plane of the two curves: its origin and axes in world coordinates. The X axis is the
// arbitrary axis of the normal, so arc angles in the plane are the arcs' own angles.
struct Frame
{
  OdGePoint3d origin;
  OdGeVector3d x, y, normal;
  OdGePoint2d toPlane(const OdGePoint3d& p) const;
  OdGePoint3d toWorld(const OdGePoint2d& p) const;
};

struct Curve
{
  enum Kind
  {
    kSegment,
    kRay,
    kXline,
    kArc,
    kCircle
  };
  Kind kind = kSegment;
  OdDbObjectId id;
  // Linear kinds: the start (base) point and the unit direction; a segment's end point.
  OdGePoint2d start, end;
  OdGeVector2d direction;
  // Arcs and circles: counter-clockwise in the plane from startAngle to endAngle.
  OdGePoint2d center;
  double radius = 0;
  double startAngle = 0, endAngle = 0;
  bool isLinear() const { return kind == kSegment || kind == kRay || kind == kXline; }
};

// Reads two entities into one plane. False with the reason when they are of other kinds, lie
// in different planes or a line has no length.
bool ReadPair(const OdDbEntity* first, const OdDbEntity* second, Frame& frame, Curve& a, Curve& b,
              QString& error);

// Reads one line, ray, construction line, arc or circle into the plane of the frame.
bool ReadCurve(const OdDbEntity* entity, const Frame& frame, Curve& curve, QString& error);
// How far a point of the curve's line or circle lies beyond the curve itself.
double OffCurve(const Curve& curve, const OdGePoint2d& p);

// The point of a curve nearest to p, the line kinds taken as infinite.
OdGePoint2d Foot(const Curve& curve, const OdGePoint2d& p);
// The meeting point of two lines; false when they are parallel.
bool LineCorner(const Curve& a, const Curve& b, OdGePoint2d& corner);
// The points where the two curves meet, extended beyond their ends.
std::vector<OdGePoint2d> Crossings(const Curve& a, const Curve& b);

// Trims or extends the curve to end at `at`, keeping the part on the side of `pick` (for the
// line kinds, the side of `pick` seen from `corner`). False when nothing would be kept.
bool TrimTo(Curve& curve, const OdGePoint2d& at, const OdGePoint2d& pick, const OdGePoint2d& corner);
// Writes the curve back into its entity (opened for write). A ray kept behind its base point
// becomes a line: the new entity is returned in `replacement`, to be appended in its place.
void WriteBack(const Curve& curve, const Frame& frame, OdDbEntity* entity, OdSmartPtr<OdDbEntity>& replacement);
// Writes the two trimmed curves back into the entities `ids`, appending to `space` any
// replacement in place of the entity it replaces.
void WriteBackPair(const Curve& a, const Curve& b, const Frame& frame, const OdDbObjectId (&ids)[2],
                   OdDbBlockTableRecord* space);

// One segment of a lightweight polyline in its plane: from start to end, straight or an arc
// by its bulge, with the widths at its two ends.
struct Segment
{
  OdGePoint2d start, end;
  double bulge = 0, startWidth = 0, endWidth = 0;
  double length() const;
  // How far along the segment the point lies, 0 at its start and 1 at its end.
  double fractionOf(const OdGePoint2d& p) const;
  OdGePoint2d pointAt(double fraction) const;
  // The unit direction of travel at its start and at its end.
  OdGeVector2d startDirection() const;
  OdGeVector2d endDirection() const;
  // The segment as a line segment or an arc.
  Curve curve() const;
};
// The segment of the polyline that starts at vertex index.
Segment SegmentOf(const OdDbPolyline* polyline, unsigned index);
// The bulge of the arc about centre from `from` to `to` that leaves `from` along `direction`.
double BulgeFrom(const OdGePoint2d& centre, const OdGePoint2d& from, const OdGePoint2d& to,
                 const OdGeVector2d& direction);

// The corner made at one vertex of a polyline: the incoming segment now ends at `back`, the
// outgoing one starts at `forward`, and the two are joined by `bulge`.
struct VertexCut
{
  OdGePoint2d back, forward;
  double bulge = 0;
};
enum CutAnswer
{
  kNoCorner, // the segments run on in line: nothing to do there
  kCut,
  kNoRoom // the corner cannot be made within the segments
};
// Given the segments that meet at a vertex, the cut there.
using CutRule = std::function<CutAnswer(const Segment& incoming, const Segment& outgoing, VertexCut& cut)>;

// The vertices, bulges and widths of a polyline with its corners cut, vertex after vertex: a
// vertex gets its cut when it lies within both its segments and leaves room for the cuts
// already made at its neighbours. With onlyVertex set, that vertex alone is looked at.
struct CornerPlan
{
  std::vector<OdGePoint2d> points;
  std::vector<double> bulges, startWidths, endWidths;
  int done = 0;
  int tooShort = 0;
};
CornerPlan PlanCorners(const OdDbPolyline* polyline, const CutRule& rule, int onlyVertex = -1);
// Replaces the polyline's vertices (opened for write) by the plan's.
void ApplyCorners(OdDbPolyline* polyline, const CornerPlan& plan);
// The lightweight polyline to plan the corners of the polyline on: the polyline itself, or a copy
// of a simple or curve-fit 2D polyline; null for other objects.
OdSmartPtr<OdDbPolyline> PlanningPolyline(const OdDbObject* object);
// Writes the plan into the polyline of the id, a 2D one through `planned`, the copy it was
// planned on (released here).
void WritePlan(OdDbObjectId id, OdSmartPtr<OdDbPolyline>& planned, const CornerPlan& plan);

// A lightweight polyline that takes part in a pair by the segment it was picked at.
struct PolylinePick
{
  OdDbObjectId id;
  int segment = -1; // -1: the entity is not a polyline
  int vertices = 0;
  bool closed = false;
  Frame frame; // the polyline's own plane
  Segment shape;
  bool isPolyline() const { return segment >= 0; }
};
// The segment nearest to the pick, or -1 for a polyline without segments.
int PickedSegment(const OdDbPolyline* polyline, const OdGePoint3d& pick);
// The plane of the polyline, in which its vertices are given.
Frame PolylineFrame(const OdDbPolyline* polyline);
// The entity to read as the curve of a pair: a lightweight polyline is stood in for by a line
// or arc of the segment at the pick (described in `picked`); any other entity is itself.
OdSmartPtr<OdDbEntity> PairEntity(const OdDbEntity* entity, const OdGePoint3d& pick, PolylinePick& picked);
// The picked segment once trimmed to `curve`: one of its ends has moved. False when that end
// is not a free end of the polyline, which would leave the polyline in two.
bool TrimmedSegment(const Curve& curve, const Frame& frame, const PolylinePick& picked, Segment& trimmed);
// Writes the two trimmed curves back, a polyline's through its segment (already checked).
void WriteBackPick(const Curve& curve, const Frame& frame, OdDbObjectId id, const PolylinePick& pick,
                   OdDbBlockTableRecord* space);
void WriteBackPicks(const Curve& a, const Curve& b, const Frame& frame, const OdDbObjectId (&ids)[2],
                    const PolylinePick (&picks)[2], OdDbBlockTableRecord* space);
// The vertex where the segments picked at the two points meet; -1 for the same segment, -2
// for segments that do not meet.
int CornerVertex(const OdDbPolyline* polyline, const OdGePoint3d (&picks)[2]);
// Makes the plan's cut at that vertex of the polyline of the id, planned on `planned` (see
// WritePlan): in it when trimming, else as an arc or line of its own appended to the space.
void ApplyVertexCut(OdDbObjectId id, OdSmartPtr<OdDbPolyline>& planned, const CornerPlan& plan, int vertex, bool trim,
                    OdDbBlockTableRecord* space);
// The arc or line of a cut made between two segments of one polyline, as an entity of its own.
OdSmartPtr<OdDbEntity> CutEntity(const OdDbPolyline* polyline, const VertexCut& cut);

// Angle in [0, 2 pi) of p about c.
double AngleOf(const OdGePoint2d& c, const OdGePoint2d& p);
// The counter-clockwise sweep from a to b, in [0, 2 pi).
double Sweep(double a, double b);
} // namespace VyCornerGeometry
