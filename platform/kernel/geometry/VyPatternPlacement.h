#pragma once
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

#include <vector>

class OdDbCurve;

// Where the items of a pattern go: the maths that plain and associative patterns share. Each
// item is the transform that takes the sources to it; the first item is the sources' own
// place (the identity).
namespace VyPatternPlacement
{
// The most items a pattern may hold (the profile's "Patterns/MaxItems", 100000 when missing).
int MaxItemCount();

// A grid along the axes, levels outermost, then rows, then columns.
std::vector<OdGeMatrix3d> Grid(int rows, int columns, int levels, double rowSpacing, double columnSpacing,
                               double levelSpacing, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                               const OdGeVector3d& zAxis);

// The item turned by angle about the normal through centre; without rotateItems only the
// base point moves along the circle and the item keeps its orientation.
OdGeMatrix3d PolarItem(const OdGePoint3d& centre, const OdGePoint3d& basePoint, double angle, bool rotateItems,
                       const OdGeVector3d& normal);

// The length of a curve, 0 when it has none; closed is set when the curve closes.
double PathLength(const OdDbCurve* curve, bool& closed);
// True when items are laid from the curve's start: the pick lies on its first half.
bool StartsAtStart(const OdDbCurve* curve, const OdGePoint3d& pick);
// The normal of the plane a path lies in; a straight path lies in the working plane.
OdGeVector3d PathNormal(const OdDbCurve* curve, const OdGeVector3d& tangent, const OdGeVector3d& planeNormal);
// The perpendicular of a tangent within the path's plane: the rows' direction.
OdGeVector3d RowDirection(const OdGeVector3d& tangent, const OdGeVector3d& normal);
// The point and tangent at a distance along the curve; a distance off the curve takes the
// nearer end. False when the curve has no tangent there.
bool PathPointAt(const OdDbCurve* curve, double distance, double length, OdGePoint3d& point, OdGeVector3d& tangent);
// The item at pathPoint of sources that lie at the first item's pathStart: moved along, and
// with align turned as the tangent turned.
OdGeMatrix3d PathItem(const OdGePoint3d& pathStart, const OdGeVector3d& startTangent, const OdGePoint3d& pathPoint,
                      const OdGeVector3d& tangent, bool align, const OdGeVector3d& normal);
} // namespace VyPatternPlacement
