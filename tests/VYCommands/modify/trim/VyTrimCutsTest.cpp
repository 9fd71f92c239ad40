/*
 * Checks the two steps that turn crossings into a trim: collecting cuts in a list ordered by curve
 * parameter, and finding the cuts on either side of the pick. Both tests are tables run against
 * plain parameters and points, without curve entities or a drawing. The flags in each case stand
 * for the kind of curve, which decides how duplicates and missing neighbours are treated.
 */
#include "VyTrimCuts.h"

#include <gtest/gtest.h>

using namespace VyTrimCuts;

namespace
{
const OdGeTol kTol(1e-10, 1e-10);

struct Cut
{
  double t;
  OdGePoint3d p;
};
} // namespace

TEST(VyTrimCutsTest, ACutCountsOnceWhereItDuplicatesAnEntry)
{
  struct Case
  {
    const char* name;
    std::vector<Cut> entries; // already in the list
    Cut added;
    bool closed;
    bool family; // a polyline or spline
    bool kept;
  };
  // On a closed curve the list wraps round: a cut at 6.28 follows the entry at 3, yet it is
  // dropped because its point b is that of the first entry at 1.
  const OdGePoint3d a(0, 0, 0), b(5, 0, 0), c(10, 0, 0);
  const Case cases[] = {
    {"at the start of an open line", {{0, a}, {10, c}}, {0, a}, false, false, false},
    {"at the end of an open line", {{0, a}, {10, c}}, {10, c}, false, false, false},
    {"inside an open line", {{0, a}, {10, c}}, {5, b}, false, false, true},
    {"the same point just after an entry", {{0, a}, {5, b}, {10, c}}, {5.0000000001, b}, false, false, false},
    {"a polyline passing the point again later", {{0, a}, {0.5, b}, {4, c}}, {3.5, b}, false, true, true},
    {"a polyline at the same parameter", {{0, a}, {0.5, b}, {4, c}}, {0.5, b}, false, true, false},
    {"after the last entry, at its point", {{0, a}, {5, b}}, {6, b}, false, false, false},
    {"after the last entry of a polyline, at its point further on", {{0, a}, {5, b}}, {6, b}, false, true, true},
    {"a closed curve met again at its first cut", {{1, b}, {3, c}}, {6.28, b}, true, false, false},
    {"a closed curve with one entry", {{1, b}}, {6.28, b}, true, false, false},
    {"a closed curve elsewhere", {{1, b}, {3, c}}, {5, a}, true, false, true},
  };
  for (const Case& k : cases)
  {
    SCOPED_TRACE(k.name);
    CutList cuts;
    for (const Cut& e : k.entries)
      cuts.emplace(e.t, e.p);
    addCut(cuts, k.added.t, k.added.p, k.closed, k.family, 1e-10, kTol);
    // Only the size is compared, so a dropped cut shows as an unchanged list.
    EXPECT_EQ(k.entries.size() + (k.kept ? 1 : 0), cuts.size());
  }
}

// On open curves the list also holds the curve's ends, and on rays the base, so {0, 10} alone
// means no cut and gives an empty result.
TEST(VyTrimCutsTest, ThePickIsBracketedByTheNearestCuts)
{
  struct Case
  {
    const char* name;
    std::vector<double> entries;
    double pick;
    bool closed, xline, ray, circle;
    std::vector<double> params;
    int kind;
  };
  // On a closed curve the two parameters come back in ascending order whichever side the pick is
  // on: picks at 0.5, 2 and 5 all give {1, 4}. With a single cut there is no pair, and kind tells
  // the circle (2) from the ellipse (1). A ray or construction line may have one neighbour only,
  // as it has no end on the other side.
  const Case cases[] = {
    {"open, between two cuts", {0, 3, 7, 10}, 5, false, false, false, false, {3, 7}, 0},
    {"open, before the first cut", {0, 3, 10}, 1, false, false, false, false, {0, 3}, 0},
    {"open, at the far end", {0, 3, 10}, 10, false, false, false, false, {3, 10}, 0},
    {"open, no cut", {0, 10}, 5, false, false, false, false, {}, 0},
    {"circle, one cut", {2}, 1, true, false, false, true, {}, 2},
    {"ellipse, one cut", {2}, 1, true, false, false, false, {}, 1},
    {"closed, across the start", {1, 4}, 0.5, true, false, false, true, {1, 4}, 0},
    {"closed, after the last cut", {1, 4}, 5, true, false, false, true, {1, 4}, 0},
    {"closed, between", {1, 4}, 2, true, false, false, true, {1, 4}, 0},
    {"ray, beyond its only cut", {0, 5}, 8, false, false, true, false, {5}, 0},
    {"ray, before its cut", {0, 5}, 2, false, false, true, false, {0, 5}, 0},
    {"ray, no cut", {0}, 2, false, false, true, false, {}, 0},
    {"construction line, one side", {5}, 8, false, true, false, false, {5}, 0},
    {"construction line, other side", {5}, 2, false, true, false, false, {5}, 0},
    {"construction line, between two", {-2, 5}, 2, false, true, false, false, {-2, 5}, 0},
    {"construction line, no cut", {}, 2, false, true, false, false, {}, 0},
  };
  for (const Case& k : cases)
  {
    SCOPED_TRACE(k.name);
    CutList cuts;
    // The points differ whenever the parameters do.
    for (double t : k.entries)
      cuts.emplace(t, OdGePoint3d(t, 0, 0));
    int kind = 0;
    EXPECT_EQ(k.params, bracket(cuts, k.pick, k.closed, k.xline, k.ray, k.circle, kind));
    EXPECT_EQ(k.kind, kind);
  }
}
