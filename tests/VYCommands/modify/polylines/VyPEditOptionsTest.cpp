/*
 * Runs EDITPOLYLINE with scripted answers on small drawings and checks what its options leave in
 * the database. A test builds entities through PEditDrawing, names them by a pick point or by a
 * preselection followed by M, and hands over the answers as one list, in the order the prompts
 * consume them. Object ids taken at creation are read again afterwards, because the command can
 * swap an entity between its lightweight and 2D class under the same id. A preselection has to be
 * set before the run that uses it. The last tests call the width and length helpers of
 * CVyCommandPEdit directly.
 */
#include "CVyUserIO.h"
#include "CVyCustomActionData.h"
#include "VyCommandPEdit.h"
#include "VyPEditSettings.h"
#include "VyPEditTestUtils.h"

#include <cmath>

namespace
{
typedef CVyCommandPEdit PEdit;

// Gives one pair per stored vertex, not per segment, so the last vertex of an open polyline counts
// too, and so do vertices added by a fit or a spline. Anything other than a lightweight or 2D
// polyline gives an empty list.
std::vector<std::pair<double, double>> widthsOf(OdDbObjectId id)
{
  std::vector<std::pair<double, double>> widths;
  OdDbObjectPtr object = id.openObject();
  if (OdSmartPtr<OdDbPolyline> p = OdDbPolyline::cast(object.get()))
    for (unsigned i = 0; i < p->numVerts(); ++i)
    {
      double s = 0, e = 0;
      p->getWidthsAt(i, s, e);
      widths.emplace_back(s, e);
    }
  else if (OdSmartPtr<OdDb2dPolyline> p = OdDb2dPolyline::cast(object.get()))
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
    {
      OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::cast(it->entity().get());
      widths.emplace_back(v->startWidth(), v->endWidth());
    }
  return widths;
}

// The size check guards the indexing below. ASSERT_EQ leaves only this helper when it fails, so
// the calling test carries on.
void expectWidths(const std::vector<std::pair<double, double>>& expected, OdDbObjectId id, const char* name)
{
  const auto actual = widthsOf(id);
  ASSERT_EQ(expected.size(), actual.size()) << name;
  for (size_t i = 0; i < expected.size(); ++i)
  {
    EXPECT_NEAR(expected[i].first, actual[i].first, 1e-9) << name << " segment " << i;
    EXPECT_NEAR(expected[i].second, actual[i].second, 1e-9) << name << " segment " << i;
  }
}

TEST(VyPEditOptionsTest, WidthGivesEverySegmentOneWidthAndEnterLeavesThem)
{
  struct Case
  {
    const char* name;
    bool old;
    const char* answer;
    double expected; // -1: unchanged
  };
  const Case cases[] = {{"lightweight", false, "0.5", 0.5},
                        {"2D", true, "0.25", 0.25},
                        {"zero clears", false, "0", 0.0},
                        {"Enter", false, "", -1}};
  for (const Case& c : cases)
  {
    PEditDrawing d;
    const OdDbObjectId id = c.old ? d.old({{0, 0}, {5, 0}, {5, 5}}) : d.lightweight({{0, 0}, {5, 0}, {5, 5}});
    // Unequal widths on the first vertex make the start state differ from every expected result,
    // so a width that was not applied, or an undo that did nothing, shows up.
    PEdit::setWidthsAt(id, 0, 1.0, 2.0);
    const QString transcript = d.run({"EDITPOLYLINE", "5,2", "W", c.answer, "X"});
    SCOPED_TRACE(qPrintable(transcript));
    if (c.expected < 0)
      expectWidths({{1, 2}, {0, 0}, {0, 0}}, id, c.name);
    else
      expectWidths({{c.expected, c.expected}, {c.expected, c.expected}, {c.expected, c.expected}}, id, c.name);
    // One undo of the drawing takes back the whole command but not the widths set directly before
    // it, so the first vertex returns to 1 and 2. In the Enter case there was no change to take
    // back, and the same widths are expected.
    d.db()->undo();
    expectWidths({{1, 2}, {0, 0}, {0, 0}}, id, c.name);
  }
}

TEST(VyPEditOptionsTest, FitCurveFitsAndRefusesTooShortPolylines)
{
  PEditDrawing d;
  // Two vertices make a single segment, which the command refuses to fit; the second polyline has
  // three and is accepted.
  const OdDbObjectId shortOne = d.lightweight({{0, 0}, {10, 0}});
  const OdDbObjectId fitted = d.lightweight({{0, 20}, {10, 20}, {10, 30}});
  const QString first = d.run({"EDITPOLYLINE", "5,0", "F", "X"});
  EXPECT_TRUE(first.contains("Unable to fit a curve to the selected polyline.")) << qPrintable(first);
  EXPECT_TRUE(as<OdDbPolyline>(shortOne)) << "too short to fit: left lightweight";

  d.run({"EDITPOLYLINE", "5,20", "F", "X"});
  // The id is still good although the object behind it is now of another class, so only the cast
  // tells which form the polyline has.
  OdSmartPtr<OdDb2dPolyline> old = as<OdDb2dPolyline>(fitted);
  ASSERT_TRUE(old) << "a fitted curve stays a 2D polyline";
  EXPECT_EQ(OdDb2dPolyline::k2dFitCurvePoly, old->polyType());
  EXPECT_GT(old->numVerts(), 3u);
  // Lets go of the opened object before the undo changes it.
  old.release();
  // Takes back the second run, including the change of class.
  d.db()->undo();
  EXPECT_TRUE(as<OdDbPolyline>(fitted));
}

TEST(VyPEditOptionsTest, FitInMultipleStopsAtThePolylineItCannotFit)
{
  PEditDrawing d;
  const OdDbObjectId a = d.old({{0, 0}, {10, 0}, {10, 10}});
  // The middle one of the selection has only two vertices and cannot be fitted. Its place matters:
  // one polyline comes before it and one after.
  const OdDbObjectId b = d.old({{0, 20}, {10, 20}});
  const OdDbObjectId c = d.old({{0, 40}, {10, 40}, {10, 50}});
  d.session.Document()->getUserIO()->SetPreselection({a, b, c});
  d.run({"EDITPOLYLINE", "M", "F", "X"});
  // The polyline handled before the failure keeps its curve; there is no rollback of the set. The
  // one after it is never reached and stays simple.
  EXPECT_EQ(OdDb2dPolyline::k2dFitCurvePoly, as<OdDb2dPolyline>(a)->polyType());
  EXPECT_EQ(OdDb2dPolyline::k2dSimplePoly, as<OdDb2dPolyline>(c)->polyType());
}

TEST(VyPEditOptionsTest, SplineKeepsAUniformWidth)
{
  struct Case
  {
    const char* name;
    bool uniform;
  };
  for (const Case& c : {Case{"uniform 0.5", true}, Case{"mixed", false}})
  {
    PEditDrawing d;
    const OdDbObjectId id = d.lightweight({{0, 0}, {10, 0}, {10, 10}, {20, 10}}, {}, false, 0.5);
    // Only the second segment differs, widening from 0.5 to 1.0, which is enough for the polyline
    // to have no common width.
    if (!c.uniform)
      PEdit::setWidthsAt(id, 1, 0.5, 1.0);
    // The pick lies on the edge of the first segment: a width of 0.5 reaches 0.25 to each side of
    // the line y = 0.
    const QString transcript = d.run({"EDITPOLYLINE", "5,0.25", "S", "X"});
    SCOPED_TRACE(qPrintable(transcript));
    OdSmartPtr<OdDb2dPolyline> old = as<OdDb2dPolyline>(id);
    ASSERT_TRUE(old) << c.name;
    EXPECT_EQ(OdDb2dPolyline::k2dCubicSplinePoly, old->polyType()) << c.name;
    old.release();
    const auto widths = widthsOf(id);
    // The four vertices drawn are joined by those of the spline, and the loop below checks them
    // all.
    EXPECT_GT(widths.size(), 4u);
    bool allHalf = true;
    // Exact comparison works because 0.5 has an exact binary form and is expected to be carried
    // over, not computed. For the mixed case one differing vertex is enough.
    for (const auto& w : widths)
      allHalf = allHalf && w.first == 0.5 && w.second == 0.5;
    EXPECT_EQ(c.uniform, allHalf) << c.name;
  }
}

TEST(VyPEditOptionsTest, DecurveStraightensAndFollowsThePolylineType)
{
  struct Case
  {
    const char* name;
    bool old;
    OdInt16 plineType;
    bool lightweightAfter;
  };
  const Case cases[] = {{"lightweight", false, 2, true}, {"2D, lightweight type", true, 2, true},
                        {"2D, old type", true, 0, false}};
  for (const Case& c : cases)
  {
    PEditDrawing d;
    // Declared after the drawing, so it is destroyed first and restores the setting while the
    // database still exists.
    ScopedPlineType type(d.db(), c.plineType);
    // The first segment is an arc with bulge 0.5, so that Decurve has something to straighten even
    // without a fitted curve.
    const OdDbObjectId id = c.old ? d.old({{0, 0}, {10, 0}, {10, 10}}, {0.5, 0.0}) : d.lightweight({{0, 0}, {10, 0}, {10, 10}}, {0.5, 0.0});
    const OdDbHandle handle = id.getHandle();
    d.session.Document()->getUserIO()->SetPreselection({id});
    d.run({"EDITPOLYLINE", "M", "D", "X"});
    EXPECT_EQ(c.lightweightAfter, bool(as<OdDbPolyline>(id))) << c.name;
    // A change of class must keep the handle, or references to the polyline from elsewhere would
    // be lost.
    EXPECT_EQ(handle, id.getHandle()) << c.name;
    EXPECT_EQ(0.0, PEdit::getBulgeAt(id, 0)) << c.name;
  }
}

TEST(VyPEditOptionsTest, ReverseTurnsTheDirection)
{
  PEditDrawing d;
  const OdDbObjectId lw = d.lightweight({{0, 0}, {10, 0}, {10, 10}});
  const OdDbObjectId p3 = d.poly3d({{0, 20, 0}, {10, 20, 0}, {10, 30, 5}});
  d.session.Document()->getUserIO()->SetPreselection({lw, p3});
  d.run({"EDITPOLYLINE", "M", "R", "X"});
  // The former last vertex now comes first. The lightweight and the 3D polyline are reversed by
  // the same answer, each by its own kind's rules.
  EXPECT_TRUE(samePoint({10, 10, 0}, PEdit::getPointAt(lw, 0)));
  OdGePoint3d start;
  as<OdDb3dPolyline>(p3)->getStartPoint(start);
  EXPECT_TRUE(samePoint({10, 30, 5}, start));
}

// The width at a vertex is start + (end - start) * length so far / total length. With lengths 3
// and 1 and widths 0 to 2 the middle vertex gets 0 + 2 * 3 / 4 = 1.5. The closed triangle has
// sides 4, 3 and 5, so 0 to 12 gives 4, 7 and 12. The last vertex of an open polyline has no
// segment and repeats the pair of the last one. With a total length of 0 there is no ratio to
// take, and the starting width is used throughout.
TEST(VyPEditOptionsTest, TaperSpreadsTheWidthsAlongTheLength)
{
  struct Case
  {
    const char* name;
    std::vector<OdGePoint2d> points;
    bool closed;
    QStringList answers;
    std::vector<std::pair<double, double>> widths;
  };
  const Case cases[] = {
      {"open, lengths 3 and 1", {{0, 0}, {3, 0}, {3, 1}}, false, {"0", "2"}, {{0, 1.5}, {1.5, 2}, {1.5, 2}}},
      {"closed: the closing segment too", {{0, 0}, {4, 0}, {4, 3}}, true, {"0", "12"}, {{0, 4}, {4, 7}, {7, 12}}},
      {"equal widths", {{0, 0}, {3, 0}, {3, 1}}, false, {"1", "1"}, {{1, 1}, {1, 1}, {1, 1}}},
      {"no length: the starting width", {{1, 1}, {1, 1}}, false, {"1", "3"}, {{1, 1}, {1, 1}}},
  };
  for (const Case& c : cases)
  {
    PEditDrawing d;
    const OdDbObjectId id = d.lightweight(c.points, {}, c.closed);
    d.session.Document()->getUserIO()->SetPreselection({id});
    QStringList input{"EDITPOLYLINE", "M", "T"};
    input << c.answers << "X";
    d.run(input);
    expectWidths(c.widths, id, c.name);
  }
}

TEST(VyPEditOptionsTest, TaperOffersTheOwnWidthsForOneAndTheLastWidthsForMany)
{
  PEditDrawing d;
  const OdDbObjectId a = d.lightweight({{0, 0}, {4, 0}});
  PEdit::setWidthsAt(a, 0, 0.25, 0.75);
  d.session.Document()->getUserIO()->SetPreselection({a});
  // The two empty answers accept the offered starting and ending widths, which come from the
  // polyline itself as it is the only one selected.
  d.run({"EDITPOLYLINE", "M", "T", "", "", "X"});
  // The search text stops after the digits, so the number of decimals the prompt prints does not
  // matter.
  EXPECT_EQ(1, d.prompts("Specify new starting PolyLine width <0.25").size());
  EXPECT_EQ(1, d.prompts("Specify new ending PolyLine width <0.75").size());
  expectWidths({{0.25, 0.75}, {0.25, 0.75}}, a, "defaults taken");

  const OdDbObjectId b = d.lightweight({{0, 10}, {4, 10}});
  const OdDbObjectId c = d.lightweight({{0, 20}, {2, 20}});
  d.session.Document()->getUserIO()->SetPreselection({b, c});
  // Drops the prompts of the run before, which would otherwise be counted below.
  d.session.CommandLine().ClearTranscript();
  d.run({"EDITPOLYLINE", "M", "T", "1", "3", "X"});
  EXPECT_EQ(1, d.prompts("Specify new starting PolyLine width: ").size()) << "no default, asked once";
  expectWidths({{1, 3}, {1, 3}}, b, "first");
  // This polyline is half as long as the first, yet it goes from 1 to 3 as well: the widths are
  // spread over each polyline's own length, not over the whole set.
  expectWidths({{1, 3}, {1, 3}}, c, "second, with the widths of the first");
  // The widths answered are kept in the settings for this database, and the next run depends on
  // them.
  const PEditSettings* settings = PEdit::GetSettingsCache(d.db());
  EXPECT_EQ(1.0, settings->taperStartWidth);
  EXPECT_EQ(3.0, settings->taperEndWidth);

  // A Multiple set led by something else is tapered with the stored widths, unasked.
  const OdDbObjectId e = d.lightweight({{0, 30}, {2, 30}});
  const OdDbObjectId p3 = d.poly3d({{0, 40, 0}, {2, 40, 0}});
  d.session.Document()->getUserIO()->SetPreselection({p3, e});
  d.session.CommandLine().ClearTranscript();
  // No widths follow T. If the command did ask for one, it would take the X as the answer and the
  // checks below would fail.
  d.run({"EDITPOLYLINE", "M", "T", "X"});
  EXPECT_TRUE(d.prompts("PolyLine width").isEmpty());
  expectWidths({{1, 3}, {1, 3}}, e, "stored widths");
}

TEST(VyPEditOptionsTest, LinegenAnswers)
{
  struct Case
  {
    const char* name;
    bool multiple;
    bool before;
    const char* answer;
    bool after;
  };
  const Case cases[] = {
      {"Yes", false, false, "Y", true},  {"No", false, true, "N", false},  {"ON", false, false, "ON", true},
      {"OFf", false, true, "OFF", false}, {"Enter keeps it on", false, true, "", true},
      {"Enter in Multiple, offered after Decurve, changes nothing", true, false, "", false},
  };
  for (const Case& c : cases)
  {
    PEditDrawing d;
    const OdDbObjectId id = d.lightweight({{0, 0}, {10, 0}});
    // The write access ends with this statement, as the temporary pointer is destroyed, so the
    // command finds the polyline free to open.
    OdDbPolyline::cast(id.openObject(OdDb::kForWrite).get())->setPlinegen(c.before);
    QStringList input{"EDITPOLYLINE", "5,0"};
    if (c.multiple)
    {
      // Decurve turns the 2D polyline lightweight, after which Linegen is offered.
      d.session.Document()->getUserIO()->SetPreselection({id, d.old({{0, 5}, {5, 5}})});
      input = QStringList{"EDITPOLYLINE", "M", "D"};
    }
    input << "L" << c.answer << "X";
    SCOPED_TRACE(qPrintable(d.run(input)));
    EXPECT_EQ(c.after, as<OdDbPolyline>(id)->hasPlinegen()) << c.name;
    const QStringList prompts = d.prompts("Continue LineStyle patterns around vertices?");
    ASSERT_EQ(1, prompts.size()) << c.name;
    // A single polyline is offered its present state as the default. In Multiple there is no
    // default in the prompt, which is why Enter leaves the flag alone there.
    EXPECT_EQ(!c.multiple, prompts[0].contains(c.before ? "<Yes>" : "<No>")) << c.name << qPrintable(prompts[0]);
  }
}

TEST(VyPEditOptionsTest, MeshOptionsAreStepsOfTheirOwn)
{
  PEditDrawing d;
  const OdDbObjectId mesh = d.mesh3x2();
  d.db()->setSysVarInt(L"SURFTYPE", 6);
  // The command runs here, inside the trace macro: the argument is evaluated once and its
  // transcript is attached to later failures.
  SCOPED_TRACE(qPrintable(d.run({"EDITPOLYLINE", "5,0", "MC", "NC", "S", "U", "X"})));
  OdSmartPtr<OdDbPolygonMesh> m = as<OdDbPolygonMesh>(mesh);
  EXPECT_TRUE(m->isMClosed());
  EXPECT_TRUE(m->isNClosed());
  // MC, NC and S were three steps, so one U removes S and leaves the mesh closed both ways.
  EXPECT_EQ(OdDbPolygonMesh::kSimpleMesh, m->polyMeshType()) << "Undo took back the smoothing alone";
  // Lets go of the mesh before the next run edits it.
  m.release();
  const QStringList prompts = d.session.CommandLine().Prompts().filter("eXit");
  // The options offered follow the state of the mesh: once it is closed in both directions, the
  // prompt offers to open it.
  EXPECT_TRUE(prompts.last().contains("MOpen/NOpen")) << qPrintable(prompts.last());

  // DE removes the smoothing made by S in the same run, and MO then opens the M direction alone.
  d.run({"EDITPOLYLINE", "5,0", "S", "DE", "MO", "X"});
  m = as<OdDbPolygonMesh>(mesh);
  EXPECT_FALSE(m->isMClosed());
  EXPECT_EQ(OdDbPolygonMesh::kSimpleMesh, m->polyMeshType());
}

TEST(VyPEditOptionsTest, UndoTakesBackOneStepAtATime)
{
  PEditDrawing d;
  const OdDbObjectId id = d.lightweight({{0, 0}, {3, 0}, {3, 1}});
  // With no step made yet, U has nothing to take back and only reports that, once.
  const QString none = d.run({"EDITPOLYLINE", "1,0", "U", "X"});
  EXPECT_EQ(1, none.count("Command has been completely undone.")) << qPrintable(none);

  d.session.CommandLine().ClearTranscript();
  const QString one = d.run({"EDITPOLYLINE", "1,0", "W", "1", "T", "0", "2", "U", "X"});
  // Width 1 was the first step and the taper the second. One U goes back to the state between
  // them, and since a step is left the message must not appear.
  expectWidths({{1, 1}, {1, 1}, {1, 1}}, id, "the taper undone first");
  EXPECT_FALSE(one.contains("Command has been completely undone.")) << qPrintable(one);

  d.session.CommandLine().ClearTranscript();
  // The polyline is now 1 wide, so the pick at y = 0.5 lies on its edge.
  const QString two = d.run({"EDITPOLYLINE", "1,0.5", "W", "2", "T", "0", "2", "U", "U", "X"});
  // Two undos end at width 1, which the run before left, and not at 0: Undo reaches back only to
  // the start of its own command.
  expectWidths({{1, 1}, {1, 1}, {1, 1}}, id, "then the width");
  EXPECT_EQ(1, two.count("Command has been completely undone.")) << qPrintable(two);
  // The message has to follow the last U echoed in the transcript, which shows that the second
  // undo printed it and not the first.
  EXPECT_TRUE(two.indexOf("completely undone") > two.lastIndexOf(": U")) << qPrintable(two);
  EXPECT_TRUE(as<OdDbPolyline>(id)) << "lightweight at the end";
}

TEST(VyPEditOptionsTest, LightweightComesBackLightweightAfterTwoDimensionalSteps)
{
  PEditDrawing d;
  const OdDbObjectId id = d.lightweight({{0, 0}, {10, 0}, {10, 10}});
  const OdDbHandle handle = id.getHandle();
  // The empty answer at the main prompt ends the command here in place of X.
  d.run({"EDITPOLYLINE", "5,0", "S", "D", ""});
  // Decurve made it lightweight again already; a spline step alone keeps it 2D.
  EXPECT_TRUE(as<OdDbPolyline>(id));
  d.run({"EDITPOLYLINE", "5,0", "S", "X"});
  EXPECT_TRUE(as<OdDb2dPolyline>(id));
  EXPECT_EQ(handle, id.getHandle());
}

TEST(VyPEditOptionsTest, RecordedFitStepNamesItsObjects)
{
  PEditDrawing d;
  const OdDbObjectId a = d.old({{0, 0}, {10, 0}, {10, 10}});
  const OdDbObjectId b = d.lightweight({{0, 20}, {10, 20}, {10, 30}});
  CVyActionRecorder* recorder = d.session.Document()->GetActionRecorder();
  // Recording has to start before the run; the actions are then collected when it stops.
  recorder->StartRecording();
  d.session.Document()->getUserIO()->SetPreselection({a, b});
  d.run({"EDITPOLYLINE", "M", "F", "X"});
  const auto actions = recorder->StopRecording();
  const CVyActionRecorder::Action* fit = nullptr;
  for (const auto& action : actions)
    if (action.kind == CVyCommandPEdit::kActionKind)
      fit = &action;
  ASSERT_TRUE(fit);
  // The step is stored as three values: the option's name, the handles of the objects in selection
  // order, and their classes.
  ASSERT_EQ(3u, fit->values.size());
  EXPECT_EQ(CVyString(L"_FIT"), fit->values[0].GetString());
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::vector<std::uint64_t>{std::uint64_t(a.getHandle().value()), std::uint64_t(b.getHandle().value())}),
            fit->values[1].GetHandles());
  // One polyline is 2D and the other lightweight, which makes two classes.
  EXPECT_EQ(2u, fit->values[2].GetClasses().size());
}

// The width helpers, on polylines made for them.
TEST(VyPEditOptionsTest, CommonWidthOfAPolyline)
{
  PEditDrawing d;
  const OdDbObjectId constant = d.lightweight({{0, 0}, {1, 0}, {2, 0}}, {}, false, 2.5);
  const OdDbObjectId segments = d.lightweight({{0, 0}, {1, 0}, {2, 0}});
  // Only the two vertices that start a segment are set. The last one stays at 0, and the common
  // width is still 1, so a lightweight open polyline ignores it.
  PEdit::setWidthsAt(segments, 0, 1.0, 1.0);
  PEdit::setWidthsAt(segments, 1, 1.0, 1.0);
  const OdDbObjectId tapered = d.lightweight({{0, 0}, {1, 0}});
  PEdit::setWidthsAt(tapered, 0, 1.0, 2.0);
  const OdDbObjectId close = d.old({{0, 0}, {1, 0}, {2, 0}});
  const OdDbObjectId apart = d.old({{0, 0}, {1, 0}});
  PEdit::SetWidth(close, 1.0);
  // A difference of 5e-11 still counts as the same width, while the 2e-10 used below does not.
  PEdit::setWidthsAt(close, 1, 1.0 + 5e-11, 1.0);
  PEdit::SetWidth(apart, 1.0);
  // Here the odd width sits on the last vertex of an open 2D polyline and it does count, unlike in
  // the lightweight case above.
  PEdit::setWidthsAt(apart, 1, 1.0 + 2e-10, 1.0);
  EXPECT_EQ(2.5, PEdit::GetWidth(constant));
  EXPECT_EQ(1.0, PEdit::GetWidth(segments));
  EXPECT_EQ(-1.0, PEdit::GetWidth(tapered));
  EXPECT_EQ(1.0, PEdit::GetWidth(close));
  EXPECT_EQ(-1.0, PEdit::GetWidth(apart));
  // -1 stands for mixed widths and also for an entity that is no polyline.
  EXPECT_EQ(-1.0, PEdit::GetWidth(d.line({0, 0, 0}, {1, 0, 0})));

  // Negative widths are ignored, so the -1 that GetWidth returns can be passed back without
  // changing anything.
  PEdit::SetWidth(segments, -1.0);
  PEdit::SetWidth(segments, -0.5);
  EXPECT_EQ(1.0, PEdit::GetWidth(segments));
}

TEST(VyPEditOptionsTest, SegmentLengthsReadEndWidthsWithinBounds)
{
  PEditDrawing d;
  std::vector<double> lengths;
  std::vector<bool> control;
  // The widths start at -1, so the zeros expected below prove that they were written.
  double total = 0, first = -1, last = -1;
  // A single vertex has no segment to measure but is still counted, giving 1; an entity of another
  // kind gives 0.
  EXPECT_EQ(1u, PEdit::getPolylineSegmentsLength(d.lightweight({{1, 1}}), lengths, control, total, first, last));
  EXPECT_EQ(0.0, first);
  EXPECT_EQ(0.0, last);
  EXPECT_EQ(0u, PEdit::getPolylineSegmentsLength(d.line({0, 0, 0}, {1, 0, 0}), lengths, control, total, first, last));
}
} // namespace
