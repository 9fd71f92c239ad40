#include "CVyDocument.h"
#include "CVyInputPointManager.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
std::vector<OdDbCirclePtr> circlesIn(CVyDocument* document)
{
  std::vector<OdDbCirclePtr> circles;
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdDbCirclePtr circle = OdDbCircle::cast(it->entity()))
      circles.push_back(circle);
  return circles;
}

void addLine(CVyDocument* document, const OdGePoint3d& from, const OdGePoint3d& to)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(document->GetDatabase(), true);
  line->setStartPoint(from);
  line->setEndPoint(to);
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  space->appendOdDbEntity(line.get());
}

// Runs what the queue holds: typed lines and picks in the order given.
void runQueued(VyTestSession& session)
{
  session.Run({});
}
} // namespace

TEST(VyCommandCircleTest, EachTypedRoadMakesItsCircle)
{
  struct Case
  {
    const char* name;
    QStringList input;
    double cx, cy, r, remembered;
  } cases[] = {
    {"centre and radius", {"CIRCLE", "0,0", "5"}, 0, 0, 5, 5},
    {"centre and diameter", {"CIRCLE", "1,2", "D", "10"}, 1, 2, 5, 5},
    {"diameter keyword in full", {"CIRCLE", "1,2", "diameter", "3"}, 1, 2, 1.5, 1.5},
    {"radius as a point", {"CIRCLE", "1,1", "4,5"}, 1, 1, 5, 5},
    {"three points", {"CIRCLE", "3P", "0,0", "4,0", "0,4"}, 2, 2, std::sqrt(8.0), 0},
    {"two points", {"CIRCLE", "2P", "0,0", "4,0"}, 2, 0, 2, 0},
    {"empty answers repeat the point prompts", {"CIRCLE", "2p", "", "0,0", "", "0,6"}, 0, 3, 3, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    const QString transcript = session.Run(c.input);
    const auto circles = circlesIn(session.Document());
    ASSERT_EQ(1u, circles.size()) << qPrintable(transcript);
    EXPECT_NEAR(circles[0]->center().x, c.cx, 1e-9);
    EXPECT_NEAR(circles[0]->center().y, c.cy, 1e-9);
    EXPECT_NEAR(circles[0]->radius(), c.r, 1e-9);
    EXPECT_TRUE(circles[0]->normal().isEqualTo(OdGeVector3d::kZAxis));
    EXPECT_NEAR(session.Document()->GetDatabase()->getCIRCLERAD(), c.remembered, 1e-12);
  }
}

TEST(VyCommandCircleTest, RememberedRadiusIsTheDefault)
{
  VyTestSession session;
  CVyDatabase* db = session.Document()->GetDatabase();
  db->setCIRCLERAD(2.5);
  db->setTHICKNESS(0.75);
  const QString transcript = session.Run({"CIRCLE", "0,0", "", "CIRCLE", "3,3", "D", ""});
  const auto circles = circlesIn(session.Document());
  ASSERT_EQ(2u, circles.size()) << qPrintable(transcript);
  EXPECT_DOUBLE_EQ(circles[0]->radius(), 2.5);
  EXPECT_DOUBLE_EQ(circles[1]->radius(), 2.5);
  EXPECT_DOUBLE_EQ(circles[0]->thickness(), 0.75);
  EXPECT_TRUE(transcript.contains("Specify radius [Diameter] <2.5")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Specify diameter <5")) << qPrintable(transcript);
}

TEST(VyCommandCircleTest, NoDefaultForARememberedRadiusOfNothing)
{
  for (double remembered : {0.0, -3.0, 1e-10})
  {
    VyTestSession session;
    session.Document()->GetDatabase()->setCIRCLERAD(remembered);
    const QString transcript = session.Run({"CIRCLE", "0,0", "*Cancel*"});
    EXPECT_TRUE(transcript.contains("Specify radius [Diameter]:")) << qPrintable(transcript);
    EXPECT_TRUE(circlesIn(session.Document()).empty());
  }
}

TEST(VyCommandCircleTest, NothingDrawnWithoutAnAnswer)
{
  struct Case
  {
    const char* name;
    QStringList input;
  } cases[] = {
    {"Enter at the centre", {"CIRCLE", ""}},
    {"cancel at the centre", {"CIRCLE", "*Cancel*"}},
    {"cancel at the radius", {"CIRCLE", "0,0", "*Cancel*"}},
    {"cancel at the diameter", {"CIRCLE", "0,0", "D", "*Cancel*"}},
    {"cancel at the third point", {"CIRCLE", "3P", "0,0", "1,0", "*Cancel*"}},
    {"three points on a line", {"CIRCLE", "3P", "0,0", "1,0", "2,0"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    session.Document()->GetDatabase()->setCIRCLERAD(7.0);
    session.Run(c.input);
    EXPECT_TRUE(circlesIn(session.Document()).empty());
    EXPECT_DOUBLE_EQ(session.Document()->GetDatabase()->getCIRCLERAD(), 7.0);
  }
}

TEST(VyCommandCircleTest, TangentPickMakesTheCircleTouchTheLine)
{
  VyTestSession session;
  CVyDocument* document = session.Document();
  document->GetDatabase()->setOSMODE(CVyInputPointManager::kTan);
  addLine(document, {-10, 5, 0}, {10, 5, 0});

  // Two points: a diameter from the origin to the line.
  session.CommandLine().Type({"CIRCLE", "2P"});
  session.CommandLine().Pick({1, 5, 0});
  session.CommandLine().Type("0,0");
  runQueued(session);
  auto circles = circlesIn(document);
  ASSERT_EQ(1u, circles.size()) << qPrintable(session.CommandLine().Transcript());
  EXPECT_NEAR(circles[0]->center().y + circles[0]->radius(), 5.0, 1e-9) << "touches the line";
  EXPECT_NEAR(circles[0]->center().distanceTo(OdGePoint3d::kOrigin), circles[0]->radius(), 1e-9);

  // Three points: through two points and touching the line.
  session.CommandLine().Type({"CIRCLE", "3P", "-2,0", "2,0"});
  session.CommandLine().Pick({0.5, 5, 0});
  runQueued(session);
  circles = circlesIn(document);
  ASSERT_EQ(2u, circles.size()) << qPrintable(session.CommandLine().Transcript());
  const OdDbCirclePtr& c = circles[1];
  EXPECT_NEAR(c->center().x, 0.0, 1e-9);
  EXPECT_NEAR(c->center().y + c->radius(), 5.0, 1e-9);
  EXPECT_NEAR(c->center().distanceTo({2, 0, 0}), c->radius(), 1e-9);
}

TEST(VyCommandCircleTest, TangentPickAtTheRadiusMakesTheCircleTouchTheCurve)
{
  VyTestSession session;
  CVyDocument* document = session.Document();
  document->GetDatabase()->setOSMODE(CVyInputPointManager::kTan);
  addLine(document, {-10, 5, 0}, {10, 5, 0});
  OdDbCirclePtr target = OdDbCircle::createObject();
  target->setDatabaseDefaults(document->GetDatabase(), true);
  target->setCenter({10, -10, 0});
  target->setRadius(2.0);
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  space->appendOdDbEntity(target.get());
  space = nullptr;
  const auto onTarget = [](double degrees) {
    const double a = degrees * 3.141592653589793 / 180.0;
    return OdGePoint3d(10 + 2 * std::cos(a), -10 + 2 * std::sin(a), 0);
  };
  struct Case
  {
    const char* name;
    OdGePoint3d pick;
    double radius;
  } cases[] = {
    {"a line off the centre: the perpendicular distance", {3, 5, 0}, 5.0},
    {"a circle picked on its near side", onTarget(150), std::hypot(10.0, 10.0) - 2.0},
    {"a circle picked on its far side", onTarget(-30), std::hypot(10.0, 10.0) + 2.0},
  };
  size_t count = 1;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    session.CommandLine().Type({"CIRCLE", "0,0"});
    session.CommandLine().Pick(c.pick);
    runQueued(session);
    const auto circles = circlesIn(document);
    ASSERT_EQ(++count, circles.size()) << qPrintable(session.CommandLine().Transcript());
    EXPECT_TRUE(circles.back()->center().isEqualTo(OdGePoint3d::kOrigin));
    EXPECT_NEAR(circles.back()->radius(), c.radius, 1e-9);
    EXPECT_NEAR(document->GetDatabase()->getCIRCLERAD(), c.radius, 1e-9);
  }

  // Typed, or Enter for the remembered radius, with the cursor left on the line: as given.
  session.CommandLine().Type("CIRCLE");
  session.CommandLine().Type("0,0");
  session.CommandLine().MoveCursor({3, 5, 0});
  session.CommandLine().Type({"abc", "2"});
  session.CommandLine().Type("CIRCLE");
  session.CommandLine().Type("0,0");
  session.CommandLine().MoveCursor({3, 5, 0});
  session.CommandLine().Type("");
  runQueued(session);
  const auto circles = circlesIn(document);
  ASSERT_EQ(count + 2, circles.size()) << qPrintable(session.CommandLine().Transcript());
  EXPECT_DOUBLE_EQ(circles[count]->radius(), 2.0);
  EXPECT_DOUBLE_EQ(circles[count + 1]->radius(), 2.0);
  EXPECT_TRUE(session.CommandLine().Transcript().contains("Requires numeric radius, point on circumference, or \"D\"."));
}

TEST(VyCommandCircleTest, TangentConstructions)
{
  VyTestSession session;
  CVyDocument* document = session.Document();
  addLine(document, {0, 0, 0}, {4, 0, 0});
  addLine(document, {0, 0, 0}, {0, 3, 0});
  addLine(document, {4, 0, 0}, {0, 3, 0});

  // Tangent to all three sides: the inscribed circle.
  session.CommandLine().Type({"CIRCLE", "TTT"});
  session.CommandLine().Pick({2, 0, 0});
  session.CommandLine().Type("1,1");  // typed: not a tangency, asked again
  session.CommandLine().Pick({0, 1.5, 0});
  session.CommandLine().Pick({2, 1.5, 0});
  runQueued(session);
  auto circles = circlesIn(document);
  ASSERT_EQ(1u, circles.size()) << qPrintable(session.CommandLine().Transcript());
  EXPECT_NEAR(circles[0]->center().x, 1.0, 1e-9);
  EXPECT_NEAR(circles[0]->center().y, 1.0, 1e-9);
  EXPECT_NEAR(circles[0]->radius(), 1.0, 1e-9);
  EXPECT_TRUE(session.CommandLine().Transcript().contains("Use a Tangent ESnap"));

  // Tangent to both legs with a radius, remembered afterwards.
  session.CommandLine().Type({"CIRCLE", "Ttr"});
  session.CommandLine().Pick({0.5, 0, 0});
  session.CommandLine().Pick({0, 0.5, 0});
  session.CommandLine().Type("0.5");
  runQueued(session);
  circles = circlesIn(document);
  ASSERT_EQ(2u, circles.size()) << qPrintable(session.CommandLine().Transcript());
  EXPECT_NEAR(circles[1]->center().x, 0.5, 1e-9);
  EXPECT_NEAR(circles[1]->center().y, 0.5, 1e-9);
  EXPECT_NEAR(circles[1]->radius(), 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(document->GetDatabase()->getCIRCLERAD(), 0.5);
}

// The remembered radius a run writes is part of its undo step, also for a Ttr whose radius was
// stored before the tangents were found.
TEST(VyCommandCircleTest, UndoRestoresTheRememberedRadius)
{
  VyTestSession session;
  CVyDocument* document = session.Document();
  CVyDatabase* db = document->GetDatabase();
  addLine(document, {0, 0, 0}, {4, 0, 0});
  addLine(document, {0, 0, 0}, {0, 3, 0});
  session.Run({"CIRCLE", "10,10", "5"});
  session.Run({"CIRCLE", "10,10", "D", "8"});
  ASSERT_DOUBLE_EQ(db->getCIRCLERAD(), 4.0);
  session.CommandLine().Type({"CIRCLE", "Ttr"});
  session.CommandLine().Pick({0.5, 0, 0});
  session.CommandLine().Pick({0, 0.5, 0});
  session.CommandLine().Type("0.5");
  runQueued(session);
  ASSERT_EQ(3u, circlesIn(document).size()) << qPrintable(session.CommandLine().Transcript());
  ASSERT_DOUBLE_EQ(db->getCIRCLERAD(), 0.5);
  const double before[] = {4.0, 5.0, 0.0};
  for (double radius : before)
  {
    db->undo();
    EXPECT_DOUBLE_EQ(db->getCIRCLERAD(), radius);
  }
  EXPECT_TRUE(circlesIn(document).empty());
}
