#pragma once
#include "OdDbPolyline.h"

// The offset of a lightweight polyline with a chosen join at the corners where the offset
// segments draw apart (VyCurves::OffsetGapType); where they run into each other they are cut
// at their meeting point, and segments that this turns round are dropped. Null when nothing
// is left.
OdDbPolylinePtr VyOffsetPolyline(const OdDbPolyline& polyline, double distance, int gapType);
