#pragma once
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

class CVyView;

// Placement helpers of the modelling commands.
namespace VyCommandUtils
{
// The placement of a solid whose own z axis runs from p1 towards p2, x along `normal`:
// origin p1 (atFirstPoint) or the midpoint. Coincident points, a zero normal or a normal along
// p2 - p1 give no axes: the result is then the translation to that origin alone.
OdGeMatrix3d getSolidTransform(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGeVector3d& normal,
                               bool atFirstPoint);

// The signed height of the cursor point above the working plane (origin and z axis of
// `workingPlane`), as seen in the active document's view: face-on, the distance from the
// origin, negative below the plane; seen at an angle, the height where the line of sight
// through the point meets the upright plane through the origin that faces the viewer.
double getHeight(const OdGeMatrix3d& workingPlane, const OdGePoint3d& point, const OdGeVector3d& unused);
// The same with a given view; none counts as the plan view.
double getHeight(const OdGeMatrix3d& workingPlane, const OdGePoint3d& point, const CVyView* view);
} // namespace VyCommandUtils
