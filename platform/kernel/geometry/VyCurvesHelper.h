#pragma once
#include "OdGeArrays.h"
#include "OdGeExtents3d.h"
#include "OdGeLineSeg3d.h"
#include "OdGeTol.h"

#include <memory>
#include <vector>

class OdDb2dPolyline;
class OdDb3dPolyline;
class OdGeCircArc2d;
class OdDbCurve;
class OdGePlane;
class OdGeRay3d;
class OdDbEntity;
class OdDbPolyline;
class OdRxObject;
template <class T> class OdSmartPtr;
class OdGeCurve3d;

namespace VyIntersect
{
// Which ends of a curve may be prolonged when a solution is looked for on it: with none, a
// point must lie on the curve as it is; with both, an arc counts as its whole circle and a
// segment as its whole line.
enum ExtendPoint
{
  kExtendNone = 0,
  kExtendStart = 1,
  kExtendEnd = 2,
  kExtendBoth = 3
};
}

// Lines that touch curves: the geometry behind deferred tangent and perpendicular snaps of
// the line and polyline commands. Lines, rays, segments, circles and arcs are understood; the
// curves are taken to lie in one plane (the plane of the circle, or of the two lines).
namespace VyCurvesHelper
{
// The snap kinds, numbered as the kernel's entity-snap modes.
enum LineSnapMode
{
  kSnapPerpendicular = 8,
  kSnapTangent = 9
};

// How one solution is chosen when there are several.
enum VectorComposition
{
  kFirstFound = 0,
  kNearestToPicks = 2
};

// The segment that meets curve1 with mode1 and curve2 with mode2; its start lies on curve1 and
// its end on curve2. Among several, the one whose ends lie nearest the pick points. False
// when there is none. info (may be null) receives the number of candidate lines found.
bool CalculateLineOsnapOsnapTo(const OdGeCurve3d& curve1, const OdGePoint3d& pick1, VyIntersect::ExtendPoint extend1,
                               int mode1, const OdGeCurve3d& curve2, const OdGePoint3d& pick2,
                               VyIntersect::ExtendPoint extend2, int mode2, OdGeLineSeg3d& result,
                               const OdGeTol& tol, VectorComposition composition, int* info);

// The segment along displacement whose start meets the circle or arc with mode (the end is the
// start plus the displacement). Among the two, the start nearest the pick point. False for
// other curves, a zero displacement, or when the start would leave an arc that may not extend.
bool CalculateLineOsnapTo(const OdGeCurve3d& curve, const OdGePoint3d& pick, VyIntersect::ExtendPoint extend,
                          int mode, const OdGeVector3d& displacement, OdGeLineSeg3d& result, const OdGeTol& tol,
                          VectorComposition composition, int* info);

// The points of the curve where a line from lastPoint is tangent to it (circles and arcs) or
// perpendicular to it (lines and circles), nearest the pick point first. Points on an arc or a
// segment must lie on it; the foot on a line, ray or segment is taken on its whole line.
void LineSnapPointsFrom(const OdGeCurve3d& curve, int mode, const OdGePoint3d& lastPoint, const OdGePoint3d& pick,
                        OdGePoint3dArray& points, const OdGeTol& tol = OdGeContext::gTol);

// The geometric curve of a line, arc, circle or ellipse entity (a polyline's segment is taken
// apart first); null for other entities.
std::unique_ptr<OdGeCurve3d> ConvertToGeObject(const OdDbEntity* entity);

// Writes the vertices of the lightweight polyline, in world coordinates, into the 3D polyline
// in place (moved, appended or removed), with its closed flag. False, and nothing changed,
// when the polyline has an arc segment, which a 3D polyline cannot hold.
bool ConvertPolylineTo3dPolyline(const OdDbPolyline* polyline, OdDb3dPolyline* target);

// The bulge of the arc as a polyline segment stores it, without sign: tan(included angle / 4).
double GetBulgeAngle(const OdGeCircArc2d& arc);

// Fills the 2D polyline (made when null; it must not be in a drawing) with the shape, plane,
// widths and properties of the lightweight polyline; with transferId the 2D polyline also takes
// its place in the drawing (id, handle, extended data, extension dictionary), and nothing else
// is to hand the id over again. False, with the drawing unchanged, when that cannot be done.
bool ConvertPolylineTo2dPolyline(const OdDbPolyline* polyline, OdSmartPtr<OdDb2dPolyline>& result, bool transferId);

// The distance to hand to VyCurves::offsetCurve for the entity to lie `distance` away on the
// side its sign names. Every kind the offset knows measures alike, so the distance comes back.
double GetOffsetDistanceByObjectType(const OdDbEntity* entity, double distance);

// The distance of the point from the curve, signed as VyCurves::offsetCurve takes it, so that
// offsetting the curve by it passes through the point. The point is first carried along the
// view direction into the curve's plane. 0 when valid; 1 without a curve, 2 when the point
// cannot reach the plane along the view, 3 when the curve gives no nearest point or tangent.
int GetSignedDistance(const OdGePoint3d& point, const OdDbCurve* curve, const OdGeVector3d& viewDirection,
                      double& distance);

// One entity made of two that meet end to start (either way round): two lightweight polylines,
// two splines, or a line or arc with a polyline. The mode is kept for callers that pass it.
// False, with `joined` untouched, when they do not meet within tol or cannot be joined.
bool JoinDbObjects(const OdDbEntity* first, const OdDbEntity* second, OdSmartPtr<OdRxObject>& joined, int mode,
                   const OdGeTol& tol);

// Whether the entity is an arc, circle, ellipse or elliptical arc; its centre goes to *center
// when given. The last argument is kept for callers that pass it.
bool HasDbObjectCenter(const OdDbEntity* entity, OdGePoint3d* center, bool = true);

// The bounds of an arc brought into one turn, as geNormalizeArcBounds does.
void NormalizeArcBounds(double& start, double& end, int rangeType = 1, int rangeOrder = 1, double tol = 0.0,
                        double* sweep = nullptr, double period = -1.0);
// A parameter of the arc moved by whole turns to lie from the normalised start onwards;
// *inside, when given, tells whether it then lies within the bounds (within tol).
void NormalizeArcBoundTo(double& value, double start, double end, int rangeType = 1, int rangeOrder = 1,
                         double tol = 0.0, bool* inside = nullptr);

// A lightweight polyline of the 2D polyline's curve, plane, widths and, with properties, its
// properties. False for a polyline without vertices.
bool Convert2dPolylineToPolyline(const OdDb2dPolyline* polyline, OdSmartPtr<OdDbPolyline>& result, bool properties);

// A lightweight polyline of the curve's vertices and bulges: the polyline itself when it is a
// lightweight one, a copy (outside any drawing) of a simple or curve-fit 2D polyline, with its
// properties when asked. False for other curves.
bool ConvertToDbPolyline(const OdDbCurve* curve, OdSmartPtr<OdDbPolyline>& result, bool properties);

// The tolerance scaled to the size of the extents, so that large drawings are not held to
// the precision of small ones.
OdGeTol NormalizeGeometricTolerance(const OdGeTol& tol, const OdGeExtents3d& extents);

// Every parameter of the curve at the point: a polyline that passes the point more than once
// gives each pass (a vertex counts once). False when the point is not on the curve.
bool GetDbObjectParamsByPoint(const OdDbCurve* curve, const OdGePoint3d& point, OdGeDoubleArray& params,
                              const OdGeTol& tol);
// Curves made of several segments (the polylines).
bool IsDbCurveCompound(const OdDbEntity* entity);
bool IsDbObjectPolyline(const OdDbEntity* entity, void* = nullptr, void* = nullptr);
bool IsDbObjectSpline(const OdDbEntity* entity);
// The geometric extents of the entity; false when it has none.
bool GetDbObjectExtents(const OdDbEntity* entity, OdGeExtents3d& extents, bool = true, bool = true);
// The length of the extents' diagonal (0 for invalid extents).
double GetExtentsLength(const OdGeExtents3d& extents, bool = true);
// Whether v2 is perpendicular to the direction of v1 within the tolerance, measured in the
// units of v2: a v2 scaled by an entity's size makes the test relative to that size.
bool IsPerpendicularAsymmetricTo(const OdGeVector3d& v1, const OdGeVector3d& v2, double tol, void* = nullptr);
// The line and arc entities of a polyline's segments, in order, outside any database.
bool QueryExplodePolylineToDbCurves(const OdDbCurve* polyline, std::vector<OdSmartPtr<OdDbCurve>>& segments);

// Which segments of a polyline an explode gave: segment indexes run from 0 to count - 1 along
// the polyline; indexes[i] is the index of segments[i].
struct ExplodeContext
{
  int startIndex = 0;
  int endIndex = 0;
  int count = 0;
  std::vector<int> indexes;
};
// The same segments each running the polyline's way (an arc of a clockwise bulge is turned
// round), skipping segments of no length; false for other entities or without segments.
bool QueryExplodePolylineToDbCurves(const OdDbCurve* polyline, std::vector<OdSmartPtr<OdDbCurve>>& segments,
                                    const OdGeTol& tol, ExplodeContext& context);

// The continuation of a line, arc, elliptical arc (or a polyline's line or arc segment) beyond
// its start or (atEnd) its end, as a new curve outside any drawing that begins at that end and
// whose parameter grows with the distance from it: a ray, or the rest of the circle or ellipse.
bool CreateDbObjectExtensionDiff(const OdDbCurve* curve, OdSmartPtr<OdDbCurve>& extension, const OdGeTol& tol,
                                 bool atEnd);

// The geometry of a line or a ray entity; false for other entities.
bool ConvertToGeObject(const OdDbEntity* entity, OdGeLineSeg3d& line);
bool ConvertToGeObject(const OdDbEntity* entity, OdGeRay3d& ray);

// A 3D polyline projected along the direction onto the plane, as a new 2D polyline in that
// plane; false for other entities or a direction within the plane.
bool ProjectDbObject(const OdDbEntity* entity, const OdGePlane& plane, const OdGeVector3d& direction,
                     OdSmartPtr<OdDbEntity>& result, const OdGeTol& tol, bool properties);
} // namespace VyCurvesHelper
