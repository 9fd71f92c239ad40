/*
 * Checks and clamps each cut, sorts and merges them, then pairs neighbouring cuts into consecutive
 * ranges.
 */
#include "OdDbSplitRanges.h"

#include <algorithm>
#include <cmath>

namespace
{
const double kParamTol = 1e-9;
}

OdResult odDbSplitRanges(const std::vector<double>& params, unsigned segments, bool closed,
                         std::vector<std::pair<double, double>>& ranges)
{
  const double n = segments;
  std::vector<double> cuts;
  for (double t : params)
  {
    if (t < -kParamTol || t > n + kParamTol)
      return eInvalidInput;
    t = std::min(n, std::max(0.0, t));
    // On a closed curve the end is the start: with 4 segments a cut at 4 becomes 0 and merges with
    // one already there.
    if (closed && t >= n - kParamTol)
      t = 0;
    cuts.push_back(t);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return std::fabs(a - b) < kParamTol; }),
             cuts.end());
  ranges.clear();
  if (!closed)
  {
    double from = 0;
    for (double t : cuts)
      if (t > kParamTol && t < n - kParamTol)
      {
        ranges.push_back({from, t});
        from = t;
      }
    ranges.push_back({from, n});
    return eOk;
  }
  if (cuts.empty())
    cuts.push_back(0);
  for (size_t i = 0; i + 1 < cuts.size(); ++i)
    ranges.push_back({cuts[i], cuts[i + 1]});
  // Cuts 1 and 3 on 4 segments give 1 to 3 and 3 to 5; a single cut at 1 gives 1 to 5.
  ranges.push_back({cuts.back(), cuts.front() + n});
  return eOk;
}
