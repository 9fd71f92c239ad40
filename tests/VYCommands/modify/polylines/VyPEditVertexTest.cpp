/*
 * Tests the vertex editing mode of EDITPOLYLINE, both through scripted commands and by driving
 * CVyPEditTracker, which holds the current vertex, on its own. Most tests go through editVertices,
 * which sets the view, enters the mode and leaves it again, and then compare the points, bulges
 * and widths left in the database. The view is part of the input, because the marker moves only to
 * vertices on screen. Vertex numbers start at 0, and a walk of N answers from the first vertex
 * decides which segment the next option works on.
 */
#include "CVyUserIO.h"
#include "CVyView.h"
#include "OdGeExtents3d.h"
#include "VyCommandPEdit.h"
#include "VyPEditTestUtils.h"
#include "VyPEditTracker.h"

#include <cmath>

namespace
{
typedef CVyCommandPEdit PEdit;
typedef CVyCommandPEdit::PolylineType PT;

// Returns the vertices in order as 3D points, whatever the kind of polyline, so that one expected
// list serves before and after a change of class. A 2D vertex goes through its polyline, which
// adds the elevation that the vertex alone does not give. Other entities give an empty list.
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

// The id must be that of a 2D polyline, since the result of the cast is used unchecked.
std::vector<OdSmartPtr<OdDb2dVertex>> vertices2d(OdDbObjectId id)
{
  std::vector<OdSmartPtr<OdDb2dVertex>> out;
  OdSmartPtr<OdDb2dPolyline> p = as<OdDb2dPolyline>(id);
  for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
    out.push_back(OdDb2dVertex::cast(it->entity().get()));
  return out;
}

// The view shows the drawings of these tests whole.
void showAll(PEditDrawing& d)
{
  if (CVyView* view = d.session.Document()->GetActiveView())
  {
    // With a height of 60 around y = 5 the view spans y from -25 to 35. A vertex left outside
    // would be skipped by the marker and shift every walk.
    view->SetCenter({10, 5, 0});
    view->SetHeight(60.0);
  }
}

// EDITPOLYLINE on the polyline picked at `pick`, Edit vertex, the answers, then out of both.
QString editVertices(PEditDrawing& d, const char* pick, const QStringList& answers)
{
  showAll(d);
  QStringList input{"EDITPOLYLINE", pick, "E"};
  // The first X leaves vertex editing and the second leaves the command.
  input << answers << "X" << "X";
  return d.run(input);
}

const OdGePoint3d A(0, 0, 0), B(10, 0, 0), C(10, 10, 0), D(20, 10, 0), E(20, 0, 0);
// The same five points as A to E, in the same order and in 2D for building the polylines.
const std::vector<OdGePoint2d> kFive{{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 0}};

TEST(VyPEditVertexTest, OptionsFollowTheKindAndTheCurrentSegment)
{
  struct Case
  {
    const char* name;
    int kind; // 0 straight, 1 arc, 2 spline-fit with a bulge, 3 3D, 4 mesh
    const char* list;
  };
  const Case cases[] = {
      {"straight", 0,
       "[add Vertex to midpoint/convert to Arc/Next/Previous/SPlit/Insert/Move/REgen/Straighten/Tangent/Width/eXit]"},
      {"arc", 1,
       "[add Vertex to midpoint/convert to Line/Next/Previous/SPlit/Insert/Move/REgen/Straighten/Tangent/Width/eXit]"},
      {"spline-fit", 2, "[convert to Line/Next/Previous/SPlit/Insert/Move/REgen/Straighten/Tangent/Width/eXit]"},
      {"3D", 3, "[Next/Previous/SPlit/Insert/Move/REgen/Straighten/eXit]"},
      {"mesh", 4, "[Next/Previous/Left/Right/Up/Down/Move/REgen/eXit]"},
  };
  for (const Case& c : cases)
  {
    PEditDrawing d;
    if (c.kind <= 1)
      d.lightweight({{0, 0}, {10, 0}, {10, 10}}, {c.kind == 1 ? 0.5 : 0.0});
    else if (c.kind == 2)
    {
      const OdDbObjectId id = d.old({{0, 0}, {10, 0}, {10, 10}, {20, 10}});
      OdDb2dPolyline::cast(id.openObject(OdDb::kForWrite).get())->splineFit();
      // Set after the spline fit, so that the current segment is an arc. The list then offers the
      // conversion to Line, but neither the added vertex nor the conversion to Arc.
      OdDb2dVertex::cast(vertices2d(id)[0]->objectId().openObject(OdDb::kForWrite).get())->setBulge(0.3);
    }
    else if (c.kind == 3)
      d.poly3d({{0, 0, 0}, {10, 0, 0}, {10, 10, 5}});
    else
      d.mesh3x2();
    // The first three kinds are picked at their start vertex, which stays on the curve when the
    // first segment is bent; (5,0) would miss an arc.
    const QString transcript = editVertices(d, c.kind <= 2 ? "0,0" : "5,0", {});
    const QStringList prompts = d.prompts("Specify vertex option");
    ASSERT_EQ(1, prompts.size()) << c.name << qPrintable(transcript);
    EXPECT_TRUE(prompts[0].contains(QString(c.list) + " <Next>")) << c.name << ": " << qPrintable(prompts[0]);
  }
}

TEST(VyPEditVertexTest, WalkingSetsTheDefaultAndEnterRepeatsIt)
{
  PEditDrawing d;
  const OdDbObjectId id = d.lightweight(kFive);
  showAll(d);
  // Next, Next, Enter (Next), Previous, Enter (Previous), REgen: the marker on vertex 1.
  d.run({"EDITPOLYLINE", "5,0", "E", "N", "N", "", "P", "", "RE", "*Cancel*", "X"});
  const QStringList prompts = d.prompts("Specify vertex option");
  // One prompt for each of the seven answers from the first N to the cancel.
  ASSERT_EQ(7, prompts.size());
  // The prompt after P offers Previous, so the Enter that follows steps back again.
  EXPECT_TRUE(prompts[4].endsWith("<Previous>: ")) << qPrintable(prompts[4]);
  EXPECT_TRUE(prompts[6].endsWith("<Previous>: ")) << "REgen keeps the default";
  // One main prompt came before E and one after the cancel; the X then answers the second.
  EXPECT_EQ(2, d.prompts("[Close/").size()) << "cancel left vertex editing only";
  EXPECT_TRUE(as<OdDbPolyline>(id)) << "lightweight again at the end";
  expectPoints({A, B, C, D, E}, pointsOf(id));
}

TEST(VyPEditVertexTest, TrackerCountsEditableVerticesAndWalksOnScreenOnly)
{
  PEditDrawing d;
  showAll(d);
  // A curve-fit 2D polyline: the fitted vertices are not counted.
  const OdDbObjectId fitted = d.old({{0, 0}, {10, 0}, {10, 10}, {20, 10}});
  OdDb2dPolyline::cast(fitted.openObject(OdDb::kForWrite).get())->curveFit();
  {
    CVyPEditTracker tracker(fitted, PT::k2dPolyline);
    // Only the four vertices drawn can be edited, although the fit added more to the polyline.
    EXPECT_EQ(4, tracker.GetCount());
    tracker.Next();
    EXPECT_TRUE(samePoint({10, 0, 0}, tracker.GetPoint()));
  }
  // A spline-fit 3D polyline: the frame counts.
  const OdDbObjectId spatial = d.poly3d({{0, 0, 0}, {10, 0, 0}, {10, 10, 5}, {20, 10, 5}});
  OdDb3dPolyline::cast(spatial.openObject(OdDb::kForWrite).get())->splineFit();
  EXPECT_EQ(4, CVyPEditTracker(spatial, PT::k3dPolyline).GetCount());

  // The mesh grid: 2 rows of 3.
  CVyPEditTracker mesh(d.mesh3x2(), PT::kPolygonMesh);
  struct Move
  {
    int from;
    char move;
    int to;
  };
  // Indices run 0 to 2 in the lower row and 3 to 5 in the upper. Right from 2 stays at 2 and does
  // not slip to 3, Left from 3 stays too, and Up from 1 adds a row of three to reach 4.
  for (const Move& m : {Move{1, 'R', 2}, Move{2, 'R', 2}, Move{1, 'U', 4}, Move{4, 'D', 1}, Move{3, 'L', 3}})
  {
    // Moves by the signed distance to the start of the case, since one tracker serves all of them.
    mesh.Step(m.from - mesh.GetCurrent(), false);
    ASSERT_EQ(m.from, mesh.GetCurrent());
    m.move == 'R' ? mesh.Right() : m.move == 'L' ? mesh.Left() : m.move == 'U' ? mesh.Up() : mesh.Down();
    EXPECT_EQ(m.to, mesh.GetCurrent()) << m.from << m.move;
  }

  // No wrap on a closed polyline; a break past the count puts it on the last vertex.
  const OdDbObjectId closed = d.lightweight({{0, 0}, {10, 0}, {10, 10}}, {}, true);
  const OdDbHandle handle = closed.getHandle();
  // Creating the tracker is enough to turn the lightweight polyline into a 2D one, under the same
  // id and handle.
  CVyPEditTracker tracker(closed, PT::kPolyline);
  EXPECT_TRUE(as<OdDb2dPolyline>(closed)) << "edited in its 2D form";
  EXPECT_EQ(handle, closed.getHandle());
  tracker.Next();
  tracker.Next();
  // The third step has nowhere to go: 0, 1, 2 and then still 2, though the polyline is closed.
  tracker.Next();
  EXPECT_EQ(2, tracker.GetCurrent());
  // Index 7 is beyond the three vertices and is brought down to the last, 2.
  tracker.OnBreak(7);
  EXPECT_EQ(2, tracker.GetCurrent());
}

TEST(VyPEditVertexTest, TrackerStartsOnTheFirstVertexOnScreen)
{
  PEditDrawing d;
  const OdDbObjectId id = d.lightweight(kFive);
  CVyView* view = d.session.Document()->GetActiveView();
  ASSERT_TRUE(view);
  view->SetCenter(E);
  // The view is now 2 high around E, so the other four vertices, at least 10 away, are off screen
  // and the marker has to start at index 4.
  view->SetHeight(2.0);
  CVyPEditTracker tracker(id, PT::kPolyline);
  EXPECT_EQ(4, tracker.GetCurrent());
  tracker.Previous();
  EXPECT_EQ(4, tracker.GetCurrent()) << "nothing before it is on screen";
}

// A straight segment is halved at its middle, and the new vertex gets the mean of the widths: 1
// and 3 become 1 to 2 and 2 to 3. An arc is halved on the curve: bulge 1 from (0,0) to (10,0) runs
// counter-clockwise below the chord, so its middle is (5,-5). The closing segment of a closed
// polyline puts the new vertex at the end of the list.
TEST(VyPEditVertexTest, AddVertexAtTheMiddleOfTheSegment)
{
  struct Case
  {
    const char* name;
    std::vector<OdGePoint2d> points;
    double bulge;
    bool closed;
    QStringList walk;
    double s, e; // widths of the current segment
    std::vector<OdGePoint3d> expected;
    std::vector<std::pair<double, double>> widths; // of the current vertex and the new one
    double halfBulge;
  };
  // A bulge is the tangent of a quarter of the arc's angle. A half circle has tan(45 degrees) = 1,
  // and each of its halves tan(22.5 degrees), about 0.4142.
  const double q = std::tan(M_PI / 8);
  const Case cases[] = {
      {"straight, 2 and 2", {{0, 0}, {10, 0}}, 0, false, {}, 2, 2, {A, {5, 0, 0}, B}, {{2, 2}, {2, 2}}, 0},
      {"straight, 1 and 3", {{0, 0}, {10, 0}}, 0, false, {}, 1, 3, {A, {5, 0, 0}, B}, {{1, 2}, {2, 3}}, 0},
      {"half circle", {{0, 0}, {10, 0}}, 1, false, {}, 0, 0, {A, {5, -5, 0}, B}, {{0, 0}, {0, 0}}, q},
      {"clockwise half circle", {{0, 0}, {10, 0}}, -1, false, {}, 0, 0, {A, {5, 5, 0}, B}, {{0, 0}, {0, 0}}, -q},
      {"closing segment", {{0, 0}, {10, 0}, {10, 10}}, 0, true, {"N", "N"}, 0, 0,
       {A, B, C, {5, 5, 0}}, {{0, 0}, {0, 0}}, 0},
  };
  for (const Case& c : cases)
  {
    PEditDrawing d;
    const OdDbObjectId id = d.lightweight(c.points, {}, c.closed);
    // Each N moves one vertex on, so the length of the walk is the index of the current segment.
    const unsigned at = unsigned(c.walk.size());
    PEdit::setBulgeAt(id, at, c.bulge);
    PEdit::setWidthsAt(id, at, c.s, c.e);
    QStringList answers = c.walk;
    answers << "V";
    editVertices(d, "0,0", answers);
    expectPoints(c.expected, pointsOf(id), 1e-9);
    EXPECT_NEAR(c.halfBulge, PEdit::getBulgeAt(id, at), 1e-12) << c.name;
    // The new vertex directly follows the current one and carries the second half of the arc, with
    // the same bulge and sign.
    EXPECT_NEAR(c.halfBulge, PEdit::getBulgeAt(id, at + 1), 1e-12) << c.name;
    for (unsigned k = 0; k < 2; ++k)
    {
      double s = 0, e = 0;
      PEdit::getWidthsAt(id, at + k, s, e);
      EXPECT_EQ(c.widths[k].first, s) << c.name << " vertex " << k;
      EXPECT_EQ(c.widths[k].second, e) << c.name << " vertex " << k;
    }
  }
}

TEST(VyPEditVertexTest, SegmentOptionsRefuseTheLastVertexOfAnOpenPolyline)
{
  PEditDrawing d;
  const OdDbObjectId id = d.lightweight({{0, 0}, {10, 0}});
  // N reaches vertex 1, the last, which starts no segment. Both options print their refusal and go
  // back to the vertex prompt, so A asks for no point.
  const QString transcript = editVertices(d, "5,0", {"N", "V", "A"});
  EXPECT_TRUE(transcript.contains("PolyLine does not have next segment to add vertex at midpoint."));
  EXPECT_TRUE(transcript.contains("PolyLine does not have next segment to convert to Arc.")) << qPrintable(transcript);
  // A bulge kept on the last vertex offers convert to Line there, which has no segment either.
  PEdit::setBulgeAt(id, 1, 0.3);
  const QString line = editVertices(d, "5,0", {"N", "L"});
  EXPECT_TRUE(line.contains("PolyLine does not have next segment to convert to Line.")) << qPrintable(line);
  EXPECT_EQ(2u, pointsOf(id).size());
}

TEST(VyPEditVertexTest, ConvertToArcThroughThePickedPoint)
{
  struct Case
  {
    const char* name;
    const char* point;
    // For 300 degrees the bulge is tan(75 degrees), about 3.732. A point on the start or on the
    // chord itself defines no circle, and the segment stays straight at 0.
    double bulge;
  };
  // The segment from (10,0) to (5,-8.660254) as a 300 degree arc about the origin through
  // (-10,0): the long way round, counter-clockwise.
  const Case cases[] = {{"300 degrees", "-10,0", std::tan(300.0 * M_PI / 180.0 / 4.0)},
                        {"on the start: no arc", "10,0", 0.0},
                        {"on the line: no arc", "7.5,-4.330127018922193", 0.0}};
  for (const Case& c : cases)
  {
    PEditDrawing d;
    // The second point is (5, -8.66), 60 degrees clockwise from the first as seen from the origin.
    const OdDbObjectId id = d.lightweight({{10, 0}, {5, -10 * std::sin(M_PI / 3)}});
    editVertices(d, "7.5,-4.33", {"A", c.point});
    EXPECT_NEAR(c.bulge, PEdit::getBulgeAt(id, 0), 1e-9) << c.name;
  }
}

TEST(VyPEditVertexTest, InsertMoveAndWidth)
{
  PEditDrawing d;
  const OdDbObjectId id = d.lightweight({{0, 0}, {10, 0}, {10, 10}});
  PEdit::setWidthsAt(id, 0, 1, 3);
  // The edit runs inside the trace macro. Insert puts (5,5) after vertex 0 and leaves the marker
  // there, so two steps reach the old (10,0), now index 2, which moves to (12,12). The width is
  // given its start of 4 and cancelled at the next question.
  SCOPED_TRACE(qPrintable(editVertices(d, "10,5", {"I", "5,5", "N", "N", "M", "12,12", "W", "4", "*Cancel*"})));
  expectPoints({A, {5, 5, 0}, {12, 12, 0}, C}, pointsOf(id));
  double s = 0, e = 0;
  PEdit::getWidthsAt(id, 1, s, e);
  // The inserted vertex takes the end width of the segment it was put in, 3, at both of its ends.
  EXPECT_EQ(3.0, s);
  EXPECT_EQ(3.0, e);
  PEdit::getWidthsAt(id, 2, s, e);
  EXPECT_EQ(0.0, s) << "width cancelled at its end width";

  // The whole of vertex editing is one step of the command.
  d.run({"EDITPOLYLINE", "2.5,2.5", "E", "N", "M", "6,1", "X", "U", "X"});
  expectPoints({A, {5, 5, 0}, {12, 12, 0}, C}, pointsOf(id));
}

TEST(VyPEditVertexTest, OperationsWorkInThePolylinesOwnPlane)
{
  PEditDrawing d;
  const OdDbObjectId id = d.old({{0, 0}, {10, 0}, {10, 10}});
  // The elevation lifts the whole polyline to z = 5, and the points answered below lie in that
  // plane.
  OdDb2dPolyline::cast(id.openObject(OdDb::kForWrite).get())->setElevation(5.0);
  // Vertex 1 is moved, a vertex is inserted after it, and SP with G at once splits at vertex 1, so
  // both parts contain (12,2,5).
  editVertices(d, "5,0,5", {"N", "M", "12,2,5", "I", "15,5,5", "SP", "G"});
  const auto points = pointsOf(id);
  expectPoints({{0, 0, 5}, {12, 2, 5}}, points, 1e-9);
  const auto olds = entitiesIn<OdDb2dPolyline>(d.session.Document());
  ASSERT_EQ(2u, olds.size());
  const OdSmartPtr<OdDb2dPolyline> piece = olds[1];
  EXPECT_EQ(5.0, piece->elevation()) << "the piece keeps the plane";
  // The piece has to belong to model space like the polyline it came from.
  EXPECT_EQ(d.db()->getModelSpaceId(), piece->ownerId());
  expectPoints({{12, 2, 5}, {15, 5, 5}, {10, 10, 5}}, pointsOf(piece->objectId()), 1e-9);
}

// Split and Straighten on A, B, C, D, E (indices 0 to 4).
TEST(VyPEditVertexTest, SplitRanges)
{
  struct Case
  {
    const char* name;
    bool closed;
    int from, to;
    std::vector<OdGePoint3d> edited;
    std::vector<OdGePoint3d> piece; // empty: none
    bool refused;
  };
  const Case cases[] = {
      {"open 1-3", false, 1, 3, {A, B}, {D, E}, false},
      {"open 1-2", false, 1, 2, {A, B}, {C, D, E}, false},
      {"open 0-2", false, 0, 2, {C, D, E}, {}, false},
      {"open 3-4", false, 3, 4, {A, B, C, D}, {}, false},
      {"open 2-2", false, 2, 2, {A, B, C}, {C, D, E}, false},
      {"open 0-4 refused", false, 0, 4, {A, B, C, D, E}, {}, true},
      {"open 4-4 refused", false, 4, 4, {A, B, C, D, E}, {}, true},
      {"closed 1-3", true, 1, 3, {A, B}, {D, E, A}, false},
      {"closed 0-2", true, 0, 2, {C, D, E, A}, {}, false},
      {"closed 4-0", true, 4, 0, {E, A}, {}, false},
      {"closed 0-0 refused", true, 0, 0, {A, B, C, D, E}, {}, true},
  };
  for (const Case& c : cases)
  {
    PEditDrawing d;
    const OdDbObjectId id = d.lightweight(kFive, {}, c.closed);
    QStringList answers;
    for (int k = 0; k < c.from; ++k)
      answers << "N";
    answers << "SP";
    for (int k = c.from; k < c.to; ++k)
      answers << "N";
    // Of the two walking loops at most one runs: forward when the second mark lies ahead, back
    // with P when it lies behind, as in 4-0.
    for (int k = c.to; k < c.from; ++k)
      answers << "P";
    answers << "G";
    const QString transcript = editVertices(d, "5,0", answers);
    SCOPED_TRACE(c.name);
    expectPoints(c.edited, pointsOf(id));
    EXPECT_TRUE(as<OdDbPolyline>(id)) << "lightweight at the end";
    const auto polylines = entitiesIn<OdDbPolyline>(d.session.Document());
    ASSERT_EQ(c.piece.empty() ? 1u : 2u, polylines.size()) << qPrintable(transcript);
    if (!c.piece.empty())
      expectPoints(c.piece, shapeOf(polylines[1]).points);
    // A closed polyline comes out of a split open, because a part of its ring is gone.
    if (!c.refused)
      EXPECT_FALSE(as<OdDbPolyline>(id)->isClosed());
  }
}

TEST(VyPEditVertexTest, StraightenAndTheHiddenBreak)
{
  {
    PEditDrawing d;
    const OdDbObjectId id = d.lightweight(kFive, {0, 0.5, 0.5, 0, 0});
    // From B the first S walks on to D and G replaces what lies between by one straight segment,
    // which removes C and the arcs on both sides of it. The second S and G name a single vertex
    // and remove none.
    editVertices(d, "5,0", {"N", "S", "N", "N", "G", "S", "G"});
    expectPoints({A, B, D, E}, pointsOf(id));
    EXPECT_EQ(0.0, PEdit::getBulgeAt(id, 1));
  }
  {
    PEditDrawing d;
    const OdDbObjectId id = d.lightweight({{0, 0}, {10, 0}, {10, 10}}, {0, 0.5});
    // No step between S and G: no vertex goes, but the arc leaving vertex 1 becomes a straight
    // segment.
    editVertices(d, "5,0", {"N", "S", "G"});
    EXPECT_EQ(0.0, PEdit::getBulgeAt(id, 1)) << "one vertex: its segment straight";
    // B is accepted although the option list does not show it. Used on the middle vertex alone, it
    // cuts the polyline in two there.
    editVertices(d, "5,0", {"N", "B", "G"});
    EXPECT_EQ(2u, entitiesIn<OdDbPolyline>(d.session.Document()).size()) << "Break works as SPlit";
  }
}
} // namespace
