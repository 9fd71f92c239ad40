/*
 * EDITPOLYLINE is driven by scripted answers, and the resulting polylines, prompts and undo steps
 * are checked. A PEditDrawing supplies the session and builds the entities. An entity reaches the
 * command either by a pick point in the answers or, for M, by a preselection set just before the
 * run. The groups follow the command's own course: turning lines and arcs into polylines, the
 * option list, then closing. The last test calls the static conversions of CVyCommandPEdit
 * directly.
 */
#include "CVyUserIO.h"
#include "OdDbText.h"
#include "VyCommandPEdit.h"
#include "VyPEditTestUtils.h"

#include <cmath>

namespace
{
// EDITPOLYLINE on lines and arcs: the question, the conversion and the way back.
TEST(VyCommandPEditTest, PickedLineIsTurnedIntoAPolylineOnlyWhenTheUserAgrees)
{
  struct Case
  {
    const char* name;
    OdInt16 plineType;
    QStringList input;
    bool converted;
  };
  // Polyline types 1 and 2 both give a lightweight polyline, and 0 gives a 2D one. Declining the
  // question and cancelling it have the same effect: the line stays and the pick is asked for
  // again, so a further *Cancel* is needed to leave.
  const Case cases[] = {
      {"yes, lightweight", 2, {"EDITPOLYLINE", "5,0", "Y", "X"}, true},
      {"Enter takes yes", 1, {"EDITPOLYLINE", "5,0", "", "X"}, true},
      {"yes, 2D by the polyline type", 0, {"EDITPOLYLINE", "5,0", "Y", "X"}, true},
      {"no: asked for a polyline again", 2, {"EDITPOLYLINE", "5,0", "N", "*Cancel*"}, false},
      {"cancel at the question: asked again", 2, {"EDITPOLYLINE", "5,0", "*Cancel*", "*Cancel*"}, false},
  };
  for (const Case& c : cases)
  {
    PEditDrawing d;
    ScopedPlineType type(d.db(), c.plineType);
    const OdDbObjectId line = d.line({0, 0, 0}, {10, 0, 0});
    const QString transcript = d.run(c.input);
    SCOPED_TRACE(qPrintable(transcript));
    EXPECT_TRUE(transcript.contains("Entity selected is not a PolyLine.")) << c.name << qPrintable(transcript);
    EXPECT_EQ(1, d.prompts("Do you want to turn it into one?").size()) << c.name;
    // One pick prompt is enough when the line is converted; a refusal brings up the second.
    EXPECT_EQ(c.converted ? 1 : 2, d.prompts("Specify polyline").size()) << c.name;
    EXPECT_EQ(c.converted, line.isErased()) << c.name;
    const auto lightweights = entitiesIn<OdDbPolyline>(d.session.Document());
    const auto olds = entitiesIn<OdDb2dPolyline>(d.session.Document());
    EXPECT_EQ(c.converted && c.plineType > 0 ? 1u : 0u, lightweights.size()) << c.name;
    EXPECT_EQ(c.converted && c.plineType == 0 ? 1u : 0u, olds.size()) << c.name;
    if (!lightweights.empty())
      expectPoints({{0, 0, 0}, {10, 0, 0}}, shapeOf(lightweights[0]).points);

    // After a refusal the undo must find nothing of the command to take back, and the line must
    // survive it.
    d.db()->undo();
    EXPECT_FALSE(line.isErased()) << c.name;
    EXPECT_EQ(1u, entitiesIn<OdDbEntity>(d.session.Document()).size()) << c.name;
  }
}

// The arc runs from 350 to 10 degrees across zero, a sweep of 20 and not of -340. Its ends lie at
// -10 and +10 degrees (pi/18), and the bulge is the tangent of a quarter of the sweep, tan(5°) =
// tan(pi/36).
TEST(VyCommandPEditTest, ArcBecomesTwoVerticesWithTheBulgeOfItsAngle)
{
  PEditDrawing d;
  d.db()->setTHICKNESS(0.0);
  const OdDbObjectId arc = d.arc({0, 0, 0}, 10, 350, 10);
  // The drawing's thickness is 0 and the arc's is 2, so a polyline with thickness 2 must have
  // taken it from the arc.
  OdDbArc::cast(arc.openObject(OdDb::kForWrite).get())->setThickness(2.0);
  d.run({"EDITPOLYLINE", "10,0", "Y", "X"});
  OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(d.session);
  ASSERT_TRUE(polyline);
  const PlineShape shape = shapeOf(polyline);
  expectPoints({{10 * std::cos(-M_PI / 18), 10 * std::sin(-M_PI / 18), 0},
                {10 * std::cos(M_PI / 18), 10 * std::sin(M_PI / 18), 0}},
               shape.points);
  EXPECT_NEAR(std::tan(M_PI / 36), shape.bulges[0], 1e-12);
  EXPECT_EQ(0.0, shape.startWidths[0]);
  EXPECT_EQ(0.0, shape.endWidths[1]);
  EXPECT_EQ(2.0, polyline->thickness());
  EXPECT_TRUE(arc.isErased());
}

// The two lines are converted after a single question and the existing polyline is kept, which
// makes three. The text in the selection is passed over without a message and stays in the
// drawing.
TEST(VyCommandPEditTest, MultipleAsksOnceAndPutsTheNewPolylinesAfterThePolylines)
{
  PEditDrawing d;
  const OdDbObjectId a = d.line({0, 0, 0}, {10, 0, 0});
  const OdDbObjectId polyline = d.lightweight({{0, 20}, {10, 20}});
  OdSmartPtr<OdDbText> text = OdDbText::createObject();
  text->setTextString(L"note");
  addEntity(d.session.Document(), text);
  const OdDbObjectId b = d.line({0, 10, 0}, {10, 10, 0});
  d.session.Document()->getUserIO()->SetPreselection({a, polyline, text->objectId(), b});
  // The pointer to the text is dropped before the command runs, so that the test does not hold the
  // object open meanwhile. Its id had to be read first.
  text.release();
  const QString transcript = d.run({"EDITPOLYLINE", "M", "Y", "X"});
  EXPECT_FALSE(transcript.contains("Entity selected is not a PolyLine.")) << qPrintable(transcript);
  EXPECT_EQ(1, d.prompts("Convert Lines and Arcs to polylines?").size()) << qPrintable(transcript);
  const auto polylines = entitiesIn<OdDbPolyline>(d.session.Document());
  ASSERT_EQ(3u, polylines.size());
  EXPECT_TRUE(a.isErased());
  EXPECT_TRUE(b.isErased());
  EXPECT_EQ(1u, entitiesIn<OdDbText>(d.session.Document()).size());
}

// The plane of each line made a polyline, from the lines of the set taken together.
TEST(VyCommandPEditTest, LinesShareTheNormalOfThePlaneTheySpan)
{
  // The normal of the plane through the X axis and the direction (0, 1, 1): the product with (0,
  // 10, 10) is -10 + 10 = 0.
  const OdGeVector3d tilted = OdGeVector3d(0, -1, 1).normal();
  struct Case
  {
    const char* name;
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> lines;
    std::vector<OdGeVector3d> normals; // of the new polylines, up to sign for the tilted plane
  };
  // The two collinear lines leave the plane open until the third one, at (0, 5, 5), settles it for
  // all three. The clockwise path would give -Z by its sense of turning, yet +Z is expected. In
  // the last case the second line runs along Z and cannot lie in a plane with normal Z, so it
  // takes a perpendicular of its own direction.
  const Case cases[] = {
      {"two lines span a tilted plane", {{{0, 0, 0}, {10, 0, 0}}, {{0, 10, 10}, {10, 10, 10}}}, {tilted, tilted}},
      {"collinear, then a third in one plane with them",
       {{{0, 0, 0}, {5, 0, 0}}, {{5, 0, 0}, {10, 0, 0}}, {{0, 5, 5}, {5, 5, 5}}},
       {tilted, tilted, tilted}},
      {"clockwise in the UCS plane: the UCS normal",
       {{{0, 0, 0}, {0, 10, 0}}, {{0, 10, 0}, {10, 10, 0}}, {{10, 10, 0}, {10, 0, 0}}},
       {OdGeVector3d::kZAxis, OdGeVector3d::kZAxis, OdGeVector3d::kZAxis}},
      {"not planar: the UCS normal, and a plane of its own for a rising line",
       {{{0, 0, 0}, {10, 0, 0}}, {{0, 10, 0}, {0, 10, 5}}},
       {OdGeVector3d::kZAxis, OdGeVector3d(0, 0, 5).perpVector().normal()}},
  };
  for (const Case& c : cases)
  {
    PEditDrawing d;
    std::vector<OdDbObjectId> ids;
    for (const auto& l : c.lines)
      ids.push_back(d.line(l.first, l.second));
    d.session.Document()->getUserIO()->SetPreselection(ids);
    d.run({"EDITPOLYLINE", "M", "Y", "X"});
    const auto polylines = entitiesIn<OdDbPolyline>(d.session.Document());
    ASSERT_EQ(c.normals.size(), polylines.size()) << c.name;
    // The index pairs each polyline with the line it came from, so the polylines must be listed in
    // the order of the selection.
    for (size_t i = 0; i < polylines.size(); ++i)
    {
      const OdGeVector3d n = polylines[i]->normal();
      EXPECT_TRUE(n.isParallelTo(c.normals[i], OdGeTol(1e-9))) << c.name << " line " << i;
      // For the tilted plane either sense of the normal is accepted; for the others the sign must
      // match too.
      if (c.normals[i] != tilted)
      {
        EXPECT_TRUE(n.isEqualTo(c.normals[i], OdGeTol(1e-9))) << c.name << " line " << i;
      }
      // The polyline lies where the line did.
      OdGePoint3d start, end;
      polylines[i]->getStartPoint(start);
      polylines[i]->getEndPoint(end);
      // Start and end are compared in world coordinates and in order, so a polyline that was
      // reversed or projected onto another plane fails here.
      EXPECT_TRUE(samePoint(c.lines[i].first, start)) << c.name << " line " << i;
      EXPECT_TRUE(samePoint(c.lines[i].second, end)) << c.name << " line " << i;
    }
  }
}

// Enter and a pick in empty space each print the message and ask again: two messages, three
// prompts, the last of which takes the cancel.
TEST(VyCommandPEditTest, SelectionPromptAnswersBadAndEmptyPicks)
{
  PEditDrawing d;
  d.lightweight({{0, 0}, {10, 0}});
  d.lightweight({{0, 5}, {10, 5}});
  const QString transcript = d.run({"EDITPOLYLINE", "", "50,50", "*Cancel*"});
  EXPECT_EQ(2, QString(transcript).count("No valid entities selected.")) << qPrintable(transcript);
  EXPECT_EQ(3, d.prompts("Specify polyline").size());
}

// The option prompt fits the object, and the way out of it.
TEST(VyCommandPEditTest, OptionListsFollowTheObjectAndTheMode)
{
  struct Case
  {
    const char* name;
    int kind; // 0 open lightweight, 1 closed lightweight, 2 3D polyline, 3 mesh, 4 and 5 Multiple
    const char* list;
  };
  // Close or Open depends on the state of a single polyline, whereas Multiple offers both, as its
  // members may differ. Multiple also has no Edit vertex, and a 3D polyline has no Fit, Width,
  // Taper or Linegen.
  const Case cases[] = {
      {"open lightweight", 0, "[Close/Decurve/Fit/Width/Join/Edit vertex/Reverse/Spline/Taper/Linegen/Undo/eXit]"},
      {"closed lightweight", 1, "[Open/Decurve/Fit/Width/Join/Edit vertex/Reverse/Spline/Taper/Linegen/Undo/eXit]"},
      {"3D polyline", 2, "[Close/Decurve/Join/Edit vertex/Reverse/Spline curve/Undo/eXit]"},
      {"mesh", 3, "[Decurve/Fit/Width/Join/Edit vertex/Smooth surface/DEsmooth/MClose/NClose/Undo/eXit]"},
      {"Multiple", 4, "[Open/Close/Decurve/Fit/Width/Join/Reverse/Spline/Taper/Undo/eXit]"},
      {"Multiple mixing 3D and 2D: no Join", 5, "[Open/Close/Decurve/Fit/Width/Reverse/Spline/Taper/Undo/eXit]"},
  };
  for (const Case& c : cases)
  {
    PEditDrawing d;
    QStringList input{"EDITPOLYLINE", "5,0", "X"};
    if (c.kind <= 1)
      d.lightweight({{0, 0}, {10, 0}, {10, 10}}, {}, c.kind == 1);
    else if (c.kind == 2)
      d.poly3d({{0, 0, 0}, {10, 0, 0}, {10, 10, 5}});
    else if (c.kind == 3)
      d.mesh3x2();
    else
    {
      // Kind 4 joins a lightweight polyline with an old 2D one and keeps Join. Kind 5 puts a 3D
      // polyline beside it, and Join drops out of the list.
      const OdDbObjectId other = c.kind == 4 ? d.old({{0, 5}, {5, 5}}) : d.poly3d({{0, 5, 0}, {5, 5, 5}});
      d.session.Document()->getUserIO()->SetPreselection({d.lightweight({{0, 0}, {10, 0}}), other});
      // The preselection takes the place of the pick point, so the answers go straight from M to
      // the option prompt.
      input = QStringList{"EDITPOLYLINE", "M", "X"};
    }
    d.run(input);
    // Option prompts are recognised by the word eXit. Exactly one is expected, because X ends the
    // command at the first.
    const QStringList prompts = d.session.CommandLine().Prompts().filter("eXit");
    ASSERT_EQ(1, prompts.size()) << c.name;
    // Only the start is compared, so text after the closing bracket does not matter.
    EXPECT_TRUE(prompts[0].startsWith(c.list)) << c.name << ": " << qPrintable(prompts[0]);
  }
}

// A prompt shows the state before its answer is applied: Close, then Open after C, then Close
// after O. The fourth prompt receives the Enter, which ends the command and keeps the polyline
// closed.
TEST(VyCommandPEditTest, OpenAndCloseSwapInTheListAndEnterOrExitEndTheCommand)
{
  PEditDrawing d;
  const OdDbObjectId id = d.lightweight({{0, 0}, {10, 0}, {10, 10}});
  d.run({"EDITPOLYLINE", "5,0", "C", "O", "C", ""});
  const QStringList prompts = d.session.CommandLine().Prompts().filter("eXit");
  ASSERT_EQ(4, prompts.size());
  EXPECT_TRUE(prompts[0].startsWith("[Close/")) << qPrintable(prompts[0]);
  EXPECT_TRUE(prompts[1].startsWith("[Open/")) << qPrintable(prompts[1]);
  EXPECT_TRUE(prompts[2].startsWith("[Close/")) << qPrintable(prompts[2]);
  EXPECT_TRUE(as<OdDbPolyline>(id)->isClosed());
  EXPECT_EQ(0.0, as<OdDbPolyline>(id)->getBulgeAt(2)) << "a line before the closing segment keeps it straight";
  // The command must close its undo block when it ends; only then does the single undo below take
  // C, O and C back together.
  EXPECT_FALSE(d.db()->isUndoBlockStarted());

  // The command's steps are one step for U.
  d.db()->undo();
  EXPECT_FALSE(as<OdDbPolyline>(id)->isClosed());
}

TEST(VyCommandPEditTest, CloseAfterAnArcGoesOnTangentToIt)
{
  // An open polyline ending with a counter-clockwise quarter circle (0,10)->(-10,0) about the
  // origin leaves along -y; the closing arc to (10,0) is then a half circle through (0,-10).
  struct Case
  {
    const char* name;
    OdGeVector3d normal;
  };
  // The bulge is a value in the polyline's own plane, so the same result of 1 is expected for both
  // normals, tan(180° / 4).
  const Case cases[] = {{"world plane", OdGeVector3d::kZAxis}, {"tilted plane", OdGeVector3d(1, 1, 1).normal()}};
  for (const Case& c : cases)
  {
    PEditDrawing d;
    // A bulge belongs to the segment that starts at its vertex: 0.0 makes the first one straight,
    // and tan(pi/8) makes the second a quarter circle.
    const OdDbObjectId id = d.lightweight({{10, 0}, {0, 10}, {-10, 0}}, {0.0, std::tan(M_PI / 8)});
    OdDbPolyline::cast(id.openObject(OdDb::kForWrite).get())->setNormal(c.normal);
    // The direction at the open end is taken before the command runs, because closing moves the
    // end parameter to the end of the new segment.
    const OdGeVector3d tangentBefore = [&] {
      OdGeVector3d v;
      double end = 0;
      OdSmartPtr<OdDbPolyline> p = as<OdDbPolyline>(id);
      p->getEndParam(end);
      p->getFirstDeriv(end, v);
      return v.normal();
    }();
    d.session.Document()->getUserIO()->SetPreselection({id});
    d.run({"EDITPOLYLINE", "M", "C", "X"});
    OdSmartPtr<OdDbPolyline> polyline = as<OdDbPolyline>(id);
    EXPECT_TRUE(polyline->isClosed()) << c.name;
    EXPECT_NEAR(1.0, polyline->getBulgeAt(2), 1e-9) << c.name;
    OdGeVector3d leaving;
    // Parameter 2 is vertex 2, the former end, where the closing segment begins.
    polyline->getFirstDeriv(2.0, leaving);
    EXPECT_TRUE(leaving.normal().isEqualTo(tangentBefore, OdGeTol(1e-9))) << c.name;
  }
}

TEST(VyCommandPEditTest, CloseWithNoArcToFollowIsStraight)
{
  // A counter-clockwise half circle from (10,0) to (20,0) ends heading +y: the first vertex
  // lies straight behind that end at (20,-15), or on the last vertex.
  struct Case
  {
    const char* name;
    std::vector<OdGePoint2d> points;
  };
  // With the first vertex straight behind, the chord is opposite to the tangent. A tangent arc
  // would need a full turn, whose bulge tan(90°) has no finite value. With both ends on one point
  // there is no chord to bend at all. In both cases the closing bulge has to be 0.
  const Case cases[] = {{"first vertex straight behind", {{20, -15}, {10, 0}, {20, 0}}},
                        {"first vertex on the last", {{20, 0}, {10, 0}, {20, 0}}}};
  for (const Case& c : cases)
  {
    PEditDrawing d;
    const OdDbObjectId id = d.lightweight(c.points, {0.0, 1.0});
    d.session.Document()->getUserIO()->SetPreselection({id});
    d.run({"EDITPOLYLINE", "M", "C", "X"});
    OdSmartPtr<OdDbPolyline> polyline = as<OdDbPolyline>(id);
    EXPECT_TRUE(polyline->isClosed()) << c.name;
    EXPECT_EQ(0.0, polyline->getBulgeAt(2)) << c.name;
  }
}
} // namespace

namespace
{
// The conversions between the two forms keep the polyline's identity.
TEST(VyCommandPEditTest, ConversionsBetweenLightweightAnd2DKeepTheId)
{
  PEditDrawing d;
  const OdDbObjectId lw = d.lightweight({{0, 0}, {10, 0}, {10, 10}}, {0.5});
  const OdDbObjectId line = d.line({0, 0, 0}, {1, 0, 0});
  const OdDbObjectId p3 = d.poly3d({{0, 0, 0}, {1, 1, 1}});
  const OdDbHandle handle = lw.getHandle();

  EXPECT_FALSE(CVyCommandPEdit::ConvertTo2D(line));
  OdSmartPtr<OdDb2dPolyline> old = CVyCommandPEdit::ConvertTo2D(lw);
  ASSERT_TRUE(old);
  EXPECT_EQ(lw, old->objectId());
  EXPECT_EQ(3u, old->numVerts());
  std::vector<OdDbObjectId> vertices;
  // The vertex ids must be read now, as the objects are erased by the conversion back.
  old->ownedObjects(vertices);
  // The 2D polyline is let go before ConvertToNew has to replace the object behind the same id.
  old.release();

  EXPECT_FALSE(CVyCommandPEdit::ConvertToNew(line, nullptr));
  EXPECT_FALSE(CVyCommandPEdit::ConvertToNew(p3, nullptr));
  OdSmartPtr<OdDbPolyline> back = CVyCommandPEdit::ConvertToNew(lw, nullptr);
  ASSERT_TRUE(back);
  EXPECT_EQ(lw, back->objectId());
  EXPECT_EQ(handle, lw.getHandle());
  EXPECT_EQ(0.5, back->getBulgeAt(0));
  for (OdDbObjectId vertex : vertices)
    EXPECT_TRUE(vertex.isErased());
  // The address is kept only for comparison and is not used to reach the object after the release.
  OdDbPolyline* same = back.get();
  back.release();
  EXPECT_EQ(same, CVyCommandPEdit::ConvertToNew(lw, nullptr).get()) << "a lightweight polyline is itself";
}
} // namespace
