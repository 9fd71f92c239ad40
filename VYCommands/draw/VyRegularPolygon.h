#pragma once
#include "OdGeArrays.h"
#include "OdGePoint2d.h"
#include "OdGePoint3d.h"

// The corners of regular polygons, in the plane coordinates of the polygon (x and y in its
// plane, z its height), in the order in which they are worked out. The polygon commands and
// their previews build their polylines from these.
namespace VyRegularPolygon
{
// By one side from a to b: vertex 0 is b, each next one turns left by a full turn over n,
// so the polygon lies to the left of a->b and the last vertex comes back to a.
OdGePoint3dArray EdgeVertices(const OdGePoint3d& a, const OdGePoint3d& b, int n);

// Inscribed in the circle about center through the picked corner; the corners run clockwise
// from it.
OdGePoint3dArray CornerVertices(const OdGePoint3d& center, const OdGePoint3d& corner, int n);

// Circumscribed about the circle about center through the picked middle of a side; the corners
// run clockwise and the picked point is the middle of the side from the last corner to the first.
OdGePoint3dArray SideVertices(const OdGePoint3d& center, const OdGePoint3d& sideMiddle, int n);

// Inscribed in a circle of the typed radius: the closing side is parallel to the snap angle and
// lies on the side of the centre reached by turning that direction clockwise.
OdGePoint3dArray TypedCornerVertices(const OdGePoint3d& center, double radius, int n, double snapAngle);

// Circumscribed about a circle of the typed radius: the middle of one side lies opposite the
// snap direction from the centre.
OdGePoint3dArray TypedSideVertices(const OdGePoint3d& center, double radius, int n, double snapAngle);

// The counter-clockwise polygon whose first side runs from first to second: vertex 0 is first,
// vertex 1 second. Equal corners give n vertices on the first.
OdGePoint2dArray SideCornerVertices(const OdGePoint2d& first, const OdGePoint2d& second, unsigned n);
} // namespace VyRegularPolygon
