/*
 * Checks the rules for freehand strokes on plain lists of 2D points, without a tracker or a
 * document. FollowCursor changes the stroke in place and returns whether a vertex was added, so
 * its tests feed one stroke a run of cursor positions. EraseStep takes a snapshot and returns a
 * new set of strokes. TrimRidingVertex tidies the end of a stroke before it is recorded.
 */
#include "VySketchStrokes.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace VySketchStrokes;

void expectStroke(const Stroke& expected, const Stroke& actual)
{
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i)
  {
    EXPECT_NEAR(expected[i].x, actual[i].x, 1e-9) << "vertex " << i;
    EXPECT_NEAR(expected[i].y, actual[i].y, 1e-9) << "vertex " << i;
  }
}

TEST(VySketchStrokesTest, ThePenLeavesAVertexEachIncrement)
{
  struct Step
  {
    OdGePoint2d cursor;
    bool added;
    Stroke after;
  };
  Stroke stroke{{0, 0}};
  // The steps build on each other. At 4.8 the last segment measures 0.8, so the end slides on to
  // 5.2; that makes it 1.2, past the increment, so 5.4 gets a vertex of its own although it is
  // just 0.2 further.
  const Step steps[] = {
      {{0.5, 0}, false, {{0.5, 0}}}, // the lone start vertex travels with the cursor
      {{2, 0}, true, {{0.5, 0}, {2, 0}}},
      {{2.5, 0}, false, {{0.5, 0}, {2.5, 0}}},
      {{4, 0}, true, {{0.5, 0}, {2.5, 0}, {4, 0}}},
      {{4.5, 0}, true, {{0.5, 0}, {2.5, 0}, {4, 0}, {4.5, 0}}}, // 2.5 -> 4 is longer than an increment
      {{4.8, 0}, false, {{0.5, 0}, {2.5, 0}, {4, 0}, {4.8, 0}}},
      {{5.2, 0}, false, {{0.5, 0}, {2.5, 0}, {4, 0}, {5.2, 0}}},
      {{5.4, 0}, true, {{0.5, 0}, {2.5, 0}, {4, 0}, {5.2, 0}, {5.4, 0}}},
  };
  for (const Step& s : steps)
  {
    EXPECT_EQ(s.added, FollowCursor(stroke, s.cursor, 1.0, false));
    expectStroke(s.after, stroke);
  }
}

TEST(VySketchStrokesTest, APendingConnectionWaitsForTheStrokesEnd)
{
  Stroke stroke{{0, 0}, {5, 0}};
  EXPECT_FALSE(FollowCursor(stroke, {10, 10}, 1.0, true));
  expectStroke({{0, 0}, {5, 0}}, stroke);
  EXPECT_FALSE(FollowCursor(stroke, {6, 0}, 1.0, true)) << "exactly one increment away is not close enough";
  // While a connection is pending, being near the end is what counts: 0.5 is less than the
  // increment, yet the point is added as a new vertex.
  EXPECT_TRUE(FollowCursor(stroke, {5.5, 0}, 1.0, true));
  expectStroke({{0, 0}, {5, 0}, {5.5, 0}}, stroke);
}

TEST(VySketchStrokesTest, IncrementZeroAddsAtEveryMove)
{
  Stroke stroke{{0, 0}};
  for (double x : {0.1, 0.2, 0.3})
    EXPECT_TRUE(FollowCursor(stroke, {x, 0}, 0.0, false));
  EXPECT_EQ(4u, stroke.size());
  const std::vector<Stroke> snapshot{stroke};
  // The cursor lies exactly on the stroke, at distance 0, and still nothing is cut, because the
  // distance has to be less than the eraser's reach, here also 0.
  EXPECT_EQ(4u, EraseStep(snapshot, {0.2, 0}, 0.0).front().size()) << "an eraser of no width never cuts";
}

TEST(VySketchStrokesTest, TheEraserCutsBackToTheCursor)
{
  const std::vector<Stroke> snapshot{{{0, 0}, {10, 0}, {10, 10}}, {{0, 5}, {8, 5}}};
  struct Case
  {
    const char* what;
    OdGePoint2d cursor;
    double increment;
    std::vector<Stroke> strokes;
  };
  // The reach is half the increment, so (3, 1) with increment 2 is exactly 1 away and cuts
  // nothing. A cut also drops the strokes that come later in the snapshot. At (4, 2.5) both
  // strokes are 2.5 away, within a reach of 3; the earlier one is cut and the later one goes.
  const Case cases[] = {
      {"on the first segment", {4, 0.5}, 2.0, {{{0, 0}, {4, 0}}}},
      {"on a later segment", {10.2, 6}, 1.0, {{{0, 0}, {10, 0}, {10, 6}}}},
      {"on the newer stroke", {3, 5.2}, 1.0, {snapshot[0], {{0, 5}, {3, 5}}}},
      {"at the very start", {-0.1, 0}, 1.0, {{{0, 0}}}},
      {"half an increment away", {3, 1}, 2.0, snapshot},
      {"between two strokes at the same distance", {4, 2.5}, 6.0, {{{0, 0}, {4, 0}}}},
  };
  for (const Case& k : cases)
  {
    SCOPED_TRACE(k.what);
    const std::vector<Stroke> strokes = EraseStep(snapshot, k.cursor, k.increment);
    ASSERT_EQ(k.strokes.size(), strokes.size());
    for (size_t i = 0; i < strokes.size(); ++i)
      expectStroke(k.strokes[i], strokes[i]);
  }
}

TEST(VySketchStrokesTest, RecordingDropsAShortRidingVertex)
{
  Stroke shortEnd{{0, 0}, {3, 0}, {3.5, 0}};
  // The last segment, 0.5, is shorter than the increment, so its end is dropped; in the second
  // stroke it is exactly 1 and stays.
  TrimRidingVertex(shortEnd, 1.0);
  expectStroke({{0, 0}, {3, 0}}, shortEnd);
  Stroke fullEnd{{0, 0}, {3, 0}, {4, 0}};
  TrimRidingVertex(fullEnd, 1.0);
  EXPECT_EQ(3u, fullEnd.size());
}
} // namespace
