#pragma once
#include "OdGePoint3d.h"
#include "OdGeTol.h"

#include <map>
#include <vector>

// The cut points of a piece that TRIM examines, by curve parameter, and the stretch between
// them that a pick removes.
namespace VyTrimCuts
{
typedef std::map<double, OdGePoint3d> CutList;

// Adds the parameter t of the cut point p unless it duplicates an entry: a cut at an end of an
// open curve, or twice at one place of a closed one, counts once; a polyline or spline (family)
// that passes one point at two parameters further apart than e keeps both.
void addCut(CutList& cuts, double t, const OdGePoint3d& p, bool closed, bool family, double e, const OdGeTol& tol);

// The split parameters around the pick parameter p, in rising order; none when the piece
// cannot be cut there. kind becomes 2 (circle) or 1 (other closed curve) for a single cut.
std::vector<double> bracket(const CutList& cuts, double p, bool closed, bool xline, bool ray, bool circle, int& kind);
} // namespace VyTrimCuts
