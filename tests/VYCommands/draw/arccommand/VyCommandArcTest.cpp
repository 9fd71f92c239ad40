#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdGiRecordingDraw.h"
#include "CVyUserIO.h"
#include "VyPreviousPointHandler.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace
{
const double kPi = 3.141592653589793;
const double kTol = 1e-9;

void expectPoint(const OdGePoint3d& expected, const OdGePoint3d& actual)
{
  EXPECT_NEAR(expected.x, actual.x, kTol);
  EXPECT_NEAR(expected.y, actual.y, kTol);
  EXPECT_NEAR(expected.z, actual.z, kTol);
}

void expectDirection(const OdGeVector3d& expected, OdGeVector3d actual)
{
  ASSERT_FALSE(actual.isZeroLength());
  actual.normalize();
  const OdGeVector3d e = expected.normal();
  EXPECT_NEAR(e.x, actual.x, kTol);
  EXPECT_NEAR(e.y, actual.y, kTol);
  EXPECT_NEAR(e.z, actual.z, kTol);
}

struct ArcCase
{
  const char* name;
  QStringList input;
  OdGePoint3d center;
  double radius;
  double startAngle, endAngle;
  // Where the stroke ends and which way it goes there: what the next command continues from.
  OdGePoint3d last;
  OdGeVector3d direction;
  double lastAngle;
};

class ArcCommand : public ::testing::Test
{
protected:
  CVyDatabase* db() const { return session.Document()->GetDatabase(); }
  OdDbBlockTableRecordPtr space() const
  {
    return OdDbBlockTableRecord::cast(db()->GetActiveBlockId().openObject(OdDb::kForWrite));
  }
  std::vector<OdDbArcPtr> arcs() const
  {
    std::vector<OdDbArcPtr> found;
    for (OdDbObjectIteratorPtr it = space()->newIterator(); !it->done(); it->step())
      if (OdDbArcPtr arc = OdDbArc::cast(it->entity()))
        found.push_back(arc);
    return found;
  }
  // The one arc the last command drew.
  OdDbArcPtr lastArc() const
  {
    std::vector<OdDbArcPtr> all = arcs();
    return all.empty() ? OdDbArcPtr() : all.back();
  }
  // A line in the drawing that the last drawing command ended with.
  void drawLine(const OdGePoint3d& from, const OdGePoint3d& to)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db());
    line->setStartPoint(from);
    line->setEndPoint(to);
    space()->appendOdDbEntity(line);
    CVyPreviousPointHandler::SetPreviousData(session.Document(), to, to - from, false);
  }
  void expectArc(const ArcCase& c)
  {
    SCOPED_TRACE(c.name);
    const size_t before = arcs().size();
    session.Run(c.input);
    ASSERT_EQ(before + 1, arcs().size()) << session.CommandLine().Transcript().toStdString();
    OdDbArcPtr arc = lastArc();
    expectPoint(c.center, arc->center());
    EXPECT_NEAR(c.radius, arc->radius(), kTol);
    EXPECT_NEAR(c.startAngle, arc->startAngle(), kTol);
    EXPECT_NEAR(c.endAngle, arc->endAngle(), kTol);
    expectDirection(OdGeVector3d::kZAxis, arc->normal());
    CVyDocument* doc = session.Document();
    expectPoint(c.last, CVyPreviousPointHandler::GetPreviousPoint(doc));
    expectDirection(c.direction, CVyPreviousPointHandler::GetPreviousDirection(doc));
    EXPECT_TRUE(CVyPreviousPointHandler::IsPreviousObjArc(doc));
    EXPECT_NEAR(c.lastAngle, db()->getLASTANGLE(), kTol);
  }

  VyTestSession session;
};

TEST_F(ArcCommand, DrawsEveryKindOfArcAndRemembersItAsDrawn)
{
  const double r50 = std::sqrt(50.0);
  const ArcCase cases[] = {
    {"three points turning clockwise", {"ARC", "0,0", "1,1", "2,0"}, {1, 0, 0}, 1, 0, kPi, {2, 0, 0}, {0, -1, 0},
     1.5 * kPi},
    {"three points turning counter-clockwise", {"ARC", "2,0", "1,1", "0,0"}, {1, 0, 0}, 1, 0, kPi, {0, 0, 0},
     {0, -1, 0}, 1.5 * kPi},
    {"centre first, then start and end", {"ARC", "C", "0,0", "10,0", "0,20"}, {0, 0, 0}, 10, 0, 0.5 * kPi,
     {0, 10, 0}, {-1, 0, 0}, kPi},
    {"start, centre, end", {"ARC", "10,0", "C", "0,0", "0,20"}, {0, 0, 0}, 10, 0, 0.5 * kPi, {0, 10, 0},
     {-1, 0, 0}, kPi},
    {"start, centre, included angle", {"ARC", "10,0", "C", "0,0", "A", "90"}, {0, 0, 0}, 10, 0, 0.5 * kPi,
     {0, 10, 0}, {-1, 0, 0}, kPi},
    // A minus sign runs the arc clockwise from the start: stored the other way round.
    {"start, centre, negative angle", {"ARC", "10,0", "C", "0,0", "A", "-90"}, {0, 0, 0}, 10, 1.5 * kPi, 0,
     {0, -10, 0}, {-1, 0, 0}, kPi},
    {"start, centre, chord", {"ARC", "5,0", "C", "0,0", "L", "10"}, {0, 0, 0}, 5, 0, kPi, {-5, 0, 0},
     {0, -1, 0}, 1.5 * kPi},
    {"start, end, centre", {"ARC", "0,0", "E", "10,0", "5,5"}, {5, 5, 0}, r50, 1.25 * kPi, 1.75 * kPi,
     {10, 0, 0}, {1, 1, 0}, 0.25 * kPi},
    {"start, end, far centre", {"ARC", "0,0", "E", "10,0", "5,-5"}, {5, -5, 0}, r50, 0.75 * kPi, 0.25 * kPi,
     {10, 0, 0}, {-1, 1, 0}, 0.75 * kPi},
    {"start, end, included angle", {"ARC", "0,0", "E", "10,0", "A", "90"}, {5, 5, 0}, r50, 1.25 * kPi,
     1.75 * kPi, {10, 0, 0}, {1, 1, 0}, 0.25 * kPi},
    // The other arc over the chord than the one of 270, run clockwise; the stroke ends at the end.
    {"start, end, negative angle", {"ARC", "0,0", "E", "10,0", "A", "-90"}, {5, -5, 0}, r50, 0.25 * kPi,
     0.75 * kPi, {10, 0, 0}, {1, -1, 0}, 1.75 * kPi},
    {"start, end, radius of half the chord", {"ARC", "0,0", "E", "10,0", "R", "5"}, {5, 0, 0}, 5, kPi, 0,
     {10, 0, 0}, {0, 1, 0}, 0.5 * kPi},
    {"start, end, radius", {"ARC", "0,0", "E", "10,0", "R", "10"}, {5, 5 * std::sqrt(3.0), 0}, 10, 4 * kPi / 3,
     5 * kPi / 3, {10, 0, 0}, {std::sqrt(3.0) / 2, 0.5, 0}, kPi / 6},
    // Leaving the start upwards, over the top: stored from the end, but the stroke ends at the end.
    {"start, end, start direction", {"ARC", "0,0", "E", "10,0", "D", "90"}, {5, 0, 0}, 5, 0, kPi, {10, 0, 0},
     {0, -1, 0}, 1.5 * kPi},
  };
  for (const ArcCase& c : cases)
    expectArc(c);
}

TEST_F(ArcCommand, WrongAnswersGetTheMessageAndThePromptAgain)
{
  struct Retry
  {
    QStringList input;
    const char* message;
  };
  const Retry cases[] = {
    {{"ARC", "0,0", "0,0", "1,1", "2,0"}, "The distance between the two points must be nonzero."},
    {{"ARC", "10,0", "C", "0,0", "A", "0", "90"}, "The included angle must be more than 0 and less than a full turn."},
    {{"ARC", "0,0", "E", "10,0", "A", "0", "90"}, "The included angle must be more than 0 and less than a full turn."},
    {{"ARC", "5,0", "C", "0,0", "L", "10.001", "10"}, "The chord must be longer than 0 and not longer than the diameter."},
    {{"ARC", "0,0", "E", "10,0", "R", "4.9", "5"}, "Radius is too small."},
    {{"ARC", "0,0", "E", "10,0", "D", "0", "90"}, "Unsupported angle."},
    {{"ARC", "C", "0,0", "0,0", "10,0", "0,20"}, "The start point must not be the center."},
  };
  for (const Retry& c : cases)
  {
    SCOPED_TRACE(c.input.join(' ').toStdString());
    const size_t before = arcs().size();
    session.Run(c.input);
    EXPECT_TRUE(session.CommandLine().Messages().contains(QString::fromLatin1(c.message)))
      << session.CommandLine().Transcript().toStdString();
    EXPECT_EQ(before + 1, arcs().size());
  }
}

TEST_F(ArcCommand, NoArcLeavesTheMemoryAsItWas)
{
  session.Run({"ARC", "0,0", "1,1", "2,0"});
  const double lastAngle = db()->getLASTANGLE();
  session.Run({"ARC", "0,0", "1,1", "2,2"});
  EXPECT_TRUE(session.CommandLine().Messages().contains("No arc can be made from these points."));
  EXPECT_EQ(1u, arcs().size());
  expectPoint({2, 0, 0}, CVyPreviousPointHandler::GetPreviousPoint(session.Document()));
  EXPECT_NEAR(lastAngle, db()->getLASTANGLE(), kTol);
  // Cancel at the last prompt draws nothing either.
  session.Run({"ARC", "0,0", "E", "10,0", "R", "*Cancel*"});
  EXPECT_EQ(1u, arcs().size());
}

TEST_F(ArcCommand, ContinuesTangentiallyFromTheLastArcAndLine)
{
  // The three-point arc ends at (2,0) going down; the next leaves it that way round (4,0).
  expectArc({"after an arc", {"ARC", "0,0", "1,1", "2,0"}, {1, 0, 0}, 1, 0, kPi, {2, 0, 0}, {0, -1, 0},
             1.5 * kPi});
  expectArc({"continuing the arc", {"ARC", "A", "", "4,-2"}, {4, 0, 0}, 2, kPi, 1.5 * kPi, {4, -2, 0},
             {1, 0, 0}, 0});
  drawLine({0, 0, 0}, {10, 0, 0});
  expectArc({"continuing a line", {"ARC", "A", "", "20,10"}, {10, 10, 0}, 10, 1.5 * kPi, 0, {20, 10, 0},
             {0, 1, 0}, 0.5 * kPi});
  // Enter at the start prompt starts at the last point, through the usual three points.
  session.Run({"ARC", "", "21,11", "20,12"});
  expectPoint({20, 10, 0}, lastArc()->center() + OdGeVector3d(0, -1, 0) * lastArc()->radius());
}

TEST_F(ArcCommand, ContinuationWithNothingToContinueAsksAgain)
{
  session.Run({"ARC", "", "0,0", "1,1", "2,0"});
  EXPECT_TRUE(session.CommandLine().Messages().contains("No line or arc to continue."));
  EXPECT_EQ(1u, arcs().size());
  // An end point on the tangent line is refused.
  session.Run({"ARC", "A", "", "2,-3", "4,-2"});
  EXPECT_EQ(2u, arcs().size());
  EXPECT_TRUE(session.CommandLine().Messages().contains("The end point must not lie on the line of the tangent."));
}

TEST_F(ArcCommand, ContinuesInARotatedWorkingPlane)
{
  // The working plane is the world XZ plane seen from the front: its normal is -Y.
  db()->SetUcs(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
  drawLine({0, 0, 0}, {10, 0, 0});
  session.Run({"ARC", "A", "", "*20,0,10"});
  ASSERT_EQ(1u, arcs().size()) << session.CommandLine().Transcript().toStdString();
  OdDbArcPtr arc = lastArc();
  expectDirection({0, -1, 0}, arc->normal());
  expectPoint({10, 0, 10}, arc->center());
  EXPECT_NEAR(10, arc->radius(), kTol);
  OdGePoint3d start, end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  // Seen from the front it turns counter-clockwise from the line's end up to the end point.
  expectPoint({10, 0, 0}, start);
  expectPoint({20, 0, 10}, end);
  expectPoint({20, 0, 10}, CVyPreviousPointHandler::GetPreviousPoint(session.Document()));
  expectDirection({0, 0, 1}, CVyPreviousPointHandler::GetPreviousDirection(session.Document()));
}

TEST_F(ArcCommand, ThreePointsInARotatedWorkingPlane)
{
  db()->SetUcs(OdGePoint3d(0, 0, 5), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
  session.Run({"ARC", "*0,0,5", "*0,1,6", "*0,2,5"});
  ASSERT_EQ(1u, arcs().size());
  OdDbArcPtr arc = lastArc();
  expectDirection(OdGeVector3d::kXAxis, arc->normal());
  expectPoint({0, 1, 5}, arc->center());
  OdGePoint3d start, end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  expectPoint({0, 2, 5}, start);
  expectPoint({0, 0, 5}, end);
  expectPoint({0, 2, 5}, CVyPreviousPointHandler::GetPreviousPoint(session.Document()));
  expectDirection({0, 0, -1}, CVyPreviousPointHandler::GetPreviousDirection(session.Document()));
}

TEST_F(ArcCommand, LastAngleFollowsAngDir)
{
  db()->setANGDIR(1);
  session.Run({"ARC", "0,0", "1,1", "2,0"});
  EXPECT_NEAR(0.5 * kPi, db()->getLASTANGLE(), kTol);
}

TEST_F(ArcCommand, UndoTakesTheArcAway)
{
  session.Run({"ARC", "0,0", "1,1", "2,0"});
  ASSERT_EQ(1u, arcs().size());
  db()->undo();
  EXPECT_TRUE(arcs().empty());
}

TEST_F(ArcCommand, CancelDrawsNothing)
{
  const QStringList cancelled[] = {{"ARC", "*Cancel*"}, {"ARC", "0,0", "*Cancel*"}, {"ARC", "C", "0,0", "*Cancel*"},
                                   {"ARC", "0,0", "E", "*Cancel*"}, {"ARC", "0,0", "1,1", "*Cancel*"}};
  for (const QStringList& input : cancelled)
    session.Run(input);
  EXPECT_TRUE(arcs().empty());
  EXPECT_FALSE(CVyPreviousPointHandler::IsValidPreviousData(session.Document()));
}
}  // namespace

namespace
{
TEST_F(ArcCommand, ContinuesFromTheEndOfAPickedLine)
{
  drawLine({0, 0, 0}, {10, 0, 0});
  expectArc({"picked near its end", {"ARC", "A", "8,0", "20,10"}, {10, 10, 0}, 10, 1.5 * kPi, 0, {20, 10, 0},
             {0, 1, 0}, 0.5 * kPi});
  // Near its start the arc leaves it backwards, turning clockwise.
  expectArc({"picked near its start", {"ARC", "A", "2,0", "-10,10"}, {0, 10, 0}, 10, kPi, 1.5 * kPi,
             {-10, 10, 0}, {0, 1, 0}, 0.5 * kPi});
}

TEST_F(ArcCommand, ContinuesFromAPickedArcInItsOwnDirection)
{
  session.Run({"ARC", "C", "0,0", "5,0", "0,5"});
  // Leaving (0,5) along -X, the arc's own direction there.
  expectArc({"picked near its end", {"ARC", "A", "0,5", "-5,0"}, {0, 0, 0}, 5, 0.5 * kPi, kPi, {-5, 0, 0},
             {0, -1, 0}, 1.5 * kPi});
}

TEST_F(ArcCommand, ContinuesFromAPickedPolylineAlongItsLastSegment)
{
  // A half circle below (5,0) from (0,0) to (10,0): it ends going +Y.
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->setDatabaseDefaults(db());
  polyline->addVertexAt(0, OdGePoint2d(0, 0), 1.0);
  polyline->addVertexAt(1, OdGePoint2d(10, 0));
  space()->appendOdDbEntity(polyline);
  CVyPreviousPointHandler::SetPreviousData(session.Document(), {10, 0, 0}, {0, 1, 0}, true);
  expectArc({"picked at its end", {"ARC", "A", "10,0", "20,0"}, {15, 0, 0}, 5, 0, kPi, {20, 0, 0}, {0, -1, 0},
             1.5 * kPi});
  // From its start the arc leaves against the polyline's own way, going +Y as well.
  expectArc({"picked at its start", {"ARC", "A", "0,0", "-10,0"}, {-5, 0, 0}, 5, 0, kPi, {-10, 0, 0},
             {0, -1, 0}, 1.5 * kPi});
}

TEST_F(ArcCommand, ContinuesFromAPickedOldPolylineAlongItsEndSegments)
{
  // Straight from (0,0) to (10,0), then a half circle below (15,0) to (20,0): it ends going +Y.
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
  polyline->setDatabaseDefaults(db());
  const struct
  {
    double x, y, bulge;
  } vertices[] = {{0, 0, 0}, {10, 0, 1}, {20, 0, 0}};
  for (const auto& v : vertices)
  {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setPosition({v.x, v.y, 0});
    vertex->setBulge(v.bulge);
    polyline->appendVertex(vertex);
  }
  space()->appendOdDbEntity(polyline);
  CVyPreviousPointHandler::SetPreviousData(session.Document(), {20, 0, 0}, {0, 1, 0}, false);
  expectArc({"picked at its end", {"ARC", "A", "20,0", "30,0"}, {25, 0, 0}, 5, 0, kPi, {30, 0, 0}, {0, -1, 0},
             1.5 * kPi});
  // From its start the arc leaves the straight segment backwards, towards -X.
  expectArc({"picked at its start", {"ARC", "A", "1,0", "-10,10"}, {0, 10, 0}, 10, kPi, 1.5 * kPi,
             {-10, 10, 0}, {0, 1, 0}, 0.5 * kPi});
}

TEST_F(ArcCommand, CtrlHeldAtTheEndPointDrawsTheOtherArcAsShown)
{
  session.CommandLine().Type({"ARC", "C", "0,0", "10,0"});
  session.CommandLine().MoveCursor({0, 20, 0}, true);
  // The three-quarter arc from (10,0) clockwise to (0,10); the next command continues from there
  // going +X.
  expectArc({"Ctrl held", {"0,20"}, {0, 0, 0}, 10, 0.5 * kPi, 0, {0, 10, 0}, {1, 0, 0}, 0});
}

TEST_F(ArcCommand, PreviewFollowsTheCursor)
{
  session.CommandLine().Type({"ARC", "0,0", "1,1"});
  session.CommandLine().MoveCursor({2, 0, 0});
  session.Run({"*Cancel*"});
  const OdGiRecordingDraw& preview = session.Document()->getUserIO()->Preview();
  bool found = false;
  for (const OdGiRecordedPrimitive& p : preview.primitives())
  {
    if (p.kind != OdGiRecordedPrimitive::kArc)
      continue;
    found = true;
    expectPoint({1, 0, 0}, p.center);
    EXPECT_NEAR(1, p.radius, kTol);
    EXPECT_NEAR(kPi, p.sweepAngle, kTol);
  }
  EXPECT_TRUE(found);
  EXPECT_TRUE(arcs().empty());
}
}  // namespace

namespace
{
TEST_F(ArcCommand, TypedPointsAreInTheWorkingPlane)
{
  // Turned a quarter about Z and moved to (5,5): typed (1,0) is world (5,6).
  db()->SetUcs(OdGePoint3d(5, 5, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  expectArc({"three points", {"ARC", "0,0", "1,1", "2,0"}, {5, 6, 0}, 1, 0.5 * kPi, 1.5 * kPi, {5, 7, 0},
             {1, 0, 0}, 0});
}
}  // namespace

namespace
{
// LASTANGLE measures an end direction that leaves the world XY plane in space, from the world X
// axis, not as its shadow on that plane.
TEST_F(ArcCommand, LastAngleOfADirectionOutOfTheWorldPlane)
{
  // The working plane tilted about the world Y axis: its X axis points half up.
  const double h = std::sqrt(0.5);
  db()->SetUcs(OdGePoint3d(0, 0, 0), OdGeVector3d(h, 0, h), OdGeVector3d::kYAxis);
  const struct
  {
    bool clockwise;
    double lastAngle;
  } cases[] = {{false, 0.75 * kPi}, {true, 1.25 * kPi}};
  for (const auto& c : cases)
  {
    db()->setANGDIR(c.clockwise);
    // The quarter arc ends at the plane's (0,10) heading along its -X axis: (-1,0,-1) in the world.
    session.Run({"ARC", "C", "0,0", "10,0", "0,20"});
    ASSERT_FALSE(arcs().empty()) << session.CommandLine().Transcript().toStdString();
    expectDirection({-1, 0, -1}, CVyPreviousPointHandler::GetPreviousDirection(session.Document()));
    EXPECT_NEAR(c.lastAngle, db()->getLASTANGLE(), kTol);
  }
  // A continuation out of the plane: in the world XZ plane the line's end goes up.
  db()->setANGDIR(false);
  db()->SetUcs(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
  drawLine({0, 0, 0}, {10, 0, 0});
  session.Run({"ARC", "A", "", "*20,0,10"});
  EXPECT_NEAR(0.5 * kPi, db()->getLASTANGLE(), kTol);
}

// What a run writes to the drawing's settings is part of its undo step.
TEST_F(ArcCommand, UndoRestoresLastAngle)
{
  session.Run({"ARC", "0,0", "1,1", "2,0"});
  ASSERT_NEAR(1.5 * kPi, db()->getLASTANGLE(), kTol);
  session.Run({"ARC", "C", "0,0", "10,0", "0,20"});
  ASSERT_NEAR(kPi, db()->getLASTANGLE(), kTol);
  db()->undo();
  EXPECT_NEAR(1.5 * kPi, db()->getLASTANGLE(), kTol);
  EXPECT_EQ(1u, arcs().size());
}
}  // namespace

// With angles running clockwise, a typed included angle sweeps that way: 90 and, with ANGDIR 0,
// -90 give the same quarter arc, never the rest of the circle.
TEST_F(ArcCommand, IncludedAngleRunsTheDrawingsWay)
{
  const double r50 = std::sqrt(50.0);
  const struct
  {
    int angdir;
    QStringList input;
    OdGePoint3d center;
    double radius, startAngle, endAngle;
  } cases[] = {
    {1, {"ARC", "C", "0,0", "10,0", "A", "90"}, {0, 0, 0}, 10, 1.5 * kPi, 0},
    {0, {"ARC", "C", "0,0", "10,0", "A", "-90"}, {0, 0, 0}, 10, 1.5 * kPi, 0},
    {1, {"ARC", "C", "0,0", "10,0", "A", "-90"}, {0, 0, 0}, 10, 0, 0.5 * kPi},
    {1, {"ARC", "0,0", "E", "10,0", "A", "90"}, {5, -5, 0}, r50, 0.25 * kPi, 0.75 * kPi},
    {0, {"ARC", "0,0", "E", "10,0", "A", "-90"}, {5, -5, 0}, r50, 0.25 * kPi, 0.75 * kPi},
    {1, {"ARC", "0,0", "E", "10,0", "A", "-90"}, {5, 5, 0}, r50, 1.25 * kPi, 1.75 * kPi},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.input.join(' ').toStdString() + " ANGDIR " + std::to_string(c.angdir));
    db()->setANGDIR(c.angdir);
    const size_t before = arcs().size();
    session.Run(c.input);
    ASSERT_EQ(before + 1, arcs().size()) << session.CommandLine().Transcript().toStdString();
    OdDbArcPtr arc = lastArc();
    expectPoint(c.center, arc->center());
    EXPECT_NEAR(c.radius, arc->radius(), kTol);
    EXPECT_NEAR(c.startAngle, arc->startAngle(), kTol);
    EXPECT_NEAR(c.endAngle, arc->endAngle(), kTol);
  }
}

// Included angles of any size come back at once: whole turns are taken off in one step.
TEST_F(ArcCommand, HugeIncludedAnglesEndAtOnce)
{
  const QStringList inputs[] = {
    {"ARC", "10,0", "C", "0,0", "A", "1e300", "90"},
    {"ARC", "10,0", "C", "0,0", "A", "1e15", "90"},
    {"ARC", "0,0", "E", "10,0", "A", "-1e300", "90"},
  };
  for (const QStringList& input : inputs)
  {
    SCOPED_TRACE(input.join(' ').toStdString());
    const size_t before = arcs().size();
    session.Run(input);
    ASSERT_EQ(before + 1, arcs().size()) << session.CommandLine().Transcript().toStdString();
    EXPECT_TRUE(std::isfinite(lastArc()->startAngle()) && std::isfinite(lastArc()->endAngle()));
  }
}
