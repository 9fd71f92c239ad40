#pragma once
#include "OdDbEntity.h"

class OdDbCurve;

// Curve operations of the kernel that the curve-editing commands share.
namespace VyCurves
{
// How the offset pieces of a polyline that draw apart at a corner are joined.
enum OffsetGapType
{
  kGapNatural = 0, // extended until they meet
  kGapArc = 1,     // rounded about the corner
  kGapChamfer = 2  // cut by a straight line at the offset distance from the corner
};

// The curves at `distance` from a planar curve: lines, arcs, circles, ellipses (as splines),
// splines, rays, construction lines, lightweight, 2D and 3D polylines. A positive distance lies
// to the right of the direction of travel seen against the curve's normal (tangent x normal),
// so circles, arcs and ellipses grow; VyCurvesHelper::GetSignedDistance measures the same way.
// Segments of a polyline that shrink to nothing are dropped. True with the new curves appended
// (none when the whole curve shrinks away); false when the curve cannot be offset. The copies
// are not in a database. The last argument is kept for callers that pass it.
bool offsetCurve(const OdDbCurve* curve, double distance, int gapType, OdRxObjectPtrArray& curves, bool = false);
} // namespace VyCurves
