#pragma once
#include "OdResult.h"

#include <utility>
#include <vector>

// The parameter ranges of the pieces that splitting a curve of `segments` unit segments
// (parameter = segment index + fraction) at `params` gives. The cuts are clamped to the
// curve and merged where they meet; an open curve gives the pieces between its ends and
// the cuts, a closed one the pieces between the cuts, the last running over the seam
// (its end is then beyond `segments`). eInvalidInput for a parameter off the curve.
OdResult odDbSplitRanges(const std::vector<double>& params, unsigned segments, bool closed,
                         std::vector<std::pair<double, double>>& ranges);
