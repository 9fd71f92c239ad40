/*
 * Exercises the joining done by EDITPOLYLINE, first as dialogues at the prompt and then by direct
 * calls to the static helpers of the command class. In single mode one polyline is picked and
 * other pieces are joined onto it; in multiple mode the members of a set are joined among
 * themselves, with a gap tolerance and a join type. Each test builds its entities through
 * PEditDrawing, hands over the selection beforehand and keeps the ids, which show afterwards which
 * entity survived and which were erased. Results are compared as world points, whatever class the
 * polyline has. The direct calls also cover the records that link a converted original to the
 * polyline made from it.
 */
#include "CVyUserIO.h"
#include "VyCommandPEdit.h"
#include "VyPEditTestUtils.h"

#include <cmath>

namespace
{
typedef CVyCommandPEdit PEdit;

// Handles lightweight, 2D and 3D polylines and gives world points for each of them, so an expected
// list does not depend on the class the command leaves behind. Other entities give an empty list.
std::vector<OdGePoint3d> pointsOf(OdDbObjectId id)
{
  std::vector<OdGePoint3d> points;
  OdDbObjectPtr object = id.openObject();
  if (OdSmartPtr<OdDbPolyline> p = OdDbPolyline::cast(object.get()))
    return shapeOf(p).points;
  if (OdSmartPtr<OdDb2dPolyline> p = OdDb2dPolyline::cast(object.get()))
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
      points.push_back(p->vertexPosition(*OdDb2dVertex::cast(it->entity().get())));
  if (OdSmartPtr<OdDb3dPolyline> p = OdDb3dPolyline::cast(object.get()))
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
      points.push_back(OdDb3dPolylineVertex::cast(it->entity().get())->position());
  return points;
}

bool isClosed(OdDbObjectId id)
{
  OdSmartPtr<OdDbCurve> curve = OdDbCurve::cast(id.openObject().get());
  return curve && curve->isClosed();
}

// Takes the place of picking. In single mode the set answers the selection of J, in multiple mode
// that of M, so the inputs below can go on directly without picks.
void preselect(PEditDrawing& d, const std::vector<OdDbObjectId>& ids)
{
  d.session.Document()->getUserIO()->SetPreselection(ids);
}

// Single mode: the pieces picked are joined onto the polyline being edited.
TEST(VyPEditJoinTest, SingleModeJoinsTouchingPiecesAndGivesBackTheOthers)
{
  PEditDrawing d;
  const OdDbObjectId base = d.lightweight({{0, 0}, {10, 0}});
  const OdDbHandle handle = base.getHandle();
  const OdDbObjectId line = d.line({10, 0, 0}, {10, 10, 0});
  const OdDbObjectId arc = d.arc({50, 50, 0}, 5, 0, 90);
  // The base is in the set too and must not be joined to itself. Only the line shares an end with
  // it, hence the count of 1.
  preselect(d, {line, base, arc});
  const QString transcript = d.run({"EDITPOLYLINE", "5,0", "J", "X"});
  EXPECT_TRUE(transcript.contains("1 segment added to PolyLine")) << qPrintable(transcript);
  ASSERT_TRUE(as<OdDbPolyline>(base)) << "still lightweight";
  // The base keeps its class and its handle, so references to it stay valid after the join.
  EXPECT_EQ(handle, base.getHandle());
  expectPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, pointsOf(base));
  EXPECT_TRUE(line.isErased());
  EXPECT_FALSE(arc.isErased()) << "the arc touched nothing and is an arc again";
  EXPECT_EQ(1u, entitiesIn<OdDbPolyline>(d.session.Document()).size());
  EXPECT_EQ(1u, entitiesIn<OdDbArc>(d.session.Document()).size());

  // One undo takes back the whole run: the added vertex goes and the erased line returns.
  d.db()->undo();
  expectPoints({{0, 0, 0}, {10, 0, 0}}, pointsOf(base));
  EXPECT_FALSE(line.isErased());
  EXPECT_FALSE(arc.isErased());
  EXPECT_EQ(1u, entitiesIn<OdDbPolyline>(d.session.Document()).size());
}

// A second Join in the same run leaves the pieces of the first as they are; Undo takes the
// steps back one at a time.
TEST(VyPEditJoinTest, SecondJoinStepAndItsUndo)
{
  PEditDrawing d;
  const OdDbObjectId base = d.lightweight({{0, 0}, {10, 0}});
  const OdDbObjectId line = d.line({10, 0, 0}, {10, 10, 0});
  const OdDbObjectId arc = d.arc({50, 50, 0}, 5, 0, 90);
  const OdDbObjectId more = d.line({10, 10, 0}, {20, 10, 0});
  // The preselection serves the first J only. The second J has to ask, so its piece is picked at
  // (15,10) and the selection ended with Enter.
  preselect(d, {line, arc});
  const QString transcript = d.run({"EDITPOLYLINE", "5,0", "J", "J", "15,10", "", "U", "X"});
  EXPECT_FALSE(transcript.contains("Error")) << qPrintable(transcript);
  // Both joins were reported before U took the second one back, so the message appears twice
  // although only one piece remains joined.
  EXPECT_EQ(2, transcript.count("1 segment added to PolyLine")) << qPrintable(transcript);
  expectPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, pointsOf(base));
  EXPECT_FALSE(more.isErased()) << "the second join undone";
  EXPECT_FALSE(arc.isErased());
  EXPECT_TRUE(as<OdDbPolyline>(base));
  EXPECT_EQ(1u, entitiesIn<OdDbPolyline>(d.session.Document()).size());
}

TEST(VyPEditJoinTest, SingleModeTakesPiecesAtBothEndsAndReversesWhereNeeded)
{
  struct Case
  {
    const char* name;
    std::vector<std::vector<OdGePoint2d>> pieces;
    std::vector<OdGePoint3d> expected;
    const char* message;
  };
  // The base runs from (0,0) to (10,0) in each case. A piece joined in front must end at the
  // base's start, and one joined behind must begin at the base's end; otherwise its vertices are
  // reversed. So (0,0) (0,7) goes in front as (0,7) (0,0), and the shared point is kept once.
  const Case cases[] = {
      {"one at each end, two sweeps",
       {{{10, 0}, {10, 10}}, {{-5, 0}, {0, 0}}},
       {{-5, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}},
       "2 segments added to PolyLine"},
      {"start on the base's start: reversed in front",
       {{{0, 0}, {0, 7}}},
       {{0, 7, 0}, {0, 0, 0}, {10, 0, 0}},
       "1 segment added to PolyLine"},
      {"end on the base's end: reversed after it",
       {{{10, 9}, {10, 0}}},
       {{0, 0, 0}, {10, 0, 0}, {10, 9, 0}},
       "1 segment added to PolyLine"},
  };
  for (const Case& c : cases)
  {
    PEditDrawing d;
    const OdDbObjectId base = d.lightweight({{0, 0}, {10, 0}});
    std::vector<OdDbObjectId> pieces;
    for (const auto& p : c.pieces)
      pieces.push_back(d.lightweight(p));
    preselect(d, pieces);
    const QString transcript = d.run({"EDITPOLYLINE", "5,0", "J", "X"});
    EXPECT_TRUE(transcript.contains(c.message)) << c.name << qPrintable(transcript);
    expectPoints(c.expected, pointsOf(base));
    for (OdDbObjectId piece : pieces)
      EXPECT_TRUE(piece.isErased()) << c.name;
  }
}

TEST(VyPEditJoinTest, ClosedPolylineIsRefusedAndUndoGivesBackTheJoin)
{
  PEditDrawing d;
  d.lightweight({{0, 0}, {10, 0}, {10, 10}}, {}, true);
  const QString closed = d.run({"EDITPOLYLINE", "5,0", "J", "", "X"});
  EXPECT_TRUE(closed.contains("Can't join to a closed PolyLine")) << qPrintable(closed);

  // Drawn 20 higher than the closed polyline, so that the pick at (5,20) can only hit this one.
  const OdDbObjectId base = d.lightweight({{0, 20}, {10, 20}});
  const OdDbObjectId piece = d.lightweight({{10, 20}, {20, 20}});
  preselect(d, {piece});
  // The join was the only step of the run, so U leaves nothing to take back and the command says
  // so. The erased piece has to return as well.
  const QString undone = d.run({"EDITPOLYLINE", "5,20", "J", "U", "X"});
  EXPECT_TRUE(undone.contains("Command has been completely undone.")) << qPrintable(undone);
  EXPECT_FALSE(piece.isErased());
  expectPoints({{0, 20, 0}, {10, 20, 0}}, pointsOf(base));
  EXPECT_TRUE(as<OdDbPolyline>(base));
}

// Multiple mode: the polylines of the set among themselves.
TEST(VyPEditJoinTest, MultipleModeChainsAndSquares)
{
  {
    PEditDrawing d;
    const OdDbObjectId a = d.lightweight({{0, 0}, {10, 0}});
    const OdDbObjectId b = d.lightweight({{10, 0}, {20, 0}});
    const OdDbObjectId c = d.lightweight({{20, 0}, {30, 0}});
    // The set is given out of chain order, with the far piece before the middle one. The result
    // must still run from 0 to 30, and it is c, not the first of the set, that carries it.
    preselect(d, {a, c, b});
    const QString transcript = d.run({"EDITPOLYLINE", "M", "J", "", "X"});
    EXPECT_TRUE(transcript.contains("Join Type = Extend")) << qPrintable(transcript);
    EXPECT_TRUE(transcript.contains("Specify gap tolerance [JOin type] <0")) << qPrintable(transcript);
    EXPECT_TRUE(transcript.contains("2 segments added to PolyLine")) << qPrintable(transcript);
    EXPECT_TRUE(a.isErased());
    EXPECT_TRUE(b.isErased());
    expectPoints({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}}, pointsOf(c));
  }
  {
    PEditDrawing d;
    const std::vector<OdGePoint2d> corners{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<OdDbObjectId> sides;
    // Side i runs from corner i to the next one; the modulo brings the last side from (0,10) back
    // to (0,0).
    for (int i = 0; i < 4; ++i)
      sides.push_back(d.lightweight({corners[size_t(i)], corners[size_t((i + 1) % 4)]}));
    preselect(d, sides);
    const QString transcript = d.run({"EDITPOLYLINE", "M", "J", "", "X"});
    // Four sides need three joins. The fourth corner then closes the survivor instead of adding a
    // vertex, so it has four points and no repeated one at the end.
    EXPECT_TRUE(transcript.contains("3 segments added to PolyLine")) << qPrintable(transcript);
    EXPECT_FALSE(sides[2].isErased()) << "the third side survives";
    EXPECT_TRUE(isClosed(sides[2]));
    EXPECT_EQ(4u, pointsOf(sides[2]).size());
    EXPECT_TRUE(as<OdDbPolyline>(sides[2]));
  }
}

TEST(VyPEditJoinTest, MultipleModeGapsByExtendAndAdd)
{
  struct Case
  {
    const char* name;
    QStringList answers; // after J
    std::vector<OdGePoint2d> first, second;
    std::vector<OdGePoint3d> joined; // empty: not joined
  };
  // Extend moves both ends to the point where the segments would cross. The lines y = 0 and x = 10
  // cross at (10,0), which is 0.2 from each end and within 0.5; starting at 9.3 the end is 0.7
  // away and the two stay apart. Add leaves the ends alone and bridges them with a new segment:
  // 0.6 is within the tolerance of 1, while 1.2 is not.
  const Case cases[] = {
      {"extend 0.2 short of the corner", {"0.5"}, {{0, 0}, {9.8, 0}}, {{10, 0.2}, {10, 10}},
       {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}},
      {"extend 0.7 short: apart", {"0.5"}, {{0, 0}, {9.3, 0}}, {{10, 0.2}, {10, 10}}, {}},
      {"add across 0.6", {"JO", "A", "1"}, {{0, 0}, {10, 0}}, {{10.6, 0}, {20, 0}},
       {{0, 0, 0}, {10, 0, 0}, {10.6, 0, 0}, {20, 0, 0}}},
      {"add across 1.2: apart", {"JO", "A", "1"}, {{0, 0}, {10, 0}}, {{11.2, 0}, {20, 0}}, {}},
  };
  for (const Case& c : cases)
  {
    PEditDrawing d;
    const OdDbObjectId a = d.lightweight(c.first);
    const OdDbObjectId b = d.lightweight(c.second);
    preselect(d, {a, b});
    QStringList input{"EDITPOLYLINE", "M", "J"};
    input << c.answers << "X";
    const QString transcript = d.run(input);
    SCOPED_TRACE(qPrintable(transcript));
    if (c.joined.empty())
    {
      // Pieces too far apart must both survive, neither erased.
      EXPECT_FALSE(a.isErased()) << c.name;
      EXPECT_FALSE(b.isErased()) << c.name;
      continue;
    }
    EXPECT_TRUE(b.isErased()) << c.name;
    expectPoints(c.joined, pointsOf(a), 1e-9);
  }
}

TEST(VyPEditJoinTest, MultipleModeKeepsToOnePlane)
{
  PEditDrawing d;
  const OdDbObjectId a = d.lightweight({{0, 0}, {10, 0}});
  const OdDbObjectId high = d.lightweight({{10, 0}, {20, 0}});
  // In plan this piece touches the end of the first, but it lies 1 higher. The temporary pointer
  // lets go of the polyline at the end of the statement, before the command runs.
  OdDbPolyline::cast(high.openObject(OdDb::kForWrite).get())->setElevation(1.0);
  // Seen from below: (-10,0) in its plane lies at (10,0) in the world.
  const OdDbObjectId below = d.lightweight({{-10, 0}, {-10, 10}});
  // With the normal along -z the x axis of the plane points to world -x. So (-10,10) lies at
  // (10,10), and the piece shares both the plane of the first one and its end.
  OdDbPolyline::cast(below.openObject(OdDb::kForWrite).get())->setNormal(-OdGeVector3d::kZAxis);
  preselect(d, {a, high, below});
  const QString transcript = d.run({"EDITPOLYLINE", "M", "J", "", "X"});
  EXPECT_FALSE(high.isErased()) << "another elevation";
  EXPECT_TRUE(below.isErased()) << qPrintable(transcript);
  expectPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, pointsOf(a));
}

TEST(VyPEditJoinTest, OnePolylineAndSettingsPerDrawing)
{
  {
    PEditDrawing d;
    const OdDbObjectId a = d.lightweight({{0, 0}, {10, 0}});
    preselect(d, {a});
    // JO changes the type, after which the gap is asked again and answered with 0.25. With a
    // single polyline there is nothing to join, so the count is 0.
    const QString one = d.run({"EDITPOLYLINE", "M", "J", "JO", "B", "0.25", "X"});
    EXPECT_TRUE(one.contains("Join Type = Both (Extend or Add)")) << qPrintable(one);
    EXPECT_TRUE(one.contains("0 segment added to PolyLine")) << qPrintable(one);
    EXPECT_TRUE(d.prompts("Specify join type").size() == 1);

    preselect(d, {a});
    // Cleared so that the checks below see only the second run. There Enter accepts the gap of
    // 0.25 from the first run, and the type Both is still set.
    d.session.CommandLine().ClearTranscript();
    const QString again = d.run({"EDITPOLYLINE", "M", "J", "", "X"});
    EXPECT_TRUE(again.contains("Join Type = Both (Extend or Add)")) << qPrintable(again);
    EXPECT_TRUE(again.contains("<0.25")) << qPrintable(again);
    EXPECT_FALSE(again.contains("Invalid")) << qPrintable(again);
  }

  // Another drawing begins with Extend again, so the settings belong to the document and not to
  // the program.
  PEditDrawing other;
  preselect(other, {other.lightweight({{0, 0}, {10, 0}})});
  const QString fresh = other.run({"EDITPOLYLINE", "M", "J", "-1", "", "X"});
  EXPECT_TRUE(fresh.contains("Join Type = Extend")) << qPrintable(fresh);
  EXPECT_EQ(2, other.prompts("Specify gap tolerance").size()) << "a negative gap is refused";
}

TEST(VyPEditJoinTest, ThreeDimensionalPolylines)
{
  struct Case
  {
    const char* name;
    bool multiple;
    QStringList answers;
    std::vector<std::vector<OdGePoint3d>> pieces;
    std::vector<OdGePoint3d> expected; // of the base
    bool closed;
  };
  // The base runs from (0,0,0) to (10,0,0). In the extension case the piece ends at (10.2,0,-0.2):
  // its line and that of the base cross at (10.2,0,0), 0.2 beyond either end and within 0.5. The
  // base's end moves there and the piece is reversed to follow it. In the loop an empty answer
  // accepts the offered gap.
  const Case cases[] = {
      {"both ends, any height", false, {},
       {{{10, 0, 0}, {10, 0, 7}}, {{-3, -3, -3}, {0, 0, 0}}},
       {{-3, -3, -3}, {0, 0, 0}, {10, 0, 0}, {10, 0, 7}}, false},
      {"end on end: reversed", false, {}, {{{5, 5, 5}, {10, 0, 0}}}, {{0, 0, 0}, {10, 0, 0}, {5, 5, 5}}, false},
      {"extension meets 0.2 beyond", true, {"0.5"}, {{{10.2, 0, -5}, {10.2, 0, -0.2}}},
       {{0, 0, 0}, {10.2, 0, 0}, {10.2, 0, -5}}, false},
      {"add across 0.6", true, {"JO", "A", "1"}, {{{10.6, 0, 0}, {20, 0, 3}}},
       {{0, 0, 0}, {10, 0, 0}, {10.6, 0, 0}, {20, 0, 3}}, false},
      {"add across 1.2: apart", true, {"JO", "A", "1"}, {{{11.2, 0, 0}, {20, 0, 3}}}, {{0, 0, 0}, {10, 0, 0}}, false},
      {"a loop closes", true, {""},
       {{{10, 0, 0}, {10, 10, 5}}, {{10, 10, 5}, {0, 10, 5}}, {{0, 10, 5}, {0, 0, 0}}},
       {}, true},
  };
  for (const Case& c : cases)
  {
    PEditDrawing d;
    const OdDbObjectId base = d.poly3d({{0, 0, 0}, {10, 0, 0}});
    std::vector<OdDbObjectId> all{base};
    for (const auto& p : c.pieces)
      all.push_back(d.poly3d(p));
    QStringList input{"EDITPOLYLINE"};
    if (c.multiple)
    {
      preselect(d, all);
      input << "M";
    }
    else
    {
      // In single mode the base is picked at (5,0), so the set holds the other pieces alone. In
      // multiple mode it is a member like the rest.
      preselect(d, std::vector<OdDbObjectId>(all.begin() + 1, all.end()));
      input << "5,0";
    }
    input << "J" << c.answers << "X";
    const QString transcript = d.run(input);
    SCOPED_TRACE(qPrintable(transcript));
    if (c.closed)
    {
      // Which of the four pieces survives the loop is left open: one polyline must remain, closed,
      // with four vertices.
      const auto alive = entitiesIn<OdDb3dPolyline>(d.session.Document());
      ASSERT_EQ(1u, alive.size()) << c.name;
      EXPECT_TRUE(alive[0]->isClosed()) << c.name;
      EXPECT_EQ(4u, alive[0]->numVerts()) << c.name;
      EXPECT_TRUE(transcript.contains("3 segments added to PolyLine")) << c.name;
      continue;
    }
    expectPoints(c.expected, pointsOf(base), 1e-9);
  }
}

TEST(VyPEditJoinTest, FlatPolylineInASpatialListIsLeftAlone)
{
  PEditDrawing d;
  const OdDbObjectId base = d.poly3d({{0, 0, 0}, {10, 0, 0}});
  // Its start touches the end of the 3D base, so it is left alone because of its kind and not
  // because of a gap.
  const OdDbObjectId flat = d.lightweight({{10, 0}, {20, 0}});
  preselect(d, {flat});
  d.run({"EDITPOLYLINE", "5,0", "J", "X"});
  EXPECT_TRUE(as<OdDbPolyline>(flat)) << "neither joined nor converted";
  EXPECT_EQ(2u, pointsOf(base).size());
}

// The append step on its own.
TEST(VyPEditJoinTest, AppendCases)
{
  // In these rows jointCase 0 means start on start, 2 the target's end on the source's start, and
  // 3 end on end. The joint is the point where the two meet, and snap asks for the neighbouring
  // ends to be moved onto it.
  struct Case
  {
    const char* name;
    std::vector<OdGePoint2d> source;
    std::vector<double> sourceBulges;
    int jointCase;
    bool snap;
    OdGePoint3d joint;
    std::vector<OdGePoint3d> expected;
    std::vector<double> bulges;
  };
  const double b = 0.4;
  // A bulge belongs to the vertex its segment starts from and has to travel with it. When the ends
  // meet, the source's first vertex falls on index 1 and brings its 0.4 there. Across the gap from
  // (10,0) to (12,0) the target's end stays at index 1 with bulge 0 for the straight bridge, and
  // the 0.4 moves to index 2. With snap, the ends (10,0) and (12,3) become the one vertex (12,0).
  const Case cases[] = {
      {"end to start, ends meet", {{10, 0}, {20, 0}, {20, 5}}, {b, 0}, 2, false, {10, 0, 0},
       {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {20, 5, 0}}, {0, b, 0, 0}},
      {"start to start: reversed in front", {{0, 0}, {0, 5}}, {}, 0, false, {0, 0, 0},
       {{0, 5, 0}, {0, 0, 0}, {10, 0, 0}}, {0, 0, 0}},
      {"end to end: reversed after", {{10, 5}, {10, 0}}, {}, 3, false, {10, 0, 0},
       {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, {0, 0, 0}},
      {"ends apart: a straight bridge", {{12, 0}, {20, 0}}, {b}, 2, false, {10, 0, 0},
       {{0, 0, 0}, {10, 0, 0}, {12, 0, 0}, {20, 0, 0}}, {0, 0, b, 0}},
      {"snap to where the extensions cross", {{12, 3}, {12, 9}}, {}, 2, true, {12, 0, 0},
       {{0, 0, 0}, {12, 0, 0}, {12, 9, 0}}, {0, 0, 0}},
  };
  for (const Case& c : cases)
  {
    PEditDrawing d;
    const OdDbObjectId target = d.old({{0, 0}, {10, 0}});
    const OdDbObjectId source = d.old(c.source, c.sourceBulges);
    // One record points to the target and the other to a polyline that takes no part. After the
    // call only the first may be marked as joined.
    PEdit::ConvertedObjects converted{{d.line({0, 0, 0}, {1, 1, 0}), target, false},
                                      {d.line({0, 0, 0}, {2, 2, 0}), d.lightweight({{0, 0}, {1, 0}}), false}};
    // Puts the records in order of their polyline ids before they are handed over, as the other
    // test with a list built by hand does. New records belong before this sort.
    std::sort(converted.begin(), converted.end(),
              [](const PEdit::ConvertedObject& x, const PEdit::ConvertedObject& y) { return x.polylineId < y.polylineId; });
    OdGePoint3d joint = c.joint;
    OdGeVector3d normal;
    PEdit::appendToPolyline(CVyDatabasePtr(d.db()), target, source, joint, c.jointCase, normal, c.snap, converted,
                            OdGeContext::gTol);
    EXPECT_TRUE(source.isErased()) << c.name;
    expectPoints(c.expected, pointsOf(target), 1e-9);
    for (size_t i = 0; i < c.bulges.size(); ++i)
      EXPECT_NEAR(c.bulges[i], PEdit::getBulgeAt(target, unsigned(i)), 1e-12) << c.name << " vertex " << i;
    for (const auto& record : converted)
      EXPECT_EQ(record.polylineId == target, record.joined) << c.name;
  }

  PEditDrawing d;
  // A polyline given as both target and source must be left alone; going through with the append
  // would erase the target itself.
  const OdDbObjectId same = d.old({{0, 0}, {10, 0}});
  OdGePoint3d joint(10, 0, 0);
  OdGeVector3d normal;
  PEdit::appendToPolyline(CVyDatabasePtr(d.db()), same, same, joint, 2, normal, false, {}, OdGeContext::gTol);
  EXPECT_FALSE(same.isErased());
  EXPECT_EQ(2u, pointsOf(same).size());
}

TEST(VyPEditJoinTest, ReverseNormalKeepsTheShapeInTheWorld)
{
  PEditDrawing d;
  const OdDbObjectId id = d.old({{2, 3}, {6, 3}}, {0.5});
  OdDb2dPolyline::cast(id.openObject(OdDb::kForWrite).get())->setElevation(5.0);
  const std::vector<OdGePoint3d> before = pointsOf(id);
  PEdit::ReverseNormal(OdDb2dPolyline::cast(id.openObject(OdDb::kForWrite).get()));
  OdSmartPtr<OdDb2dPolyline> polyline = as<OdDb2dPolyline>(id);
  EXPECT_TRUE(polyline->normal().isEqualTo(-OdGeVector3d::kZAxis));
  EXPECT_EQ(-5.0, polyline->elevation());
  OdSmartPtr<OdDb2dVertex> first = OdDb2dVertex::cast(polyline->vertexIterator()->entity().get());
  EXPECT_TRUE(samePoint({-2, 3, 0}, first->position()));
  EXPECT_EQ(-0.5, first->bulge());
  expectPoints(before, pointsOf(id));
}

TEST(VyPEditJoinTest, SingleJoinForOtherCommands)
{
  PEditDrawing d;
  const OdDbObjectId closed = d.lightweight({{0, 0}, {10, 0}, {10, 10}}, {}, true);
  OdDbObjectIdArray base{closed}, others;
  std::vector<std::pair<OdDbObjectId, bool>> pairs;
  OdGeVector3d unused, normal;
  bool nothing = false;
  std::vector<CVyString> printed;
  const PEdit::Print print = [&](const CVyString& text) { printed.push_back(text); };
  // A closed base is refused with a message and the flag for nothing joined, yet the call still
  // returns the normal status.
  EXPECT_EQ(kVyNormal, PEdit::DoSingleJoin(base, others, pairs, CVyDatabasePtr(d.db()), unused, normal, nothing, false,
                                           {}, print));
  ASSERT_EQ(1u, printed.size());
  EXPECT_EQ(CVyString(L"Can't join to a closed PolyLine"), printed[0]);
  EXPECT_TRUE(nothing);
  // The same refusal with an empty printer: the call must get through without trying to print.
  EXPECT_EQ(kVyNormal, PEdit::DoSingleJoin(base, others, pairs, CVyDatabasePtr(d.db()), unused, normal, nothing, false,
                                           {}, PEdit::Print()));

  // A line welded on: its polyline joins and the line goes; one that touches nothing stays.
  const OdDbObjectId open = d.lightweight({{0, 20}, {10, 20}});
  const OdDbObjectId touching = d.line({10, 20, 0}, {10, 30, 0});
  const OdDbObjectId apart = d.line({50, 50, 0}, {60, 50, 0});
  PEdit::ConvertedObjects converted;
  OdDbObjectIdArray first{open}, rest{touching, apart};
  pairs = {{open, true}};
  // The conversion as the other command makes it: originals kept.
  for (OdDbObjectId line : {touching, apart})
  {
    OdSmartPtr<OdDbLine> l = as<OdDbLine>(line);
    const OdDbObjectId p = d.lightweight({{l->startPoint().x, l->startPoint().y}, {l->endPoint().x, l->endPoint().y}});
    converted.push_back({line, p, false});
    rest[line == touching ? 0 : 1] = p;
  }
  std::sort(converted.begin(), converted.end(),
            [](const PEdit::ConvertedObject& x, const PEdit::ConvertedObject& y) { return x.polylineId < y.polylineId; });
  // Still holds the refusal from the first call, which would spoil the count of messages below.
  printed.clear();
  PEdit::DoSingleJoin(first, rest, pairs, CVyDatabasePtr(d.db()), unused, normal, nothing, false, converted, print);
  EXPECT_FALSE(nothing);
  // The twin of this line was joined, so the original goes with it. The other line touches nothing
  // and has to outlast the call.
  EXPECT_TRUE(touching.isErased());
  EXPECT_FALSE(apart.isErased());
  expectPoints({{0, 20, 0}, {10, 20, 0}, {10, 30, 0}}, pointsOf(open));
  ASSERT_EQ(1u, printed.size());
  EXPECT_EQ(CVyString(L"1 segment added to PolyLine"), printed[0]);
}
} // namespace
