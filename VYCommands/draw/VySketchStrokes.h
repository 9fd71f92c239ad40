#pragma once
#include "OdGePoint2d.h"

#include <vector>

// The freehand strokes of SKETCH as point lists in the plane of the sketch, and the rules by
// which the pen lays them down and the eraser cuts them back.
namespace VySketchStrokes
{
typedef std::vector<OdGePoint2d> Stroke;

// One cursor position with the pen down. The last vertex rides on the cursor; once the
// segment before it is longer than the increment (or, while the stroke has at most two
// vertices, once the cursor is more than an increment from it), the cursor adds a new vertex.
// While a connection is pending, the stroke waits until the cursor comes within an increment
// of its end. True when a vertex was added (which ends a pending connection).
bool FollowCursor(Stroke& stroke, const OdGePoint2d& cursor, double increment, bool connectPending);

// The strokes of the snapshot as the eraser at the cursor leaves them: when the cursor lies
// within half an increment of a stroke, that stroke is cut back to the point nearest the
// cursor and every later stroke goes; otherwise all of them stay. Of two strokes at the same
// distance the older is cut.
std::vector<Stroke> EraseStep(const std::vector<Stroke>& snapshot, const OdGePoint2d& cursor, double increment);

// Before recording: drops the riding last vertex when it has not yet covered an increment.
void TrimRidingVertex(Stroke& stroke, double increment);
} // namespace VySketchStrokes
