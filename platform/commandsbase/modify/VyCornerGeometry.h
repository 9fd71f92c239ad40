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

// The corner made at one vertex of a polyline: the new vertices lie `back` along the incoming
// segment and `forward` along the outgoing one from the vertex, joined by `bulge`.
struct VertexCut
{
  double back = 0, forward = 0, bulge = 0;
};
// Given the unit directions from a vertex to its previous and its next vertex, the cut there;
// false where the vertex cannot get one (the segments are in line).
using CutRule = std::function<bool(const OdGeVector2d& toPrevious, const OdGeVector2d& toNext, VertexCut& cut)>;

// The vertices and bulges of a polyline with its corners cut, vertex after vertex: a vertex
// gets its cut when both its segments are straight and long enough for it and for the cut
// already made at the previous vertex.
struct CornerPlan
{
  std::vector<OdGePoint2d> points;
  std::vector<double> bulges;
  int done = 0;
  int tooShort = 0;
};
CornerPlan PlanCorners(const OdDbPolyline* polyline, const CutRule& rule);
// Replaces the polyline's vertices (opened for write) by the plan's; widths become constant.
void ApplyCorners(OdDbPolyline* polyline, const CornerPlan& plan);

// Angle in [0, 2 pi) of p about c.
double AngleOf(const OdGePoint2d& c, const OdGePoint2d& p);
// The counter-clockwise sweep from a to b, in [0, 2 pi).
double Sweep(double a, double b);
} // namespace VyCornerGeometry
