/*
 * Types FILLET sessions at a scripted prompt and checks the geometry they leave: trimmed or
 * lengthened ends, the new arc's centre, radius and angles, rounded polyline corners, messages and
 * undo. Each test makes a FilletSession, draws its entities, passes Run the options followed by
 * picks given as coordinates, and compares the result with values worked out by hand. The radius
 * is kept in the drawing, but the trim mode belongs to the application, so the session resets it
 * at both ends. The last test fills in the engine's fields and calls it without the prompt.
 */
#include "CVyApplicationServices.h"
#include "CVyHostSession.h"
#include "CVySystemServices.h"
#include "CVyFilletEngine.h"
#include "CVyUserIO.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbArc.h"
#include "OdDbCircle.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdDbText.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace VyModifyTest;

namespace
{
constexpr double kPi = 3.141592653589793;

struct FilletSession
{
  VyTestSession session;
  // Four decimals fix how the radius is printed, as in "Radius = 0.0000". The trim mode is reset
  // here too, as it may hold a value set before this session.
  FilletSession()
  {
    session.Document()->GetDatabase()->setLUPREC(4);
    GetVySystemServices()->GetApplicationServices()->ResetSetting(L"TRIMMODE");
  }
  // Runs even when a failed ASSERT leaves the test early, so a no-trim choice does not reach the
  // next test.
  ~FilletSession() { GetVySystemServices()->GetApplicationServices()->ResetSetting(L"TRIMMODE"); }
  CVyDocument* doc() const { return session.Document(); }
  OdDbObjectId line(const OdGePoint3d& a, const OdGePoint3d& b) { return addLine(doc(), a, b); }
  // Angles are in radians and the arc runs counterclockwise from start to end.
  OdDbObjectId arc(const OdGePoint3d& c, double r, double start, double end)
  {
    OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
    arc->setCenter(c);
    arc->setRadius(r);
    arc->setStartAngle(start);
    arc->setEndAngle(end);
    return addEntity(doc(), arc.get());
  }
  OdDbObjectId circle(const OdGePoint3d& c, double r)
  {
    OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
    circle->setCenter(c);
    circle->setRadius(r);
    return addEntity(doc(), circle.get());
  }
  QString Run(const QStringList& lines) { return session.Run(lines); }
  // The arcs of the drawing.
  std::vector<OdSmartPtr<OdDbArc>> arcs() const
  {
    // Arcs that a test drew itself are found as well, so a test with arcs as input has to allow
    // for them.
    std::vector<OdSmartPtr<OdDbArc>> found;
    for (const OdDbEntityPtr& e : entitiesIn(doc()))
      if (OdSmartPtr<OdDbArc> a = OdDbArc::cast(e.get()))
        found.push_back(a);
    return found;
  }
};

::testing::AssertionResult arcIs(const OdDbArc* arc, const OdGePoint3d& centre, double radius, double start, double end)
{
  if (!arc)
    return ::testing::AssertionFailure() << "no arc";
  auto s = samePoint(centre, arc->center(), 1e-7);
  if (!s)
    return s << " (centre)";
  // Angles are compared as plain numbers, not modulo a full turn. An expected value from atan2
  // that is negative must therefore have 2 pi added.
  if (std::abs(arc->radius() - radius) > 1e-9 || std::abs(arc->startAngle() - start) > 1e-7 ||
      std::abs(arc->endAngle() - end) > 1e-7)
    return ::testing::AssertionFailure() << "radius " << arc->radius() << " angles " << arc->startAngle() << " "
                                         << arc->endAngle();
  return ::testing::AssertionSuccess();
}
} // namespace

// Two lines from the origin along X and Y, picked away from the corner.
TEST(VyCommandFilletTest, LinesMeetingAtACornerWithAndWithoutTrim)
{
  struct Case
  {
    const char* name;
    QStringList options;
    // Where the corner ends of the two lines should lie afterwards; the far ends stay put in both
    // cases.
    OdGePoint3d start1, start2;
  };
  // Radius 2 in a square corner puts the centre at (2, 2) and the touching points at (2, 0) and
  // (0, 2). Trim moves the line ends there; without it the lines still reach the origin.
  const Case cases[] = {
    {"trim", {}, {2, 0, 0}, {0, 2, 0}},
    {"no trim", {"T", "N"}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    FilletSession s;
    const OdDbObjectId a = s.line({0, 0, 0}, {10, 0, 0});
    const OdDbObjectId b = s.line({0, 0, 0}, {0, 10, 0});
    QStringList lines{"FILLET"};
    lines << c.options << "R" << "2" << "5,0" << "0,5";
    const QString transcript = s.Run(lines);
    EXPECT_EQ(kVyNormal, lastResult(L"_FILLET")) << qPrintable(transcript);
    EXPECT_TRUE(lineIs(a, c.start1, {10, 0, 0}));
    EXPECT_TRUE(lineIs(b, c.start2, {0, 10, 0}));
    ASSERT_EQ(s.arcs().size(), 1u) << qPrintable(transcript);
    // Seen from (2, 2), the touching point (0, 2) lies at pi and (2, 0) at 1.5 pi, so the arc
    // bulges towards the corner.
    EXPECT_TRUE(arcIs(s.arcs()[0].get(), {2, 2, 0}, 2, kPi, 1.5 * kPi));
    // The typed radius is stored in the drawing as the next default.
    EXPECT_DOUBLE_EQ(s.doc()->GetDatabase()->getFILLETRAD(), 2);
    // The whole command is one step of the drawing's undo.
    s.doc()->GetDatabase()->undo();
    EXPECT_TRUE(lineIs(a, {0, 0, 0}, {10, 0, 0}));
    EXPECT_TRUE(s.arcs().empty());
  }
}

TEST(VyCommandFilletTest, PairsOfCurvesGetTheArcOnTheSideOfTheirPicks)
{
  struct Case
  {
    const char* name;
    // A function rather than ready ids, because the entities can be made only once the case has
    // its own session.
    std::function<std::pair<OdDbObjectId, OdDbObjectId>(FilletSession&)> make;
    QStringList answers;
    // The worked arc, and the first entity's line after it (a line first only).
    OdGePoint3d centre;
    // Radius 0 also tells the loop that no arc is expected.
    double radius, start, end;
    bool firstIsLine;
    OdGePoint3d lineStart, lineEnd;
  };
  // In the line and circle case the centre is 1 above the line and 3 + 1 = 4 from the circle's
  // centre (0, 4). Its height differs from that centre by 3, so x = sqrt(16 - 9) = sqrt(7), and
  // the line is cut there. The negative root would be the matching arc on the left, away from the
  // pick at x = 5.
  const Case cases[] = {
    // Radius 0 on lines that do not meet: both are lengthened to their corner, no arc.
    {"radius 0, lines apart",
     [](FilletSession& s) { return std::make_pair(s.line({2, 0, 0}, {10, 0, 0}), s.line({0, 3, 0}, {0, 10, 0})); },
     {"R", "0", "5,0", "0,5"}, {}, 0, 0, 0, true, {0, 0, 0}, {10, 0, 0}},
    // A line along y = 0 and a circle of radius 3 about (0, 5): the arc of radius 1 touches the
    // circle from outside at the right of the line's pick.
    {"line and circle",
     [](FilletSession& s) { return std::make_pair(s.line({-10, 0, 0}, {10, 0, 0}), s.circle({0, 4, 0}, 3)); },
     {"R", "1", "5,0", "1.8,1.6"}, {std::sqrt(7.0), 1, 0}, 1, kPi - std::atan2(3, std::sqrt(7.0)), 1.5 * kPi,
     true, {std::sqrt(7.0), 0, 0}, {10, 0, 0}},
    // Two arcs of radius 5 about (0,0) and (8,0), upper halves; radius 1 between them above
    // their crossing (4, 3): the centre is 6 from both centres.
    {"arc and arc",
     [](FilletSession& s) {
       // The new centre is 5 + 1 = 6 from (0, 0) and from (8, 0), so x = 4 and y = sqrt(36 - 16) =
       // sqrt(20). The arc's ends point back at those two centres, which gives atan2 a negative y
       // and explains the added 2 pi.
       return std::make_pair(s.arc({0, 0, 0}, 5, 0, kPi), s.arc({8, 0, 0}, 5, 0, kPi));
     },
     {"R", "1", "-3,4", "11,4"}, {4, std::sqrt(20.0), 0}, 1, std::atan2(-std::sqrt(20.0), -4) + 2 * kPi,
     std::atan2(-std::sqrt(20.0), 4) + 2 * kPi, false, {}, {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    FilletSession s;
    const auto ids = c.make(s);
    QStringList lines{"FILLET"};
    lines << c.answers;
    const QString transcript = s.Run(lines);
    if (c.firstIsLine)
    {
      EXPECT_TRUE(lineIs(ids.first, c.lineStart, c.lineEnd)) << qPrintable(transcript);
    }
    if (c.radius == 0)
    {
      EXPECT_TRUE(s.arcs().empty());
      // With no arc in the drawing the assertion below would fail, so the case ends here.
      continue;
    }
    std::vector<OdSmartPtr<OdDbArc>> arcs = s.arcs();
    ASSERT_FALSE(arcs.empty()) << qPrintable(transcript);
    // The last arc is the new one; in the arc and arc case the two drawn ones come before it.
    EXPECT_TRUE(arcIs(arcs.back().get(), c.centre, c.radius, c.start, c.end)) << qPrintable(transcript);
  }
}

TEST(VyCommandFilletTest, RadiusZeroLineAndArcTrimsTheArcToTheCrossing)
{
  FilletSession s;
  const OdDbObjectId line = s.line({3, -10, 0}, {3, 10, 0});
  const OdDbObjectId arc = s.arc({0, 0, 0}, 5, 0, kPi / 2);
  // The line x = 3 meets the circle at (3, 4) and (3, -4), but the arc covers just the first
  // quarter, so (3, 4) is the corner. Each entity keeps the part holding its pick: the line below
  // the crossing and the arc from there up to (0, 5).
  s.Run({"FILLET", "R", "0", "3,-5", "0,5"});
  OdSmartPtr<OdDbArc> trimmed = OdDbArc::cast(arc.openObject().get());
  EXPECT_NEAR(trimmed->startAngle(), std::atan2(4, 3), 1e-9);
  EXPECT_NEAR(trimmed->endAngle(), kPi / 2, 1e-9);
  // The one arc is the trimmed original; radius 0 adds none.
  EXPECT_EQ(s.arcs().size(), 1u);
  EXPECT_TRUE(lineIs(line, {3, -10, 0}, {3, 4, 0}));
}

TEST(VyCommandFilletTest, RefusalsChangeNothing)
{
  struct Case
  {
    const char* name;
    std::function<void(FilletSession&)> make;
    QStringList answers;
    const char* message;
  };
  // The skew pair lies in the parallel planes y = 0 and y = 5 with different directions, so the
  // two lines neither meet nor share a plane. Radius 5 in a square corner would need 5 units of
  // each line, and they have 3. An entity refused as the second leaves that prompt waiting, so
  // that case ends with a cancel; one refused as the first returns to the first prompt, where
  // Enter is enough.
  const Case cases[] = {
    {"parallel lines", [](FilletSession& s) { s.line({0, 0, 0}, {10, 0, 0}), s.line({0, 2, 0}, {10, 2, 0}); },
     {"5,0", "5,2"}, "The lines are parallel."},
    {"collinear lines", [](FilletSession& s) { s.line({0, 0, 0}, {4, 0, 0}), s.line({6, 0, 0}, {10, 0, 0}); },
     {"2,0", "8,0"}, "The lines are parallel."},
    {"radius too large", [](FilletSession& s) { s.line({0, 0, 0}, {3, 0, 0}), s.line({0, 0, 0}, {0, 3, 0}); },
     {"R", "5", "2,0", "0,2"}, "The radius is too large."},
    {"different planes", [](FilletSession& s) { s.line({0, 0, 0}, {10, 0, 0}), s.line({0, 5, 1}, {10, 5, 5}); },
     {"5,0", "5,5"}, "not in one plane"},
    {"same line twice", [](FilletSession& s) { s.line({0, 0, 0}, {10, 0, 0}); }, {"2,0", "8,0"},
     "An entity cannot be filleted with itself."},
    {"text second", [](FilletSession& s) {
       s.line({0, 0, 0}, {10, 0, 0});
       OdSmartPtr<OdDbText> text = OdDbText::createObject();
       text->setPosition({0, 5, 0});
       text->setTextString(L"x");
       addEntity(s.doc(), text.get());
     },
     {"5,0", "0,5", "*Cancel*"}, "Cannot fillet between these two entities."},
    {"3D polyline first", [](FilletSession& s) {
       OdSmartPtr<OdDb3dPolyline> p = OdDb3dPolyline::createObject();
       for (const OdGePoint3d& q : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)})
       {
         OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
         v->setPosition(q);
         p->appendVertex(v);
       }
       addEntity(s.doc(), p.get());
     },
     {"5,0", ""}, "Fillet cannot be applied on a 3D Polyline."},
    {"text first", [](FilletSession& s) {
       OdSmartPtr<OdDbText> text = OdDbText::createObject();
       text->setPosition({0, 5, 0});
       text->setTextString(L"x");
       addEntity(s.doc(), text.get());
     },
     {"0,5", ""}, "Fillet requires 2 lines, arcs, circles or polylines."},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    FilletSession s;
    c.make(s);
    // The cases draw one or two entities, so the count is taken after the drawing and before the
    // command.
    const size_t before = entitiesIn(s.doc()).size();
    QStringList lines{"FILLET"};
    lines << c.answers;
    const QString transcript = s.Run(lines);
    // The message is looked for as a part of the joined messages, so a case may give just a
    // fragment, as the one about planes does.
    EXPECT_TRUE(s.session.CommandLine().Messages().join('\n').contains(c.message)) << qPrintable(transcript);
    EXPECT_EQ(entitiesIn(s.doc()).size(), before);
    EXPECT_TRUE(s.arcs().empty());
  }
}

TEST(VyCommandFilletTest, PolylineModeRoundsEveryVertexLongEnough)
{
  FilletSession s;
  // An open polyline: a square corner at (10,0), one at (10,10), and a short leg at the end
  // whose vertex at (0,10) has no room for the radius; the last segment is a half circle, whose
  // corner with the short leg has no room either.
  OdSmartPtr<OdDbPolyline> p = OdDbPolyline::createObject();
  // Of the four inner vertices, those at (10, 0) and (10, 10) have 10 units on both sides. The
  // other two share the leg from (0, 10) to (0, 11), which is shorter than the 2 units a square
  // corner needs.
  p->addVertexAt(0, {0, 0});
  p->addVertexAt(1, {10, 0});
  p->addVertexAt(2, {10, 10});
  p->addVertexAt(3, {0, 10});
  p->addVertexAt(4, {0, 11}, 1.0);
  p->addVertexAt(5, {0, 13});
  const OdDbObjectId id = addEntity(s.doc(), p.get());
  const QString transcript = s.Run({"FILLET", "R", "2", "P", "5,0"});
  EXPECT_TRUE(s.session.CommandLine().Messages().join('\n').contains("2 vertices were filleted.")) << qPrintable(transcript);
  EXPECT_TRUE(s.session.CommandLine().Messages().join('\n').contains("2 vertices were too short for the radius."));
  {
  // The inner block closes the polyline before the undo below has to change it.
  OdSmartPtr<OdDbPolyline> done = OdDbPolyline::cast(id.openObject().get());
  // Each rounded vertex becomes two, so 6 + 2 = 8.
  ASSERT_EQ(done->numVerts(), 8u);
  const OdGePoint2d expected[] = {{0, 0}, {8, 0}, {10, 2}, {10, 8}, {8, 10}, {0, 10}, {0, 11}, {0, 13}};
  // A bulge is the tangent of a quarter of the arc's angle, so a 90 degree corner gives tan(pi /
  // 8), positive because the path turns left. The half circle's bulge of 1 moves from index 4 to
  // 6, behind the two added vertices.
  const double bulges[] = {0, std::tan(kPi / 8), 0, std::tan(kPi / 8), 0, 0, 1.0, 0};
  for (unsigned i = 0; i < 8; ++i)
  {
    OdGePoint2d q;
    done->getPointAt(i, q);
    EXPECT_NEAR(q.x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(q.y, expected[i].y, 1e-9) << i;
    EXPECT_NEAR(done->getBulgeAt(i), bulges[i], 1e-9) << i;
  }
  }
  s.doc()->GetDatabase()->undo();
  EXPECT_EQ(OdDbPolyline::cast(id.openObject().get())->numVerts(), 6u);
}

TEST(VyCommandFilletTest, MultipleFilletsUndoOneAtATime)
{
  FilletSession s;
  const OdDbObjectId a = s.line({0, 0, 0}, {10, 0, 0});
  const OdDbObjectId b = s.line({0, 0, 0}, {0, 10, 0});
  const OdDbObjectId c = s.line({20, 0, 0}, {30, 0, 0});
  const OdDbObjectId d = s.line({20, 0, 0}, {20, 10, 0});
  // M keeps the command asking for pairs. U then takes back the second fillet alone, so the first
  // pair stays rounded and the message about a complete undo does not appear.
  const QString transcript =
    s.Run({"FILLET", "R", "1", "M", "5,0", "0,5", "25,0", "20,5", "U", "", "*Cancel*"});
  EXPECT_TRUE(lineIs(a, {1, 0, 0}, {10, 0, 0})) << qPrintable(transcript);
  EXPECT_TRUE(lineIs(c, {20, 0, 0}, {30, 0, 0}));
  EXPECT_EQ(s.arcs().size(), 1u);
  EXPECT_FALSE(transcript.contains("completely undone"));

  // Three undos meet two fillets. The first leaves one fillet and says nothing, the second empties
  // the run and the third finds nothing left, hence two messages.
  const QString again = s.Run({"FILLET", "M", "5,0", "0,5", "25,0", "20,5", "U", "U", "U", ""});
  EXPECT_EQ(again.count("Command has been completely undone."), 2) << qPrintable(again);
  EXPECT_TRUE(lineIs(c, {20, 0, 0}, {30, 0, 0}));
  EXPECT_TRUE(lineIs(d, {20, 0, 0}, {20, 10, 0}));
  // Undo inside the command stops at the start of its own run: the trim to (0, 1) made by the
  // earlier run is still there.
  EXPECT_TRUE(lineIs(b, {0, 1, 0}, {0, 10, 0}));
}

TEST(VyCommandFilletTest, SecondPromptTakesOnlyEntities)
{
  FilletSession s;
  const OdDbObjectId a = s.line({0, 0, 0}, {10, 0, 0});
  s.line({0, 0, 0}, {0, 10, 0});
  const QString transcript = s.Run({"FILLET", "5,0", "", "R", "0,5"});
  // Asked once at first and again after Enter and after R, neither of which is taken as an answer
  // or an option here.
  EXPECT_EQ(transcript.count("Specify second entity"), 3) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Mode = TRIM, Radius = 0.0000"));
  // At radius 0 the lines already meet in their corner, so a successful fillet leaves them as they
  // were.
  EXPECT_TRUE(lineIs(a, {0, 0, 0}, {10, 0, 0}));
  EXPECT_EQ(kVyNormal, lastResult(L"_FILLET"));
}

TEST(VyCommandFilletTest, TwoLinesSelectedBeforeTheCommandAreFilletedAtOnce)
{
  FilletSession s;
  const OdDbObjectId a = s.line({0, 0, 0}, {10, 0, 0});
  const OdDbObjectId b = s.line({0, 0, 0}, {0, 10, 0});
  // The radius has to be in the drawing beforehand, as this run types no option.
  s.doc()->GetDatabase()->setFILLETRAD(2);
  s.doc()->getUserIO()->SetPreselection({a, b});
  // Both get the centre of their extents, (5, 5), as pick point: its side of each line.
  const QString transcript = s.Run({"FILLET"});
  EXPECT_FALSE(transcript.contains("Specify second entity")) << qPrintable(transcript);
  EXPECT_TRUE(lineIs(a, {2, 0, 0}, {10, 0, 0}));
  EXPECT_TRUE(lineIs(b, {0, 2, 0}, {0, 10, 0}));
  ASSERT_EQ(s.arcs().size(), 1u);
  EXPECT_TRUE(arcIs(s.arcs()[0].get(), {2, 2, 0}, 2, kPi, 1.5 * kPi));
}

TEST(VyCommandFilletTest, RadiusEndsTheCommandOnlyWhenTheCommandLineIsAllThereIs)
{
  struct Case
  {
    bool commandLineOnly;
    bool asksEntity;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}})
  {
    FilletSession s;
    // Has to be set before Run, since it decides whether the command goes on after the radius.
    s.session.Host().SetInteraction(CVyHostSession::Interaction{false, c.commandLineOnly, !c.commandLineOnly});
    const QString transcript = s.Run({"FILLET", "R", "3", "*Cancel*"});
    EXPECT_DOUBLE_EQ(s.doc()->GetDatabase()->getFILLETRAD(), 3);
    // When the command goes on, it asks for the first entity again and reads the cancel there.
    // Otherwise it ends normally after one prompt, with the cancel left unread.
    EXPECT_EQ(transcript.count("Specify first entity"), c.asksEntity ? 2 : 1) << qPrintable(transcript);
    EXPECT_EQ(lastResult(L"_FILLET"), c.asksEntity ? kVyCancel : kVyNormal);
  }
}

TEST(VyCommandFilletTest, TrimModeIsTheApplicationsAndOutlivesTheRun)
{
  FilletSession s;
  // The final Enter leaves the command after the option, so the mode is kept though nothing was
  // filleted.
  s.Run({"FILLET", "T", "N", ""});
  EXPECT_EQ(GetVySystemServices()->GetApplicationServices()->GetFilletTrimMode(), 0);
  const QString next = s.Run({"FILLET", ""});
  EXPECT_TRUE(next.contains("Mode = NOTRIM")) << qPrintable(next);
  // CHAMFER reads the same setting, so a change to it affects both commands.
  const QString chamfer = s.Run({"CHAMFER", ""});
  EXPECT_TRUE(chamfer.contains("(No trim mode)")) << qPrintable(chamfer);
}

// Rays are not found by a pick at a point, so the engine takes the pair directly here.
TEST(VyCommandFilletTest, EngineKeepsTheRayOnTheSideOfItsPick)
{
  FilletSession s;
  const OdDbObjectId line = s.line({-10, 0, 0}, {10, 0, 0});
  OdSmartPtr<OdDbRay> ray = OdDbRay::createObject();
  ray->setBasePoint({0, 0, 0});
  ray->setUnitDir({1, 1, 0});
  const OdDbObjectId rayId = addEntity(s.doc(), ray.get());
  // The engine gets a plain pointer to the space, so this smart pointer has to stay in scope while
  // it works.
  OdDbBlockTableRecordPtr space = s.doc()->GetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  CVyFilletEngine engine(s.doc(), space.get());
  engine.m_radius = 1;
  // Entities and pick points are matched by index, and all of them must be set before
  // FilletEntities is called.
  engine.m_entities[0] = line;
  engine.m_entities[1] = rayId;
  engine.m_pickPoints[0] = OdGePoint3d(8, 0, 0);
  engine.m_pickPoints[1] = OdGePoint3d(3, 3, 0);
  const int before = s.doc()->GetDatabase()->numUndoRecords();
  ASSERT_TRUE(engine.FilletEntities());
  // The call makes one undo record, though it changes the line and the ray and adds an arc.
  EXPECT_EQ(s.doc()->GetDatabase()->numUndoRecords(), before + 1);
  // The centre is 1 above the line and 1 from the ray y = x, so (x - 1) / sqrt(2) = 1 and x = 1 +
  // sqrt(2), about 2.414. The line is cut below it.
  const double r2 = std::sqrt(2.0);
  EXPECT_TRUE(lineIs(line, {1 + r2, 0, 0}, {10, 0, 0}));
  // The foot of the perpendicular from the centre to the ray, about (1.707, 1.707). The pick (3,
  // 3) lies beyond it, so the base point moves up to it and the endless side stays.
  EXPECT_TRUE(samePoint({1 + r2 / 2, 1 + r2 / 2, 0}, OdDbRay::cast(rayId.openObject().get())->basePoint()));
  ASSERT_EQ(s.arcs().size(), 1u);
  // From the centre the ray's touching point lies at 135 degrees and the line's at 270.
  EXPECT_TRUE(arcIs(s.arcs()[0].get(), {1 + r2, 1, 0}, 1, 0.75 * kPi, 1.5 * kPi));
}
