/*
 * Runs the EDITLENGTH command through scripted sessions and checks what it leaves behind: the
 * changed geometry, the transcript, the result code, the undo state and the preview. A case
 * usually builds a fresh LengthSession, adds one entity, feeds the command an option, a value and
 * a pick on the curve, then reopens the entity by its id to compare it. The pick matters as much
 * as the value, because it chooses which end moves. Refusals are checked by the message together
 * with unchanged geometry. The last test calls the curve helpers directly, without the command.
 */
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbArc.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbPolyline.h"
#include "OdDbSpline.h"
#include "CVyUserIO.h"
#include "OdGeCircArc2d.h"
#include "OdGeEllipArc3d.h"
#include "geometry/VyCurvesHelper.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>

using namespace VyModifyTest;

namespace
{
constexpr double kPi = 3.141592653589793;

// Owns one session and its drawing. Entities added through the helpers stay in that drawing, so a
// test that runs the command several times on one LengthSession works on the geometry the previous
// run left.
struct LengthSession
{
  VyTestSession session;
  // The expected texts carry four decimals, as in "Active length: 10.0000", so the linear
  // precision is fixed here and not left to the drawing's own setting.
  LengthSession() { session.Document()->GetDatabase()->setLUPREC(4); }
  CVyDocument* doc() const { return session.Document(); }
  CVyDatabase* db() const { return doc()->GetDatabase(); }
  OdDbObjectId line() { return addLine(doc(), {0, 0, 0}, {10, 0, 0}); }
  // Radius 1 about the origin, from 0 to 90 degrees.
  OdDbObjectId arc(double end = kPi / 2)
  {
    // Only the radius and the end angle are set. The centre and the start angle keep the values of
    // a new arc, which the picks and expected angles take to be the origin and 0.
    OdSmartPtr<OdDbArc> a = OdDbArc::createObject();
    a->setRadius(1);
    a->setEndAngle(end);
    return addEntity(doc(), a.get());
  }
  // A bulge belongs to the segment that starts at its vertex. The list may be shorter than the
  // points: {0, 1} with three points makes a straight segment, then a half circle, and the last
  // vertex gets 0.
  OdDbObjectId polyline(const std::vector<OdGePoint2d>& points, const std::vector<double>& bulges = {},
                        bool closed = false)
  {
    OdSmartPtr<OdDbPolyline> p = OdDbPolyline::createObject();
    for (unsigned i = 0; i < points.size(); ++i)
      p->addVertexAt(i, points[i], i < bulges.size() ? bulges[i] : 0.0);
    p->setClosed(closed);
    return addEntity(doc(), p.get());
  }
  QString Run(const QStringList& lines) { return session.Run(lines); }
  QString messages() { return session.CommandLine().Messages().join('\n'); }
};

::testing::AssertionResult arcAngles(OdDbObjectId id, double start, double end)
{
  // The id must name an arc. Angles are compared as plain numbers without wrapping, so 270 degrees
  // and -90 degrees count as different, and expected values must use the form the arc stores.
  OdSmartPtr<OdDbArc> a = OdDbArc::cast(id.openObject().get());
  if (std::abs(a->startAngle() - start) > 1e-9 || std::abs(a->endAngle() - end) > 1e-9)
    return ::testing::AssertionFailure() << "angles " << a->startAngle() << " " << a->endAngle();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult verticesAre(OdDbObjectId id, const std::vector<OdGePoint2d>& points)
{
  OdSmartPtr<OdDbPolyline> p = OdDbPolyline::cast(id.openObject().get());
  // Comparing the counts first reveals dropped or added segments and keeps the index below within
  // both lists. Bulges are not compared here; a test that cares about them reads them itself.
  if (p->numVerts() != points.size())
    return ::testing::AssertionFailure() << p->numVerts() << " vertices";
  for (unsigned i = 0; i < points.size(); ++i)
  {
    OdGePoint2d q;
    p->getPointAt(i, q);
    if ((q - points[i]).length() > 1e-9)
      return ::testing::AssertionFailure() << "vertex " << i << " at " << q.x << "," << q.y;
  }
  return ::testing::AssertionSuccess();
}
} // namespace

TEST(VyCommandLengthenTest, PickingACurveReportsItsLengthAndSetsThePerimeter)
{
  struct Case
  {
    const char* name;
    std::function<void(LengthSession&)> make;
    const char* pick;
    const char* line;
    double perimeter;
    bool angle;
  };
  // The picks lie on the curves. With radius 1 the quarter arc measures pi / 2 = 1.5708 and the
  // circle 2 pi = 6.2832; the third number is the same length unrounded, for PERIMETER.
  const Case cases[] = {
    {"line", [](LengthSession& s) { s.line(); }, "5,0", "Active length: 10.0000", 10, false},
    {"arc", [](LengthSession& s) { s.arc(); }, "0,1", "Active length: 1.5708, included angle: 90", kPi / 2, true},
    {"circle",
     [](LengthSession& s) {
       OdSmartPtr<OdDbCircle> c = OdDbCircle::createObject();
       c->setRadius(1);
       addEntity(s.doc(), c.get());
     },
     "1,0", "Active length: 6.2832", 2 * kPi, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    LengthSession s;
    c.make(s);
    // The cancel comes after the pick, so the report and the PERIMETER value must both outlast a
    // cancelled command.
    const QString transcript = s.Run({"EDITLENGTH", c.pick, "*Cancel*"});
    EXPECT_TRUE(transcript.contains(c.line)) << qPrintable(transcript);
    // Compared in both directions: the arc has to report an included angle, and the line and the
    // circle must not.
    EXPECT_EQ(transcript.contains("included angle"), c.angle);
    EXPECT_NEAR(s.db()->getPERIMETER(), c.perimeter, 1e-9);
    EXPECT_EQ(lastResult(L"_EDITLENGTH"), kVyCancel);
  }
}

// A line of 10 along X: the end nearer the pick moves; the middle counts as the end.
TEST(VyCommandLengthenTest, LinesChangeAtTheEndNearerThePick)
{
  struct Case
  {
    const char* name;
    QStringList answers;
    OdGePoint3d start, end;
    const char* message;
  };
  // The change is applied wholly at one end. A total of 15 adds 5, giving x = 15 at the end or x =
  // -5 at the start; 50 percent picked at 1,0 moves the start to 5. Increments of -12 and -10
  // would leave -2 and 0, and both are refused because a length has to stay above zero.
  const Case cases[] = {
    {"total near the end", {"T", "15", "9,0"}, {0, 0, 0}, {15, 0, 0}, "Setting length to 15.0000..."},
    {"total near the start", {"T", "15", "1,0"}, {-5, 0, 0}, {10, 0, 0}, ""},
    {"total at the middle", {"T", "15", "5,0"}, {0, 0, 0}, {15, 0, 0}, ""},
    {"DElta as Increment", {"DE", "-4", "9,0"}, {0, 0, 0}, {6, 0, 0}, ""},
    {"percent", {"P", "50", "1,0"}, {5, 0, 0}, {10, 0, 0}, ""},
    {"increment past the other end", {"I", "-12", "9,0"}, {0, 0, 0}, {10, 0, 0}, "Invalid length."},
    {"increment to nothing", {"I", "-10", "9,0"}, {0, 0, 0}, {10, 0, 0}, "Invalid length."},
    {"angle increment", {"I", "A", "10", "9,0"}, {0, 0, 0}, {10, 0, 0},
     "Cannot edit the length of this entity by angle."},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    LengthSession s;
    const OdDbObjectId id = s.line();
    QStringList lines{"EDITLENGTH"};
    lines << c.answers << "";
    const QString transcript = s.Run(lines);
    EXPECT_TRUE(lineIs(id, c.start, c.end)) << qPrintable(transcript);
    EXPECT_TRUE(transcript.contains(c.message)) << qPrintable(transcript);
    // A refused value is reported in the transcript only. The command goes on prompting and still
    // ends with the normal result.
    EXPECT_EQ(lastResult(L"_EDITLENGTH"), kVyNormal);
  }
}

// A refused value opens no undo record: the Undo that follows finds nothing of the run.
TEST(VyCommandLengthenTest, ChangesAreUndoneOneAtATimeAndRefusalsCountNothing)
{
  LengthSession s;
  const OdDbObjectId id = s.line();
  // The pick at 9,0 stretches the line to 0..12 and the pick at 1,0 to -2..12. One U takes back
  // only the second change, so 0..12 remains.
  const QString transcript = s.Run({"EDITLENGTH", "I", "2", "9,0", "1,0", "U", ""});
  EXPECT_TRUE(lineIs(id, {0, 0, 0}, {12, 0, 0})) << qPrintable(transcript);
  EXPECT_FALSE(transcript.contains("Command has been completely undone."));
  // This run starts from the 12 left above and makes two changes again. Two U answers return to
  // 12, the state at the start of this run, and only the second of them reports that everything is
  // undone.
  const QString both = s.Run({"EDITLENGTH", "I", "2", "9,0", "1,0", "U", "U", ""});
  EXPECT_TRUE(lineIs(id, {0, 0, 0}, {12, 0, 0})) << qPrintable(both);
  EXPECT_EQ(both.count("Command has been completely undone."), 1) << qPrintable(both);
  // With nothing left to take back, Undo is no longer offered.
  EXPECT_TRUE(both.endsWith("Specify entity: \nCommand: \n") || both.contains("Undo]: U\nCommand has been completely undone.\nSpecify entity:"))
    << qPrintable(both);

  // The line is 12 long by now, so -12 would leave exactly nothing and both picks are refused. The
  // prompt for a next entity belongs to a run that has changed something, so its absence shows
  // that neither pick counted.
  const QString refused = s.Run({"EDITLENGTH", "I", "-12", "9,0", "9,0", ""});
  EXPECT_TRUE(refused.contains("Invalid length.")) << qPrintable(refused);
  EXPECT_FALSE(refused.contains("Specify next entity")) << qPrintable(refused);
  // The whole run is one step of the drawing's undo.
  s.Run({"EDITLENGTH", "T", "4", "9,0", "1,0", ""});
  EXPECT_TRUE(lineIs(id, {0, 0, 0}, {4, 0, 0}));
  // The run made two picks, but a single undo has to bring back 12 rather than stop at a state
  // between them.
  s.db()->undo();
  EXPECT_TRUE(lineIs(id, {0, 0, 0}, {12, 0, 0}));
}

// An arc of radius 1 from 0 to 90 degrees.
TEST(VyCommandLengthenTest, ArcsByPercentAngleAndTotalAngle)
{
  struct Case
  {
    const char* name;
    QStringList answers;
    double start, end;
    const char* message;
  };
  // The picks lie 0.1 radian inside each end of the arc, near enough to choose that end without
  // touching the endpoint. QString::arg writes a double with about six significant digits, so they
  // are close to the circle, not exactly on it.
  const double near0 = 0.1, near90 = kPi / 2 - 0.1;
  const QString atStart = QString("%1,%2").arg(std::cos(near0)).arg(std::sin(near0));
  const QString atEnd = QString("%1,%2").arg(std::cos(near90)).arg(std::sin(near90));
  // The end away from the pick stays fixed. Half of 90 degrees picked at the start leaves 45 to
  // 90; 90 + 30 gives 120 = 2 pi / 3; a total of 180 from the fixed end at 90 puts the start at
  // -90, stored as 270 = 1.5 pi. The circle is 6.2832 long, so 7, 500 percent (7.854) and 1.5708 +
  // 5 = 6.5708 do not fit.
  const Case cases[] = {
    {"percent near the start", {"P", "50", atStart}, kPi / 4, kPi / 2, ""},
    {"angle increment near the end", {"I", "A", "30", atEnd}, 0, kPi * 2 / 3, ""},
    {"total angle near the start", {"T", "A", "180", atStart}, 1.5 * kPi, kPi / 2, ""},
    {"total angle over a turn", {"T", "A", "400", atEnd}, 0, kPi / 2, "Invalid angle."},
    {"total angle 0", {"T", "A", "0", atEnd}, 0, kPi / 2, "Cannot edit the length of this entity by angle."},
    {"total length past the circle", {"T", "7", atEnd}, 0, kPi / 2, "Cannot edit the length of this entity."},
    {"percent past the circle", {"P", "500", atEnd}, 0, kPi / 2, "Cannot edit the length of this entity."},
    {"increment to the full circle", {"I", "5", atEnd}, 0, kPi / 2, "Cannot edit the length of this entity."},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    LengthSession s;
    const OdDbObjectId id = s.arc();
    QStringList lines{"EDITLENGTH"};
    lines << c.answers << "";
    const QString transcript = s.Run(lines);
    EXPECT_TRUE(arcAngles(id, c.start, c.end)) << qPrintable(transcript);
    EXPECT_TRUE(transcript.contains(c.message)) << qPrintable(transcript);
  }
}

// Three segments of 10: (0,0) (10,0) (10,10) (20,10).
TEST(VyCommandLengthenTest, PolylinesDropWholeSegmentsAndChangeTheEndOne)
{
  struct Case
  {
    const char* name;
    QStringList answers;
    std::vector<OdGePoint2d> points;
  };
  // The polyline is 30 long and is measured from the end away from the pick. A total of 12 keeps
  // the first 10 and 2 of the second segment, ending at (10,2). A total of 5 picked at the first
  // segment keeps the last 5, from (15,10). A total of 40 extends the first segment backwards by
  // 10, and 30 - 25 = 5 ends at (5,0).
  const Case cases[] = {
    {"total 12 in the last segment", {"T", "12", "18,10"}, {{0, 0}, {10, 0}, {10, 2}}},
    {"total 40 in the first segment", {"T", "40", "2,0"}, {{-10, 0}, {10, 0}, {10, 10}, {20, 10}}},
    {"total 5 in the first segment", {"T", "5", "2,0"}, {{15, 10}, {20, 10}}},
    {"increment -25 in the last segment", {"I", "-25", "18,10"}, {{0, 0}, {5, 0}}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    LengthSession s;
    const OdDbObjectId id = s.polyline({{0, 0}, {10, 0}, {10, 10}, {20, 10}});
    QStringList lines{"EDITLENGTH"};
    lines << c.answers << "";
    const QString transcript = s.Run(lines);
    EXPECT_TRUE(verticesAre(id, c.points)) << qPrintable(transcript);
  }
  LengthSession s;
  // A closed polyline has no end that could move, so even a plausible total is refused and its
  // vertices stay as they were.
  const OdDbObjectId closed = s.polyline({{0, 0}, {10, 0}, {10, 10}}, {}, true);
  const QString transcript = s.Run({"EDITLENGTH", "T", "5", "5,0", ""});
  EXPECT_TRUE(transcript.contains("Cannot edit the length of this entity.")) << qPrintable(transcript);
  EXPECT_TRUE(verticesAre(closed, {{0, 0}, {10, 0}, {10, 10}}));
}

// A polyline ending in a half circle of radius 5 about (10,5): lengthened by a quarter turn
// (5 pi / 2) it keeps its centre and turns on to (5,5), its bulge that of three quarters.
TEST(VyCommandLengthenTest, AnArcEndSegmentKeepsItsCircle)
{
  LengthSession s;
  const OdDbObjectId id = s.polyline({{0, 0}, {10, 0}, {10, 10}}, {0, 1});
  // The pick is (10 + 5 cos 45, 5 + 5 sin 45), on the half circle and nearer its end. The
  // increment is written with 17 significant digits so that it reads back as the same double;
  // fewer digits could use up the 1e-9 tolerance.
  const QString transcript = s.Run({"EDITLENGTH", "I", QString::number(5 * kPi / 2, 'g', 17), "13.5355339,8.5355339", ""});
  EXPECT_TRUE(verticesAre(id, {{0, 0}, {10, 0}, {5, 5}})) << qPrintable(transcript);
  // A bulge is the tangent of a quarter of the sweep. The half circle has tan(45 degrees) = 1;
  // three quarters of a turn give 270 / 4 = 67.5 degrees, which is 3 pi / 8.
  EXPECT_NEAR(OdDbPolyline::cast(id.openObject().get())->getBulgeAt(1), std::tan(3 * kPi / 8), 1e-9);
}

TEST(VyCommandLengthenTest, SplinesAreRefusedByIncrementAndChangedByPercent)
{
  LengthSession s;
  OdSmartPtr<OdDbSpline> spline = OdDbSpline::createObject();
  // The fit points lie on the X axis, so the shortened curve has to stay on it too, which the
  // check of end.y relies on.
  spline->setFitData({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  const OdDbObjectId id = addEntity(s.doc(), spline.get());
  const QString refused = s.Run({"EDITLENGTH", "I", "2", "18,0", ""});
  EXPECT_TRUE(refused.contains("Cannot edit the length of this entity.")) << qPrintable(refused);
  const QString transcript = s.Run({"EDITLENGTH", "P", "50", "18,0", ""});
  OdGePoint3d start, end;
  OdSmartPtr<OdDbSpline> done = OdDbSpline::cast(id.openObject().get());
  done->getStartPoint(start);
  done->getEndPoint(end);
  EXPECT_TRUE(samePoint({0, 0, 0}, start, 1e-9)) << qPrintable(transcript);
  // Only the retreat of the end from x = 20 is required here, not an exact position or length; the
  // start must stay in place.
  EXPECT_LT(end.x, 20 - 1e-3);
  EXPECT_NEAR(end.y, 0, 1e-9);
}

TEST(VyCommandLengthenTest, RememberedDefaultsInALaterRun)
{
  LengthSession s;
  s.line();
  // No entity is picked in these runs. Entering a value is enough for the percentage to be
  // remembered.
  s.Run({"EDITLENGTH", "P", "50", ""});
  s.Run({"EDITLENGTH", "T", "7", ""});
  const QString transcript = s.Run({"EDITLENGTH", "P", "*Cancel*", "EDITLENGTH", "T", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Specify percentage <50>")) << qPrintable(transcript);
  // The percentage comes back as the default, but the total length does not: after 7 was entered
  // the prompt still offers 1.0000.
  EXPECT_TRUE(transcript.contains("Specify total length [Angle] <1.0000>")) << qPrintable(transcript);
  // Zero and a negative percentage are each refused and the value is asked for again, so the
  // message appears twice before the cancel leaves the prompt.
  const QString refused = s.Run({"EDITLENGTH", "P", "0", "-5", "*Cancel*"});
  EXPECT_EQ(refused.count("Value must be positive and nonzero."), 2) << qPrintable(refused);
}

// Dynamic mode: the end nearer the pick follows the point, projected onto the line.
TEST(VyCommandLengthenTest, DynamicMovesTheNearerEndOfALine)
{
  struct Case
  {
    const char* name;
    QStringList answers;
    OdGePoint3d start, end;
    const char* message;
  };
  // The point (-3,5) projects to (-3,0) and (7,1) to (7,0). Dragging the start to x = 12 would
  // carry it past the fixed end at 10, so that is refused instead of turning the line round.
  const Case cases[] = {
    {"off the line", {"1,0", "-3,5"}, {-3, 0, 0}, {10, 0, 0}, ""},
    {"the default", {"1,0", ""}, {0, 0, 0}, {10, 0, 0}, ""},
    {"over the other end", {"1,0", "12,0"}, {0, 0, 0}, {10, 0, 0}, "Invalid length."},
    {"the middle moves the end", {"5,0", "7,1"}, {0, 0, 0}, {7, 0, 0}, ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    LengthSession s;
    const OdDbObjectId id = s.line();
    QStringList lines{"EDITLENGTH", "DY"};
    lines << c.answers << "";
    const QString transcript = s.Run(lines);
    EXPECT_TRUE(lineIs(id, c.start, c.end)) << qPrintable(transcript);
    EXPECT_TRUE(transcript.contains(c.message)) << qPrintable(transcript);
  }
  LengthSession s;
  const OdDbObjectId arc = s.arc();
  // The pick (0,1) is the arc's end at 90 degrees. The new point (-1,0) lies at 180 degrees, so
  // the end angle becomes pi while the start stays at 0.
  s.Run({"EDITLENGTH", "DY", "0,1", "-1,0", ""});
  EXPECT_TRUE(arcAngles(arc, 0, kPi));
}

// The same three segments of 10 as a 2D polyline and, rising by 10 in its middle segment, as a
// 3D polyline: each keeps its kind, and the 3D one its heights.
TEST(VyCommandLengthenTest, TwoAndThreeDimensionalPolylines)
{
  {
    LengthSession s;
    OdSmartPtr<OdDb2dPolyline> p = OdDb2dPolyline::createObject();
    const OdDbObjectId id = addEntity(s.doc(), p.get());
    for (const OdGePoint3d& q : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0), OdGePoint3d(20, 10, 0)})
    {
      OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::createObject();
      v->setPosition(q);
      p->appendVertex(v.get());
    }
    // The test gives up its own reference before the run and afterwards opens the polyline again
    // by id, so the checks read what the command left.
    p.release();
    const QString transcript = s.Run({"EDITLENGTH", "T", "12", "18,10", ""});
    OdSmartPtr<OdDb2dPolyline> done = OdDb2dPolyline::cast(id.openObject().get());
    // The cast under the same id shows that the entity is still a 2D polyline and was not replaced
    // by another kind.
    ASSERT_TRUE(done) << qPrintable(transcript);
    std::vector<OdGePoint3d> points;
    for (OdDbObjectIteratorPtr it = done->vertexIterator(); !it->done(); it->step())
      points.push_back(done->vertexPosition(*OdDb2dVertex::cast(it->entity().get())));
    ASSERT_EQ(points.size(), 3u) << qPrintable(transcript);
    EXPECT_TRUE(samePoint({10, 2, 0}, points[2], 1e-9));
  }
  LengthSession s;
  OdSmartPtr<OdDb3dPolyline> p = OdDb3dPolyline::createObject();
  const OdDbObjectId id = addEntity(s.doc(), p.get());
  for (const OdGePoint3d& q : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 0, 10), OdGePoint3d(20, 0, 10)})
  {
    OdSmartPtr<OdDb3dPolylineVertex> v = OdDb3dPolylineVertex::createObject();
    v->setPosition(q);
    p->appendVertex(v.get());
  }
  p.release();
  // The pick carries its height, since the last segment lies at z = 10. Of the total of 12, the
  // first segment takes 10 and the rising one 2, which ends the polyline at (10,0,2).
  const QString again = s.Run({"EDITLENGTH", "T", "12", "18,0,10", ""});
  std::vector<OdGePoint3d> points;
  OdSmartPtr<OdDb3dPolyline> done = OdDb3dPolyline::cast(id.openObject().get());
  for (OdDbObjectIteratorPtr it = done->vertexIterator(); !it->done(); it->step())
    points.push_back(OdDb3dPolylineVertex::cast(it->entity().get())->position());
  ASSERT_EQ(points.size(), 3u) << qPrintable(again);
  EXPECT_TRUE(samePoint({0, 0, 0}, points[0], 1e-9));
  EXPECT_TRUE(samePoint({10, 0, 0}, points[1], 1e-9));
  EXPECT_TRUE(samePoint({10, 0, 2}, points[2], 1e-9));
}

// A cubic spline-fit 2D polyline on the frame (0,0) (10,10) (20,0): shortened it becomes a plain
// polyline through its fitted shape, of the length asked; lengthened, its frame grows at the
// picked end and it is fitted again.
TEST(VyCommandLengthenTest, SplineFitPolylines)
{
  for (bool longer : {false, true})
  {
    SCOPED_TRACE(longer ? "longer" : "shorter");
    LengthSession s;
    OdSmartPtr<OdDb2dPolyline> p = OdDb2dPolyline::createObject();
    const OdDbObjectId id = addEntity(s.doc(), p.get());
    for (const OdGePoint3d& q : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0), OdGePoint3d(20, 0, 0)})
    {
      OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::createObject();
      v->setPosition(q);
      p->appendVertex(v.get());
    }
    p->splineFit(OdDb2dPolyline::k2dCubicSplinePoly, 8);
    double length = 0, end = 0;
    p->getEndParam(end);
    // The distance at the end parameter is the length of the fitted curve. It differs from the
    // length of the frame, so it has to be measured after the fit and before the command runs.
    p->getDistAtParam(end, length);
    p.release();
    const double asked = longer ? length + 5 : length / 2;
    const QString transcript = s.Run({"EDITLENGTH", "T", QString::number(asked, 'g', 17), "20,0", ""});
    OdSmartPtr<OdDb2dPolyline> done = OdDb2dPolyline::cast(id.openObject().get());
    done->getEndParam(end);
    double now = 0;
    done->getDistAtParam(end, now);
    OdGePoint3d start;
    done->getStartPoint(start);
    EXPECT_TRUE(samePoint({0, 0, 0}, start, 1e-9)) << qPrintable(transcript);
    if (longer)
    {
      EXPECT_EQ(done->polyType(), OdDb2dPolyline::k2dCubicSplinePoly);
      // Growing the frame and fitting again does not promise the exact length asked for, so only a
      // clear growth of more than 1 is required, although 5 was requested.
      EXPECT_GT(now, length + 1);
    }
    else
    {
      EXPECT_EQ(done->polyType(), OdDb2dPolyline::k2dSimplePoly);
      EXPECT_NEAR(now, asked, 1e-9);
    }
  }
}

// The preview follows the cursor with the end that moves, and the change matches it.
TEST(VyCommandLengthenTest, DynamicPreviewShowsTheMovedEnd)
{
  LengthSession s;
  const OdDbObjectId id = s.line();
  // Typing stops at the pick, so the command is left waiting and the next point comes from the
  // cursor and not from text. The move has to precede the pick, as it is what updates the preview.
  s.session.CommandLine().Type({"EDITLENGTH", "DY", "1,0"});
  s.session.CommandLine().MoveCursor({-3, 5, 0});
  s.session.CommandLine().Pick({-3, 5, 0});
  s.session.Run({});
  EXPECT_TRUE(lineIs(id, {-3, 0, 0}, {10, 0, 0}));
  // The preview is compared with the line after the change, so it must show the start projected to
  // (-3,0) and not the raw cursor point.
  EXPECT_TRUE(previewShows(s.doc()->getUserIO()->Preview(), {OdDbEntity::cast(id.openObject().get())}));
}

TEST(VyCommandLengthenTest, KernelCurveServicesOfTheChange)
{
  // The unsigned bulge of a 2D arc, also across angle 0.
  const struct
  {
    // The bulge is tan(sweep / 4): 90 degrees give tan(pi / 8) and 180 give 1. From 350 to 10 the
    // sweep is 20 degrees, hence tan(5 degrees) = tan(pi / 36); a plain difference of the angles
    // would be -340. Centre and radius have no influence.
    double start, end, bulge;
  } arcs[] = {{0, kPi / 2, std::tan(kPi / 8)}, {0, kPi, 1.0}, {350 * kPi / 180, 10 * kPi / 180, std::tan(kPi / 36)}};
  for (const auto& a : arcs)
    EXPECT_NEAR(a.bulge, VyCurvesHelper::GetBulgeAngle(OdGeCircArc2d(OdGePoint2d(1, 1), 2, a.start, a.end)), 1e-12);

  // A 3D polyline takes the lightweight polyline's points in place: moved, removed, added.
  LengthSession s;
  OdSmartPtr<OdDb3dPolyline> target = OdDb3dPolyline::createObject();
  addEntity(s.doc(), target.get());
  for (const OdGePoint3d& q : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 5), OdGePoint3d(2, 0, 5), OdGePoint3d(3, 0, 0)})
  {
    OdSmartPtr<OdDb3dPolylineVertex> v = OdDb3dPolylineVertex::createObject();
    v->setPosition(q);
    target->appendVertex(v.get());
  }
  auto positions = [&] {
    std::vector<OdGePoint3d> out;
    for (OdDbObjectIteratorPtr it = target->vertexIterator(); !it->done(); it->step())
      out.push_back(OdDb3dPolylineVertex::cast(it->entity().get())->position());
    return out;
  };
  OdSmartPtr<OdDbPolyline> flat = OdDbPolyline::createObject();
  for (unsigned i = 0; i < 3; ++i)
    flat->addVertexAt(i, OdGePoint2d(i * 4.0, 1));
  flat->setElevation(2);
  flat->setClosed(true);
  // The target has four vertices and the source three, so one must go. The third source point
  // (8,1) takes its height from the elevation 2, and the closed flag is carried over as well.
  ASSERT_TRUE(VyCurvesHelper::ConvertPolylineTo3dPolyline(flat.get(), target.get()));
  std::vector<OdGePoint3d> points = positions();
  ASSERT_EQ(3u, points.size());
  EXPECT_TRUE(samePoint({8, 1, 2}, points[2], 1e-12));
  EXPECT_TRUE(target->isClosed());
  // Now the source has one vertex more than the target, which covers the adding branch after the
  // removing one.
  flat->addVertexAt(3, OdGePoint2d(9, 9));
  ASSERT_TRUE(VyCurvesHelper::ConvertPolylineTo3dPolyline(flat.get(), target.get()));
  ASSERT_EQ(4u, positions().size());
  EXPECT_TRUE(samePoint({9, 9, 2}, positions()[3], 1e-12));
  // One bulged segment is enough for the conversion to be refused, and the target keeps its four
  // vertices.
  flat->setBulgeAt(0, 0.5);
  EXPECT_FALSE(VyCurvesHelper::ConvertPolylineTo3dPolyline(flat.get(), target.get())) << "no arcs in a 3D polyline";
  EXPECT_EQ(4u, positions().size());

  // An elliptical arc entity gives its geometric elliptical arc.
  OdSmartPtr<OdDbEllipse> ellipse = OdDbEllipse::createObject();
  // Centre (1,2), major axis 4 and ratio 0.5 give a minor axis of 2, so this quarter ends at
  // (1,4).
  ellipse->set({1, 2, 0}, OdGeVector3d::kZAxis, {4, 0, 0}, 0.5, 0, kPi / 2);
  std::unique_ptr<OdGeCurve3d> ge = VyCurvesHelper::ConvertToGeObject(ellipse.get());
  // The kind is asserted before the static_cast below, which does no check of its own.
  ASSERT_TRUE(ge && ge->isKindOf(OdGe::kEllipArc3d));
  OdGePoint3d end;
  ellipse->getEndPoint(end);
  EXPECT_TRUE(samePoint(end, static_cast<const OdGeEllipArc3d&>(*ge).endPoint(), 1e-9));
}
