/*
 * Runs the TRACE command and compares the corners of the solid strips it draws with values worked
 * out by hand. The first answer is the width, and each further point adds a segment to the chain.
 * Where two segments meet, both traces share the corners of a mitred joint, so the end of one
 * trace depends on the point after it. Other tests cover the offered and stored width, a tilted
 * working plane and repeated points.
 */
#include "OdDbTrace.h"
#include "../lines/VyDrawTestUtils.h"
#include "VyTestSession.h"

namespace
{
typedef std::vector<OdGePoint3d> Corners;

std::vector<Corners> tracesIn(VyTestSession& session)
{
  std::vector<Corners> found;
  for (const OdSmartPtr<OdDbTrace>& trace : entitiesIn<OdDbTrace>(session.Document()))
  {
    // The corners come in crossing order, not round the outline: right and left at the start, then
    // right and left at the end, as seen along the segment.
    Corners corners(4);
    for (int i = 0; i < 4; ++i)
      trace->getPointAt(i, corners[size_t(i)]);
    found.push_back(corners);
  }
  return found;
}

void expectTraces(const std::vector<Corners>& expected, const std::vector<Corners>& actual)
{
  // Stops before the loops index into a shorter list. It leaves only this helper, and the calling
  // test goes on.
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t t = 0; t < expected.size(); ++t)
    for (size_t i = 0; i < 4; ++i)
      EXPECT_TRUE(samePoint(expected[t][i], actual[t][i])) << "trace " << t << " corner " << i;
}

TEST(VyCommandTraceTest, WorkedChains)
{
  struct Case
  {
    const char* name;
    QStringList input;
    std::vector<Corners> traces;
  };
  // Width 2 puts the edges 1 to each side. In the right turn at (10,0) the right edges y = -1 and
  // x = 9 meet at (9,-1) and the left ones at (11,1). In the refused joint the first segment is
  // only 0.5 long, so the right corner would fall at x = -0.5, behind the start; that point is
  // dropped and the chain goes on from (0.5,0). Both Enter and cancel keep the traces drawn so
  // far.
  const Case cases[] = {
    {"one segment, cancel", {"TRACE", "2", "0,0", "10,0", "*Cancel*"}, {{{0, -1, 0}, {0, 1, 0}, {10, -1, 0}, {10, 1, 0}}}},
    {"right turn",
     {"TRACE", "2", "0,0", "10,0", "10,-10", "*Cancel*"},
     {{{0, -1, 0}, {0, 1, 0}, {9, -1, 0}, {11, 1, 0}}, {{9, -1, 0}, {11, 1, 0}, {9, -10, 0}, {11, -10, 0}}}},
    {"left turn, Enter",
     {"TRACE", "2", "0,0", "10,0", "10,10", ""},
     {{{0, -1, 0}, {0, 1, 0}, {11, -1, 0}, {9, 1, 0}}, {{11, -1, 0}, {9, 1, 0}, {11, 10, 0}, {9, 10, 0}}}},
    {"straight on",
     {"TRACE", "2", "0,0", "10,0", "20,0", "*Cancel*"},
     {{{0, -1, 0}, {0, 1, 0}, {10, -1, 0}, {10, 1, 0}}, {{10, -1, 0}, {10, 1, 0}, {20, -1, 0}, {20, 1, 0}}}},
    // Going back: each trace ends square across its own direction, so neither is twisted.
    {"going back",
     {"TRACE", "2", "0,0", "10,0", "5,0", "*Cancel*"},
     {{{0, -1, 0}, {0, 1, 0}, {10, -1, 0}, {10, 1, 0}}, {{10, 1, 0}, {10, -1, 0}, {5, 1, 0}, {5, -1, 0}}}},
    {"refused joint, then straight on",
     {"TRACE", "2", "0,0", "0.5,0", "0.5,-10", "5,0", "*Cancel*"},
     {{{0, -1, 0}, {0, 1, 0}, {0.5, -1, 0}, {0.5, 1, 0}}, {{0.5, -1, 0}, {0.5, 1, 0}, {5, -1, 0}, {5, 1, 0}}}},
    {"repeated point ignored",
     {"TRACE", "2", "0,0", "0,0", "10,0", "10,0", "*Cancel*"},
     {{{0, -1, 0}, {0, 1, 0}, {10, -1, 0}, {10, 1, 0}}}},
    {"a word is no point", {"TRACE", "2", "0,0", "10,0", "10,10", "junk", "*Cancel*"},
     {{{0, -1, 0}, {0, 1, 0}, {11, -1, 0}, {9, 1, 0}}, {{11, -1, 0}, {9, 1, 0}, {11, 10, 0}, {9, 10, 0}}}},
    {"all at z 3",
     {"TRACE", "2", "0,0,3", "10,0,3", "*Cancel*"},
     {{{0, -1, 3}, {0, 1, 3}, {10, -1, 3}, {10, 1, 3}}}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    session.Run(c.input);
    expectTraces(c.traces, tracesIn(session));
  }
}

TEST(VyCommandTraceTest, WidthIsStoredOnceTheFirstSegmentIsGiven)
{
  struct Case
  {
    double stored;
    QStringList input;
    const char* offered;
    double after;
  };
  // A typed 3 is stored only once a second point completes a segment; with one point and a cancel
  // the old value stays. A stored -1 is offered as 1 but not overwritten by that. Enter takes the
  // offered width, and zero is accepted.
  const Case cases[] = {
    {0.5, {"TRACE", "*Cancel*"}, "<0.5000>", 0.5},
    {-1, {"TRACE", "3", "0,0", "*Cancel*"}, "<1.0000>", -1},
    {0, {"TRACE", "", "0,0", "4,0", "*Cancel*"}, "<0.0000>", 0},
    {0.5, {"TRACE", "3", "0,0", "4,0", "*Cancel*"}, "<0.5000>", 3},
  };
  for (const Case& c : cases)
  {
    VyTestSession session;
    CVyDatabase* db = session.Document()->GetDatabase();
    db->setTRACEWID(c.stored);
    const QString transcript = session.Run(c.input);
    EXPECT_TRUE(transcript.contains(QString("Specify trace line width ") + c.offered)) << qPrintable(transcript);
    EXPECT_EQ(c.after, db->getTRACEWID());
  }
}

TEST(VyCommandTraceTest, NegativeWidthIsRefused)
{
  VyTestSession session;
  // Only the width is asked again, so the 2 that follows is taken as the width and not as a point.
  const QString transcript = session.Run({"TRACE", "-2", "2", "0,0", "4,0", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Value must be positive.")) << qPrintable(transcript);
  expectTraces({{{0, -1, 0}, {0, 1, 0}, {4, -1, 0}, {4, 1, 0}}}, tracesIn(session));
}

TEST(VyCommandTraceTest, TracesLieInATiltedWorkingPlane)
{
  // Working plane x along world X, y along world Z: its normal is -Y.
  VyTestSession session;
  session.Document()->GetDatabase()->SetUcs({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
  session.Run({"TRACE", "2", "0,0", "10,0", "10,10", "*Cancel*"});
  const std::vector<OdSmartPtr<OdDbTrace>> traces = entitiesIn<OdDbTrace>(session.Document());
  ASSERT_EQ(2u, traces.size());
  EXPECT_TRUE(traces[0]->normal().isEqualTo({0, -1, 0}));
  // These are the corners of the left turn in WorkedChains, with plane (x, y) carried to world (x,
  // 0, y): (11,-1) becomes (11,0,-1).
  expectTraces({{{0, 0, -1}, {0, 0, 1}, {11, 0, -1}, {9, 0, 1}}, {{11, 0, -1}, {9, 0, 1}, {11, 0, 10}, {9, 0, 10}}},
               tracesIn(session));
}

TEST(VyCommandTraceTest, PointsDifferingOnlyInHeightAreTheSamePoint)
{
  VyTestSession session;
  // The second point is above the first, so it adds no segment, and its height of 5 does not reach
  // the trace, which lies at z 0.
  session.Run({"TRACE", "2", "0,0,0", "0,0,5", "4,0,0", "*Cancel*"});
  expectTraces({{{0, -1, 0}, {0, 1, 0}, {4, -1, 0}, {4, 1, 0}}}, tracesIn(session));
}
} // namespace
