/*
 * Draws small figures into a test session, asks the trim calculator for the curves that remain,
 * and compares them with hand-computed end points. Boundary, point and corner trims are driven by
 * case tables, where a pick point selects the part or end concerned and a flag says whether the
 * call should succeed. The later tests pass the results on to SaveTrimResults with a
 * PowerTrimContext, then read the drawing for handles, properties and added pieces. They also step
 * back with undo, so there the order of saves and undos is part of what is tested.
 */
#include "../trim/VyTrimTestUtils.h"
#include "CVyDatabase.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbSpline.h"
#include "VyTestSession.h"
#include "VyTrimCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace VyTrimTest;

namespace
{
// Yields a null pointer for an entity that is not a curve; segmentIs turns that into a readable
// failure.
OdDbCurvePtr curveOf(const OdDbEntityPtr& e)
{
  return OdDbCurve::cast(e.get());
}

// Needs a non-null curve, since the pointer is used unchecked.
OdGePoint3d startOf(const OdDbCurvePtr& c)
{
  OdGePoint3d p;
  c->getStartPoint(p);
  return p;
}

OdGePoint3d endOf(const OdDbCurvePtr& c)
{
  OdGePoint3d p;
  c->getEndPoint(p);
  return p;
}

::testing::AssertionResult segmentIs(const OdDbEntityPtr& e, const OdGePoint3d& s, const OdGePoint3d& t)
{
  OdDbCurvePtr c = curveOf(e);
  if (!c)
    return ::testing::AssertionFailure() << "no curve";
  // Direction counts: a piece with the right ends but running from t to s fails. The failure text
  // prints x and y only, so a difference in z does not show there.
  if (samePoint(s, startOf(c), 1e-7) && samePoint(t, endOf(c), 1e-7))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "from (" << startOf(c).x << "," << startOf(c).y << ") to ("
                                       << endOf(c).x << "," << endOf(c).y << ")";
}

OdDbFullSubentPath pathOf(OdDbObjectId id)
{
  return OdDbFullSubentPath(id);
}
} // namespace

TEST(VyTrimCalculatorTest, TrimToABoundary)
{
  struct Case
  {
    const char* name;
    // Runs inside the session opened for the case, because the ids it returns belong to that
    // session's drawing.
    std::function<std::pair<OdDbObjectId, OdDbObjectId>(CVyDocument*)> draw; // curve, boundary
    OdGePoint3d pick;
    bool ok;
    // Also called when the trim is refused, so a refusing case has to accept an empty list.
    std::function<void(const TrimResults&)> check;
  };
  const Case cases[] = {
    {"a line crossed once keeps the other side",
     [](CVyDocument* d) {
       // The crossing is at (4,0). The pick at x = 2 lies on the stretch 0 to 4, which is dropped,
       // leaving 4 to 10.
       return std::make_pair(addLine(d, {0, 0, 0}, {10, 0, 0}), addLine(d, {4, -5, 0}, {4, 5, 0}));
     },
     {2, 0, 0}, true,
     [](const TrimResults& r) {
       ASSERT_EQ(1u, r.size());
       EXPECT_TRUE(segmentIs(r[0], {4, 0, 0}, {10, 0, 0}));
     }},
    {"a line whose end touches the boundary is lengthened at the near end instead",
     [](CVyDocument* d) {
       // This line at x = -3 is drawn but its id is not handed on, so it is no boundary. The curve
       // already ends on the real boundary at x = 10, and the expected outcome is a refusal
       // without pieces.
       addLine(d, {-3, -5, 0}, {-3, 5, 0});
       return std::make_pair(addLine(d, {0, 0, 0}, {10, 0, 0}), addLine(d, {10, -5, 0}, {10, 5, 0}));
     },
     {8, 0, 0}, false, [](const TrimResults& r) { EXPECT_TRUE(r.empty()); }},
    {"a line short of the boundary is lengthened at the end nearer the pick",
     [](CVyDocument* d) {
       // There is no crossing, and the pick at x = 8 is nearer the end at 10 than the start at 0,
       // so the end moves out to 15.
       return std::make_pair(addLine(d, {0, 0, 0}, {10, 0, 0}), addLine(d, {15, -5, 0}, {15, 5, 0}));
     },
     {8, 0, 0}, true,
     [](const TrimResults& r) {
       ASSERT_EQ(1u, r.size());
       EXPECT_TRUE(segmentIs(r[0], {0, 0, 0}, {15, 0, 0}));
     }},
    {"a short boundary is taken as extended",
     [](CVyDocument* d) {
       // The boundary covers only y = 2 to 5. Carried down its own line it meets y = 0 at (15,0),
       // which becomes the new end.
       return std::make_pair(addLine(d, {0, 0, 0}, {10, 0, 0}), addLine(d, {15, 2, 0}, {15, 5, 0}));
     },
     {8, 0, 0}, true, [](const TrimResults& r) { EXPECT_TRUE(segmentIs(r.at(0), {0, 0, 0}, {15, 0, 0})); }},
    {"the continuation points away: the extended boundary cuts first",
     [](CVyDocument* d) {
       // Carried down to y = 0 this boundary meets the line at (4,0), inside its length. The pick
       // at x = 8 therefore removes 4 to 10 rather than lengthening anything.
       return std::make_pair(addLine(d, {0, 0, 0}, {10, 0, 0}), addLine(d, {4, 2, 0}, {4, 5, 0}));
     },
     {8, 0, 0}, true, [](const TrimResults& r) { EXPECT_TRUE(segmentIs(r.at(0), {0, 0, 0}, {4, 0, 0})); }},
    {"a circle crossed twice loses the arc under the pick",
     [](CVyDocument* d) {
       // The crossings are (-5,0) and (5,0), and the pick is at the top, so the lower arc must
       // remain.
       return std::make_pair(addCircle(d, {0, 0, 0}, 5), addLine(d, {-10, 0, 0}, {10, 0, 0}));
     },
     {0, 5, 0}, true,
     [](const TrimResults& r) {
       ASSERT_EQ(1u, r.size());
       OdGePoint3d on;
       // With false the curve is not extended, so the answer must lie on the arc itself. The lower
       // arc gives (0,-5); had the upper one remained, the nearest point would be one of its ends.
       curveOf(r[0])->getClosestPointTo({0, -6, 0}, on, false);
       EXPECT_TRUE(samePoint({0, -5, 0}, on, 1e-7));
     }},
    {"an arc short of a boundary runs on along its circle",
     [](CVyDocument* d) {
       // A quarter circle from (5,0) to (0,5), picked at its end. Running on along the radius of
       // 5, it first reaches the boundary on y = 0 at (-5,0).
       OdSmartPtr<OdDbArc> a = OdDbArc::createObject();
       a->setRadius(5);
       a->setStartAngle(0);
       a->setEndAngle(M_PI / 2);
       return std::make_pair(addEntity(d, a.get()), addLine(d, {-10, 0, 0}, {-1, 0, 0}));
     },
     {0, 5, 0}, true, [](const TrimResults& r) { EXPECT_TRUE(samePoint({-5, 0, 0}, endOf(curveOf(r.at(0))), 1e-7)); }},
    {"a spline short of a boundary is never lengthened",
     [](CVyDocument* d) {
       OdSmartPtr<OdDbSpline> s = OdDbSpline::createObject();
       s->setFitData({{0, 0, 0}, {5, 1, 0}, {10, 0, 0}}, 3, 0.0, OdGeVector3d(), OdGeVector3d());
       return std::make_pair(addEntity(d, s.get()), addLine(d, {15, -5, 0}, {15, 5, 0}));
     },
     {9, 0.2, 0}, false, [](const TrimResults& r) { EXPECT_TRUE(r.empty()); }},
  };
  for (const Case& c : cases)
  {
    // Attaches the case name to each failure below, including those raised inside the check
    // functions.
    SCOPED_TRACE(c.name);
    // A new drawing for each case, so that figures of an earlier case cannot serve as geometry in
    // a later one.
    VyTestSession session;
    const auto ids = c.draw(session.Document());
    OdGePoint3d pick = c.pick;
    TrimResults results;
    EXPECT_EQ(c.ok, TrimCalculator::TrimToBoundary(ids.first, pick, pathOf(ids.second), results));
    c.check(results);
  }
  VyTestSession session;
  // A curve given as its own boundary must be refused.
  const OdDbObjectId self = addLine(session.Document(), {0, 0, 0}, {10, 0, 0});
  TrimResults results;
  EXPECT_FALSE(TrimCalculator::TrimToBoundary(self, {5, 0, 0}, pathOf(self), results));
}

TEST(VyTrimCalculatorTest, TrimToAPoint)
{
  // One session serves all cases: the table needs the ids beforehand, and no result is saved, so
  // each case starts from the same line from 0 to 10.
  VyTestSession session;
  CVyDocument* d = session.Document();
  const OdDbObjectId line = addLine(d, {0, 0, 0}, {10, 0, 0});
  const OdDbObjectId circle = addCircle(d, {0, 20, 0}, 3);
  struct Case
  {
    const char* name;
    OdDbObjectId curve;
    // The pick decides which end moves and the target says where to.
    OdGePoint3d pick, target;
    bool ok;
    OdGePoint3d start, end;
  };
  // A target off the line counts by its foot on it: (13,1) gives the new end (13,0). With the pick
  // at x = 8 the end at 10 moves, with the pick at x = 1 the start does.
  const Case cases[] = {
    {"a point on the curve shortens the near end", line, {8, 0, 0}, {6, 0, 0}, true, {0, 0, 0}, {6, 0, 0}},
    {"a point on its continuation lengthens it", line, {8, 0, 0}, {13, 1, 0}, true, {0, 0, 0}, {13, 0, 0}},
    {"the start when picked nearer it", line, {1, 0, 0}, {4, 0, 0}, true, {4, 0, 0}, {10, 0, 0}},
    {"a target at an end changes nothing", line, {8, 0, 0}, {10, 0, 0}, false, {}, {}},
    {"a target beyond the far end is refused", line, {8, 0, 0}, {-5, 0, 0}, false, {}, {}},
    {"a closed curve", circle, {0, 23, 0}, {3, 20, 0}, false, {}, {}},
  };
  for (const Case& c : cases)
  {
    TrimResults results;
    EXPECT_EQ(c.ok, TrimCalculator::TrimToPoint(c.curve, c.pick, c.target, results)) << c.name;
    // The start and end of a refused case are mere fillers and are not compared.
    if (c.ok)
      EXPECT_TRUE(segmentIs(results.at(0), c.start, c.end)) << c.name;
  }
}

TEST(VyTrimCalculatorTest, CornerTrims)
{
  struct Case
  {
    const char* name;
    std::function<std::pair<OdDbObjectId, OdDbObjectId>(CVyDocument*)> draw;
    OdGePoint3d firstPick, secondPick;
    bool ok;
    // Receives the source ids as well, so that a case can tell an untouched source from a new
    // piece.
    std::function<void(const TrimResults&, const TrimResults&, OdDbObjectId, OdDbObjectId)> check;
  };
  const Case cases[] = {
    {"crossing lines keep their picked sides",
     [](CVyDocument* d) {
       // The lines cross at (5,0). Here the picked sides stay, the reverse of a boundary trim,
       // where the picked part goes.
       return std::make_pair(addLine(d, {0, 0, 0}, {10, 0, 0}), addLine(d, {5, -5, 0}, {5, 5, 0}));
     },
     {2, 0, 0}, {5, 3, 0}, true,
     [](const TrimResults& a, const TrimResults& b, OdDbObjectId, OdDbObjectId) {
       EXPECT_TRUE(segmentIs(a.at(0), {0, 0, 0}, {5, 0, 0}));
       EXPECT_TRUE(segmentIs(b.at(0), {5, 0, 0}, {5, 5, 0}));
     }},
    {"lines that do not meet are both lengthened",
     [](CVyDocument* d) {
       // Neither line reaches the corner (6,0): the first grows from x = 4 to 6, the second from y
       // = 2 down to 0.
       return std::make_pair(addLine(d, {0, 0, 0}, {4, 0, 0}), addLine(d, {6, 2, 0}, {6, 8, 0}));
     },
     {1, 0, 0}, {6, 7, 0}, true,
     [](const TrimResults& a, const TrimResults& b, OdDbObjectId, OdDbObjectId) {
       EXPECT_TRUE(segmentIs(a.at(0), {0, 0, 0}, {6, 0, 0}));
       EXPECT_TRUE(segmentIs(b.at(0), {6, 0, 0}, {6, 8, 0}));
     }},
    {"curves sharing an end and nothing else",
     [](CVyDocument* d) {
       return std::make_pair(addLine(d, {0, 0, 0}, {5, 0, 0}), addLine(d, {5, 0, 0}, {5, 5, 0}));
     },
     {2, 0, 0}, {5, 3, 0}, false, [](const TrimResults&, const TrimResults&, OdDbObjectId, OdDbObjectId) {}},
    {"the corner at one end leaves that curve itself",
     [](CVyDocument* d) {
       // The second line starts at the corner (5,0) and needs no change, so its result is the
       // source object itself, recognised by its id.
       return std::make_pair(addLine(d, {0, 0, 0}, {10, 0, 0}), addLine(d, {5, 0, 0}, {5, 5, 0}));
     },
     {2, 0, 0}, {5, 3, 0}, true,
     [](const TrimResults& a, const TrimResults& b, OdDbObjectId, OdDbObjectId second) {
       EXPECT_TRUE(segmentIs(a.at(0), {0, 0, 0}, {5, 0, 0}));
       EXPECT_EQ(second, b.at(0)->objectId());
     }},
    {"a circle and a line through it",
     [](CVyDocument* d) {
       // Of the two crossings at x = -5 and x = 5, the line pick at x = 8 settles on the latter
       // and keeps 5 to 10. The circle keeps the upper arc that was picked.
       return std::make_pair(addCircle(d, {0, 0, 0}, 5), addLine(d, {-10, 0, 0}, {10, 0, 0}));
     },
     {0, 5, 0}, {8, 0, 0}, true,
     [](const TrimResults& a, const TrimResults& b, OdDbObjectId, OdDbObjectId) {
       OdGePoint3d on;
       curveOf(a.at(0))->getClosestPointTo({0, 6, 0}, on, false);
       EXPECT_TRUE(samePoint({0, 5, 0}, on, 1e-7));
       EXPECT_TRUE(segmentIs(b.at(0), {5, 0, 0}, {10, 0, 0}));
     }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    const auto ids = c.draw(session.Document());
    TrimResults a, b;
    EXPECT_EQ(c.ok, TrimCalculator::CornerTrim(ids.first, c.firstPick, ids.second, c.secondPick, a, b));
    c.check(a, b, ids.first, ids.second);
  }
}

TEST(VyTrimCalculatorTest, SavedResultsTakeTheSourcePlace)
{
  VyTestSession session;
  CVyDocument* d = session.Document();
  const OdDbObjectId line = addLine(d, {0, 0, 0}, {10, 0, 0});
  const OdDbObjectId boundary1 = addLine(d, {3, -5, 0}, {3, 5, 0});
  // Not passed to the trim, so it must not cut although it crosses the line at x = 7.
  addLine(d, {7, -5, 0}, {7, 5, 0});
  // Taken before saving, to show afterwards that the id still stands for the same object.
  const OdDbHandle handle = line.getHandle();
  TrimResults results;
  ASSERT_TRUE(TrimCalculator::TrimToBoundary(line, {5, 0, 0}, OdDbFullSubentPath(boundary1), results));
  // Only one boundary was given: the other side of 3 goes to the end.
  ASSERT_EQ(1u, results.size());
  PowerTrimContext run;
  run.database = d->GetDatabase();
  // Both saves use one context: the first writes the piece from 0 to 3, the second, with an empty
  // list, erases the line. Together they must count as a single undo step.
  TrimCalculator::SaveTrimResults(line, results, &run);
  TrimCalculator::SaveTrimResults(line, {}, &run);
  EXPECT_EQ(1, run.undoCount);
  EXPECT_TRUE(line.isErased());
  EXPECT_EQ(handle, line.getHandle());
  // An id that does not open starts no undo step.
  PowerTrimContext other;
  other.database = d->GetDatabase();
  TrimCalculator::SaveTrimResults(OdDbObjectId(), {}, &other);
  EXPECT_EQ(0, other.undoCount);
  EXPECT_FALSE(other.undoStarted);
}

TEST(VyTrimCalculatorTest, TwoPiecesKeepTheHandleAndTheProperties)
{
  VyTestSession session;
  CVyDocument* d = session.Document();
  const OdDbObjectId line = addLine(d, {0, 0, 0}, {10, 0, 0});
  {
    // The inner block ends the write access before the calculator gets the line.
    OdDbEntityPtr e = line.safeOpenObject(OdDb::kForWrite);
    e->setColorIndex(3);
  }
  // Radius 2 about x = 5 cuts the line at 3 and 7, so removing the middle leaves two pieces.
  const OdDbObjectId cross = addCircle(d, {5, 0, 0}, 2);
  const size_t before = entitiesIn(d).size();
  TrimResults results;
  ASSERT_TRUE(TrimCalculator::TrimToBoundary(line, {5, 0, 0}, OdDbFullSubentPath(cross), results));
  ASSERT_EQ(2u, results.size());
  PowerTrimContext run;
  run.database = d->GetDatabase();
  TrimCalculator::SaveTrimResults(line, results, &run);
  // The first piece lives on under the source id; only the second adds an entity, which is
  // expected last in the drawing.
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {3, 0, 0}));
  ASSERT_EQ(before + 1, entitiesIn(d).size());
  OdDbEntityPtr second = entitiesIn(d).back();
  EXPECT_TRUE(segmentIs(second, {7, 0, 0}, {10, 0, 0}));
  EXPECT_EQ(3, second->colorIndex());
  // One step: undo gives the line back whole.
  d->GetDatabase()->undo();
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {10, 0, 0}));
}

TEST(VyTrimCalculatorTest, EachActionIsOneStepAlsoAfterAnUndo)
{
  // The step of an action holds the curve as it was before the action, also when an undo
  // came between.
  VyTestSession session;
  CVyDocument* d = session.Document();
  const OdDbObjectId line = addLine(d, {0, 0, 0}, {10, 0, 0});
  OdDbDatabase* db = d->GetDatabase();
  // Each call has its own context and so stands for one user action with one undo step.
  auto trim = [&](double pick, double to) {
    PowerTrimContext run;
    run.database = db;
    TrimResults r;
    ASSERT_TRUE(TrimCalculator::TrimToPoint(line, {pick, 0, 0}, {to, 0, 0}, r));
    TrimCalculator::SaveTrimResults(line, r, &run);
    EXPECT_EQ(1, run.undoCount);
  };
  db->blockUndoRecording(true);
  trim(9, 8);
  trim(7, 6);
  db->undo();
  // The line ends at 8 again after the undo, so this cuts 8 back to 7.5. The next undo must return
  // to 8 and the one after it to 10.
  trim(7, 7.5);
  db->undo();
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {8, 0, 0}));
  db->undo();
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {10, 0, 0}));
  db->blockUndoRecording(false);
}
