#pragma once
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

// The arc segments of the polyline input, as bulges: what the arc previews show and what the
// input then appends come from these same constructions. Points and vectors are world
// coordinates; angles turn counter-clockwise about the polyline's normal. A construction that
// gives no segment answers false.
namespace VyPlineArcs
{
// The arc that leaves start along the tangent and ends at end. None for an end on the start or
// straight behind it on the tangent line; straight ahead is a straight segment (bulge 0).
bool TangentBulge(const OdGePoint3d& start, const OdGeVector3d& tangent, const OdGePoint3d& end,
                  const OdGeVector3d& normal, double& bulge);
// The bulge of an included angle: tan(angle / 4).
double AngleBulge(double angle);
// The point turned about the centre by the angle.
OdGePoint3d Rotated(const OdGePoint3d& point, const OdGePoint3d& center, double angle, const OdGeVector3d& normal);
// The end of an arc of the included angle and the radius from start, its chord along the
// direction (an angle from xAxis).
OdGePoint3d ChordEnd(const OdGePoint3d& start, double angle, double radius, double direction,
                     const OdGeVector3d& xAxis, const OdGeVector3d& normal);
// The counter-clockwise arc of the radius, at most a half circle, from start to end. None for
// an end on the start or farther than the diameter.
bool RadiusBulge(const OdGePoint3d& start, const OdGePoint3d& end, double radius, const OdGeVector3d& normal,
                 double& bulge);
// The counter-clockwise arc about the centre from start to the direction of the cursor: where
// it ends and its included angle. None for a start or cursor on the centre, or a cursor in the
// start's own direction (no arc short of a whole turn).
bool EndAngleArc(const OdGePoint3d& start, const OdGePoint3d& center, const OdGePoint3d& cursor,
                 const OdGeVector3d& normal, OdGePoint3d& end, double& angle);
// The arc from start through the point to end, its sense from the turn the three points make
// about the normal (so that an arc of more than a half circle keeps its side). None for
// points that coincide or lie on one line.
bool ThreePointBulge(const OdGePoint3d& start, const OdGePoint3d& through, const OdGePoint3d& end,
                     const OdGeVector3d& normal, double& bulge);
} // namespace VyPlineArcs
