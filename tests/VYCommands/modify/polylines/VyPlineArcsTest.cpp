/*
 * Drives POLYLINE through its arc mode with scripted input and compares the vertices and bulges of
 * the polyline it leaves with expected values. The plain cases are table rows that runArcCases
 * plays one by one, each in its own session, so no previous point, width or UCS leaks from one to
 * the next. The remaining tests need something a row can't hold: a Ctrl pick, a preset previous
 * direction, a tilted UCS, a cursor preview or a check of the widths. A bulge is the tangent of a
 * quarter of the included angle, positive for counterclockwise, so a half circle is 1 or -1.
 */
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdGiRecordingDraw.h"
#include "VyPlineTestUtils.h"
#include "VyPreviousPointHandler.h"

#include <cmath>

namespace
{
const double kQuarter = std::tan(M_PI / 8); // the bulge of a quarter circle

// An expected result has one point per vertex but one bulge per segment, so bulges is one shorter
// than points. A null message means the transcript isn't searched.
struct ArcCase
{
  const char* name;
  QStringList input; // after POLYLINE
  std::vector<OdGePoint3d> points;
  std::vector<double> bulges;
  const char* message;
};

// Runs each case in a fresh drawing and checks the polyline, that it holds no NaN, the message
// and that undo takes the whole command back.
void runArcCases(const std::vector<ArcCase>& cases)
{
  for (const ArcCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    const QString transcript = session.Run(QStringList{"POLYLINE"} + c.input);
    OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
    ASSERT_TRUE(polyline) << qPrintable(transcript);
    const PlineShape shape = shapeOf(polyline);
    expectPoints(c.points, shape.points, 1e-7);
    // The polyline stores a bulge for the last vertex too, which would belong to a closing
    // segment, hence the minus 1. The ASSERT in expectPoints leaves only that helper, so this size
    // check is what keeps the loop below inside both vectors.
    ASSERT_EQ(c.bulges.size(), shape.bulges.size() - 1) << qPrintable(transcript);
    for (size_t i = 0; i < c.bulges.size(); ++i)
      EXPECT_NEAR(c.bulges[i], shape.bulges[i], 1e-6) << "segment " << i << "\n" << qPrintable(transcript);
    if (c.message)
      EXPECT_TRUE(transcript.contains(c.message)) << qPrintable(transcript);
    // The pointer is let go before the undo, so that the test doesn't hold the polyline open while
    // undo removes it.
    polyline.release();
    // One undo must be enough however many segments, widths or inner undos the case typed.
    session.Document()->GetDatabase()->undo();
    EXPECT_TRUE(entitiesIn<OdDbEntity>(session.Document()).empty());
  }
}

// A tangent arc turns through twice the angle between the start tangent and the chord. From the
// origin along +X, (0,2) lies at 90 degrees, giving 180 degrees and bulge 1, while (2,2) lies at
// 45, giving kQuarter. A point straight behind would need a full turn, which no bulge can express,
// so it is refused and the next point is taken. Without a segment before it, the first arc also
// leaves along +X. In the long through-point case the circle has radius 5 about the origin, and
// the sweep of about 323.13 degrees gives tan(80.78), about 6.162.
TEST(VyPlineArcsTest, TangentArcs)
{
  // The line from (-5,0) leaves the arcs their tangent along +X at the origin.
  runArcCases({
      {"up: half circle", {"-5,0", "0,0", "A", "0,2", ""}, {{-5, 0, 0}, {0, 0, 0}, {0, 2, 0}}, {0, 1}, nullptr},
      {"down: clockwise", {"-5,0", "0,0", "A", "0,-2", ""}, {{-5, 0, 0}, {0, 0, 0}, {0, -2, 0}}, {0, -1}, nullptr},
      {"ahead: straight", {"-5,0", "0,0", "A", "5,0", ""}, {{-5, 0, 0}, {0, 0, 0}, {5, 0, 0}}, {0, 0}, nullptr},
      {"behind and on the start are refused", {"-5,0", "0,0", "A", "-3,0", "0,0", "2,2", ""},
       {{-5, 0, 0}, {0, 0, 0}, {2, 2, 0}}, {0, kQuarter}, nullptr},
      {"arc after arc goes on tangentially", {"0,0", "A", "0,2", "0,4", ""}, {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}},
       {1, -1}, nullptr},
      {"Line goes back to lines", {"0,0", "A", "0,2", "L", "5,2", ""}, {{0, 0, 0}, {0, 2, 0}, {5, 2, 0}}, {1, 0},
       nullptr},
      {"width and undo in arc mode", {"0,0", "A", "W", "1", "2", "0,2", "U", "0,-2", ""}, {{0, 0, 0}, {0, -2, 0}}, {-1}, nullptr},
      {"Second pt though not listed", {"0,0", "A", "S", "1,1", "2,0", ""}, {{0, 0, 0}, {2, 0, 0}}, {-1}, nullptr},
      {"Through point", {"0,0", "A", "T", "1,-1", "2,0", ""}, {{0, 0, 0}, {2, 0, 0}}, {1}, nullptr},
      {"through point over most of a turn", {"0,-5", "A", "T", "5,0", "-3,-4", ""}, {{0, -5, 0}, {-3, -4, 0}},
       {6.162277660168369}, nullptr},
      {"through point and end flattened", {"0,0", "A", "S", "1,1,5", "2,0,3", ""}, {{0, 0, 0}, {2, 0, 0}}, {-1},
       nullptr},
      {"through point on a line adds nothing", {"0,0", "A", "S", "1,0", "2,0", "0,2", ""}, {{0, 0, 0}, {0, 2, 0}},
       {1}, nullptr},
      {"direction up", {"0,0", "A", "D", "90", "2,0", ""}, {{0, 0, 0}, {2, 0, 0}}, {-1}, nullptr},
      {"direction along x", {"0,0", "A", "D", "0", "2,2", ""}, {{0, 0, 0}, {2, 2, 0}}, {kQuarter}, nullptr},
      {"direction: behind is refused", {"0,0", "A", "D", "0", "-3,0", "2,2", ""}, {{0, 0, 0}, {2, 2, 0}},
       {kQuarter}, nullptr},
  });
}

// Bad values are followed by good ones, which shows that the prompt asks again rather than ending
// the command. An angle of 450 counts as 450 - 360 = 90. With centre (1,0) and 90 degrees, the
// start (0,0) turns counterclockwise about the centre to (1,-1). An end pick after a centre gives
// a direction alone: (1,-5) also ends at (1,-1), on the circle of radius 1.
TEST(VyPlineArcsTest, ArcsByAngleCentreAndRadius)
{
  // The chord of a quarter circle of radius 1 is 2 * sin(45) = sqrt(2). Where it is typed as a
  // chord length it is printed with 17 digits, enough for the double to survive the trip through
  // text.
  const double root2 = std::sqrt(2.0);
  runArcCases({
      {"angle, end point as picked", {"0,0", "A", "A", "90", "3,7", ""}, {{0, 0, 0}, {3, 7, 0}}, {kQuarter}, nullptr},
      {"negative angle", {"0,0", "A", "A", "-90", "3,7", ""}, {{0, 0, 0}, {3, 7, 0}}, {-kQuarter}, nullptr},
      {"angle beyond a turn", {"0,0", "A", "A", "450", "3,7", ""}, {{0, 0, 0}, {3, 7, 0}}, {kQuarter}, nullptr},
      {"whole turn refused", {"0,0", "A", "A", "360", "90", "3,7", ""}, {{0, 0, 0}, {3, 7, 0}}, {kQuarter},
       "less than a whole turn"},
      {"angle and centre", {"0,0", "A", "A", "90", "C", "1,0", ""}, {{0, 0, 0}, {1, -1, 0}}, {kQuarter}, nullptr},
      {"half turn about a centre", {"0,0", "A", "A", "180", "C", "1,0", ""}, {{0, 0, 0}, {2, 0, 0}}, {1}, nullptr},
      {"angle, radius, chord direction", {"0,0", "A", "A", "90", "R", "1", "0", ""}, {{0, 0, 0}, {root2, 0, 0}},
       {kQuarter}, nullptr},
      {"chord direction defaults to straight down", {"0,0", "A", "A", "90", "R", "1", "", ""},
       {{0, 0, 0}, {0, -root2, 0}}, {kQuarter}, nullptr},
      {"radius must be positive", {"0,0", "A", "A", "90", "R", "0", "-1", "1", "0", ""}, {{0, 0, 0}, {root2, 0, 0}},
       {kQuarter}, "Value must be positive and nonzero."},
      {"centre, end direction", {"0,0", "A", "CE", "1,0", "1,-5", ""}, {{0, 0, 0}, {1, -1, 0}}, {kQuarter}, nullptr},
      {"centre on the start refused", {"0,0", "A", "CE", "0,0", "1,0", "1,-5", ""}, {{0, 0, 0}, {1, -1, 0}},
       {kQuarter}, "The center must not be the start point."},
      {"centre and total angle", {"0,0", "A", "CE", "1,0", "A", "90", ""}, {{0, 0, 0}, {1, -1, 0}}, {kQuarter},
       nullptr},
      {"centre and chord of the diameter", {"0,0", "A", "CE", "1,0", "L", "2", ""}, {{0, 0, 0}, {2, 0, 0}}, {1},
       nullptr},
      {"chord longer than the diameter asks again", {"0,0", "A", "CE", "1,0", "L", "3", QString::number(root2, 'g', 17), ""},
       {{0, 0, 0}, {1, -1, 0}}, {kQuarter}, "greater than the diameter"},
      {"radius and end point", {"0,0", "A", "R", "1", "0,2", ""}, {{0, 0, 0}, {0, 2, 0}}, {1}, nullptr},
      {"end beyond the diameter asks again", {"0,0", "A", "R", "1", "0,3", "0,0", "1,1", ""}, {{0, 0, 0}, {1, 1, 0}},
       {kQuarter}, "greater than the diameter"},
      {"radius and angle", {"0,0", "A", "R", "1", "A", "180", "0", ""}, {{0, 0, 0}, {2, 0, 0}}, {1}, nullptr},
  });
}

// The undone arc gives its widths back, so the arc to (0,-2) again runs from 1 to 2. Half-widths 1
// and 1 then make the next arc 2 wide throughout, and the last vertex takes over that width though
// no segment leaves it.
TEST(VyPlineArcsTest, WidthsCarryOverInArcMode)
{
  VyTestSession session;
  session.Run({"POLYLINE", "0,0", "A", "W", "1", "2", "0,2", "U", "0,-2", "H", "1", "1", "-2,-2", ""});
  OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
  ASSERT_TRUE(polyline);
  const PlineShape shape = shapeOf(polyline);
  EXPECT_EQ(std::vector<double>({1, 2, 2}), shape.startWidths);
  EXPECT_EQ(std::vector<double>({2, 2, 2}), shape.endWidths);
  // PLINEWID holds the full width, so half-width 1 leaves it at 2.
  EXPECT_EQ(2.0, session.Document()->GetDatabase()->getPLINEWID());
}

// About centre (1,0) the way from (0,0) to (1,-1) is 90 degrees counterclockwise or 270 clockwise.
// The end point is the same for both, so the bulge alone tells them apart.
TEST(VyPlineArcsTest, CtrlAtTheCentreEndRunsClockwise)
{
  VyTestSession session;
  session.CommandLine().Type({"POLYLINE", "0,0", "A", "CE", "1,0"});
  // The pick carries the flag for Ctrl, which typed coordinates can't, so it comes between the
  // typed centre and the final Enter.
  session.CommandLine().Pick({1, -5, 0}, true);
  session.Run({""});
  OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
  ASSERT_TRUE(polyline);
  const PlineShape shape = shapeOf(polyline);
  expectPoints({{0, 0, 0}, {1, -1, 0}}, shape.points, 1e-9);
  // Clockwise 270 degrees gives tan(-270 / 4) = tan(-67.5), about -2.414.
  EXPECT_NEAR(std::tan(-3 * M_PI / 8), shape.bulges[0], 1e-9);
}

TEST(VyPlineArcsTest, FirstArcContinuesFromThePreviousRecord)
{
  VyTestSession session;
  // The recorded point is far from the new start and the direction isn't of unit length: the arc
  // must take over the direction alone and not depend on its length.
  CVyPreviousPointHandler::SetPreviousData(session.Document(), {100, 100, 0}, {0, 3, 0}, false);
  session.Run({"POLYLINE", "0,0", "A", "2,0", ""});
  OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
  ASSERT_TRUE(polyline);
  EXPECT_NEAR(-1.0, shapeOf(polyline).bulges[0], 1e-9) << "leaves along +Y, so (2,0) is a clockwise half circle";
}

// The closing arc obeys the same tangent rule, with the first vertex as its end. In the last case
// the path reaches (10,10) along +Y and (0,0) lies 135 degrees to the left, so the arc turns
// through 270 degrees and its bulge is tan(67.5) = tan(3 * pi / 8).
TEST(VyPlineArcsTest, CloseWithATangentArc)
{
  struct Case
  {
    const char* name;
    QStringList input;
    bool closed;
    double lastBulge;
    bool arcRecorded;
    const char* message;
  };
  const Case cases[] = {
      {"first vertex straight behind", {"0,0", "10,0", "A", "CL"}, false, 0.0, false, "Impossible in this situation."},
      {"first vertex straight ahead", {"10,0", "10,10", "-10,10", "-10,0", "0,0", "A", "CL"}, true, 0.0, false,
       nullptr},
      {"a genuine arc", {"0,0", "10,0", "10,10", "A", "CL"}, true, std::tan(3 * M_PI / 8), true, nullptr},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    const QString transcript = session.Run(QStringList{"POLYLINE"} + c.input);
    OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
    ASSERT_TRUE(polyline);
    const PlineShape shape = shapeOf(polyline);
    EXPECT_EQ(c.closed, shape.closed);
    // The bulge of the last vertex is that of the closing segment, and it stays 0 when closing is
    // refused or the closure is straight.
    EXPECT_NEAR(c.lastBulge, shape.bulges.back(), 1e-9);
    CVyDocument* document = session.Document();
    EXPECT_EQ(c.arcRecorded, CVyPreviousPointHandler::IsPreviousObjArc(document));
    if (c.arcRecorded)
    {
      EXPECT_TRUE(samePoint({0, 0, 0}, CVyPreviousPointHandler::GetPreviousPoint(document)));
      // The arc leaves along +Y at 90 degrees and turns by 270, so it comes back to the first
      // vertex along +X.
      EXPECT_TRUE(CVyPreviousPointHandler::GetPreviousDirection(document).isEqualTo({1, 0, 0}, OdGeTol(1e-9)));
    }
    if (c.message)
      EXPECT_TRUE(transcript.contains(c.message)) << qPrintable(transcript);
  }
}

// The UCS has X along world X and Y along world Z, so its normal is X cross Y = (0,-1,0), and
// typed (2,2) becomes world (2,0,2). The second arc has chord 2 and radius 1, so it is a half
// circle too. Bulge signs count about the normal of the polyline, which is why both are +1.
TEST(VyPlineArcsTest, ArcsLieInATiltedWorkingPlane)
{
  VyTestSession session;
  session.Document()->GetDatabase()->SetUcs({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
  session.Run({"POLYLINE", "0,0", "A", "0,2", "R", "1", "2,2", ""});
  OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
  ASSERT_TRUE(polyline);
  EXPECT_TRUE(polyline->normal().isEqualTo({0, -1, 0}));
  const PlineShape shape = shapeOf(polyline);
  expectPoints({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}}, shape.points);
  EXPECT_NEAR(1.0, shape.bulges[0], 1e-9);
  EXPECT_NEAR(1.0, shape.bulges[1], 1e-9);
}

// From the origin along +X to a cursor at (0,2) the arc is a half circle of radius 1 about (0,1).
// No point is entered, so the arc can come from the preview alone.
TEST(VyPlineArcsTest, PreviewShowsTheTangentArcToTheCursor)
{
  VyTestSession session;
  session.CommandLine().Type({"POLYLINE", "0,0", "A"});
  session.CommandLine().MoveCursor({0, 2, 0});
  session.Run({});
  // The preview may hold other primitives as well, so one matching arc anywhere in it is enough.
  bool found = false;
  for (const OdGiRecordedPrimitive& prim : session.Document()->getUserIO()->Preview().primitives())
    if (prim.kind == OdGiRecordedPrimitive::kArc)
      found = found || (samePoint({0, 1, 0}, prim.center) && std::fabs(prim.radius - 1.0) < 1e-9);
  EXPECT_TRUE(found) << "the half circle about (0,1)";
}
} // namespace
