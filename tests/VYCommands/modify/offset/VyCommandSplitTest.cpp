/*
 * Runs SPLIT and SPLIT@POINT on lines, circles, ellipses, polylines, rays and construction lines
 * and checks which pieces are left. Tables supply the typed answers and the expected remainder,
 * and each row gets a fresh session. Most sources are marked with extended data before the command
 * runs, so the tests can see whether the pieces inherit it. The object id is compared as well,
 * because some splits shorten the original entity while others replace it with new ones.
 */
#include "OdDb2dPolyline.h"
#include "OdDbRay.h"
#include "OdResBuf.h"
#include "geometry/VyCurvesHelper.h"
#include "VyOffsetTestUtils.h"

#include <gtest/gtest.h>

using namespace VyOffsetTest;

namespace
{
// The line of this session runs from (0,0) to (10,0) and is already marked, so the spans in the
// tests can be read as X values.
struct SplitSession : OffsetSession
{
  OdDbObjectId line()
  {
    const OdDbObjectId id = VyModifyTest::addLine(document(), {0, 0, 0}, {10, 0, 0});
    giveXData(id);
    return id;
  }
  void giveXData(OdDbObjectId id)
  {
    // The application name has to be registered in the drawing before extended data can be
    // attached under it.
    document()->GetDatabase()->registerApp(L"VYTEST");
    // The chain has to begin with the application name, and the values follow it.
    OdResBufPtr head = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString(L"VYTEST"));
    head->setNext(OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, OdString(L"kept")).get());
    OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite))->setXData(head.get());
  }
};

bool hasXData(const OdDbEntity* entity)
{
  // The first item of the returned chain is the application name, so the text is looked for in the
  // second. An entity without the data gives false.
  OdResBufPtr xdata = entity->xData(L"VYTEST");
  return xdata && xdata->next() && xdata->next()->getString() == L"kept";
}

// The start and end X of every line, in drawing order.
std::vector<std::pair<double, double>> lineSpans(CVyDocument* document)
{
  std::vector<std::pair<double, double>> spans;
  for (const OdDbEntityPtr& e : entitiesIn(document))
    if (OdSmartPtr<OdDbLine> l = OdDbLine::cast(e.get()))
      spans.push_back({l->startPoint().x, l->endPoint().x});
  return spans;
}
} // namespace

TEST(VyCommandSplitTest, ALineIsCutAtItsPointsAndKeepsItsIdentityAndXData)
{
  struct Case
  {
    const char* name;
    QStringList answers;
    std::vector<std::pair<double, double>> spans;
    // Whether the first remaining entity is the original object.
    bool keepsId;
  };
  // "@" repeats the last point, so the line is cut there without a gap. A second point at 15 lies
  // beyond the end and removes everything from 3 on, and what is left is a new object. F discards
  // the point 1,0 and asks for the first one again. Two points at the start change nothing.
  const Case cases[] = {
    {"two inner points", {"SPLIT", "3,0", "7,0"}, {{0, 3}, {7, 10}}, true},
    {"two points in the other order", {"SPLIT", "7,0", "3,0"}, {{0, 3}, {7, 10}}, true},
    {"one point", {"SPLIT", "4,0", "@"}, {{0, 4}, {4, 10}}, true},
    {"one point at point", {"SPLIT@POINT", "4,0", "4,0"}, {{0, 4}, {4, 10}}, true},
    {"an inner point and one beyond the end", {"SPLIT", "3,0", "15,0"}, {{0, 3}}, false},
    {"first point again", {"SPLIT", "1,0", "F", "3,0", "8,0"}, {{0, 3}, {8, 10}}, true},
    {"both ends", {"SPLIT", "0,0", "10,0"}, {}, false},
    {"twice at the start", {"SPLIT", "0,0", "0,0"}, {{0, 10}}, true},
    {"cancel", {"SPLIT", "3,0", "*Cancel*"}, {{0, 10}}, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    SplitSession s;
    const OdDbObjectId id = s.line();
    const QString transcript = s.Run(c.answers);
    EXPECT_EQ(c.spans, lineSpans(s.document())) << qPrintable(transcript);
    const auto lines = entitiesIn(s.document());
    // The case with both ends leaves an empty drawing, where there is no first entity to look at.
    if (!lines.empty())
      EXPECT_EQ(c.keepsId, lines.front()->objectId() == id) << qPrintable(transcript);
    for (const OdDbEntityPtr& e : lines)
      EXPECT_TRUE(hasXData(e.get()));
    // One step has to take back the whole command. Where the command changed nothing, the line
    // itself must survive the undo too.
    s.document()->GetDatabase()->undo();
    EXPECT_EQ((std::vector<std::pair<double, double>>{{0, 10}}), lineSpans(s.document()));
  }
}

TEST(VyCommandSplitTest, SplitAtPointAsksTheFirstPointOnlyAndPromptsAsTheyShould)
{
  SplitSession s;
  s.line();
  // The first 6,0 picks the line. The command then asks for the first point anew, which the second
  // 6,0 answers, and no further answer is needed for the second point.
  const QString transcript = s.Run({"SPLIT@POINT", "6,0", "6,0"});
  // The command answers its own second-point prompt.
  EXPECT_TRUE(transcript.contains("Specify second split point [First point]: _FIRST")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Specify first split point")) << qPrintable(transcript);
  EXPECT_EQ((std::vector<std::pair<double, double>>{{0, 6}, {6, 10}}), lineSpans(s.document())) << qPrintable(transcript);

  // The point lies far from both pieces, so nothing is picked, and the empty answer ends the
  // command.
  const QString nothing = s.Run({"SPLIT", "50,50", ""});
  EXPECT_TRUE(nothing.contains("No entity found.")) << qPrintable(nothing);
}

TEST(VyCommandSplitTest, CirclesAndEllipsesLoseTheArcBetweenThePoints)
{
  struct Case
  {
    const char* name;
    bool ellipse;
    QStringList answers;
    const char* message;
    // True where the command refuses and the entity keeps its id; otherwise a new entity takes its
    // place.
    bool stays;
    double keptMiddleX; // the X of the middle of what is left
  };
  // The part running counter-clockwise from the first point to the second is removed. From 10,0 to
  // 0,10 that is 0 to 90 degrees, which leaves 90 to 360 with its middle at 225, X -7.07. In the
  // other order the first quarter is left, with its middle at 45 degrees, X 7.07. The ellipse at
  // two points follows the second pattern.
  const Case cases[] = {
    {"circle at one point", false, {"SPLIT@POINT", "10,0", "10,0"}, "Arc cannot be full 360 degrees.", true, 0},
    {"circle counter-clockwise from the first point", false, {"SPLIT", "10,0", "0,10"}, nullptr, false, -10 * M_SQRT1_2},
    {"circle in the other order", false, {"SPLIT", "0,10", "10,0"}, nullptr, false, 10 * M_SQRT1_2},
    {"ellipse at one point", true, {"SPLIT@POINT", "10,0", "10,0"}, "Cannot split a closed, periodic curve at only one point.",
     true, 0},
    {"ellipse at two points", true, {"SPLIT", "0,5", "10,0"}, nullptr, false, 10 * M_SQRT1_2},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    SplitSession s;
    OdDbEntityPtr entity;
    if (c.ellipse)
    {
      OdSmartPtr<OdDbEllipse> e = OdDbEllipse::createObject();
      e->set({0, 0, 0}, {0, 0, 1}, {10, 0, 0}, 0.5);
      entity = e;
    }
    else
    {
      OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
      circle->setRadius(10);
      entity = circle;
    }
    const OdDbObjectId id = s.add(entity.get());
    s.giveXData(id);
    const QString transcript = s.Run(c.answers);
    if (c.message)
      EXPECT_TRUE(transcript.contains(c.message)) << qPrintable(transcript);
    const auto left = entitiesIn(s.document());
    ASSERT_EQ(1u, left.size()) << qPrintable(transcript);
    EXPECT_EQ(c.stays, left[0]->objectId() == id);
    EXPECT_TRUE(hasXData(left[0].get()));
    // A refused entity is still the whole closed curve, so there is no remaining arc to measure.
    if (c.stays)
      continue;
    OdDbCurvePtr curve = OdDbCurve::cast(left[0].get());
    EXPECT_FALSE(curve->isClosed());
    double s0 = 0, s1 = 0;
    curve->getStartParam(s0);
    curve->getEndParam(s1);
    OdGePoint3d middle;
    // The middle of the parameter range tells which of the two arcs was kept, whatever the
    // direction of the curve.
    curve->getPointAtParam((s0 + s1) / 2, middle);
    // The ellipse is checked only roughly, but 3.0 still separates the kept quarter from the other
    // arc, whose middle would lie near X -7.07.
    EXPECT_NEAR(c.keptMiddleX, middle.x, c.ellipse ? 3.0 : 1e-6) << qPrintable(transcript);
  }
}

TEST(VyCommandSplitTest, ClosedPolylinesOpenAtOnePointAndLoseTheRunBetweenTwo)
{
  struct Case
  {
    const char* name;
    QStringList answers;
    unsigned vertices;
    double length;
  };
  // At one point the ring opens there: the 4 corners and the cut point at both ends make 6
  // vertices, and the full length of 40 remains. Between 5,0 and 10,5 the run over the corner
  // (10,0), 5 + 5 long, is lost, so 3 corners and 2 ends are left with a length of 30.
  const Case cases[] = {
    {"one point", {"SPLIT@POINT", "5,0", "5,0"}, 6, 40},
    {"two points", {"SPLIT", "5,0", "10,5"}, 5, 30},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    SplitSession s;
    OdSmartPtr<OdDbPolyline> square = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    const OdDbObjectId id = s.add(square.get());
    s.giveXData(id);
    const QString transcript = s.Run(c.answers);
    const auto left = entitiesIn(s.document());
    ASSERT_EQ(1u, left.size()) << qPrintable(transcript);
    // Unlike a split circle, the opened polyline is still the original object.
    EXPECT_EQ(id, left[0]->objectId());
    OdSmartPtr<OdDbPolyline> open = OdDbPolyline::cast(left[0].get());
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->isClosed());
    EXPECT_EQ(c.vertices, open->numVerts());
    EXPECT_NEAR(c.length, open->length(), 1e-9);
    EXPECT_TRUE(hasXData(open.get()));
  }
}

TEST(VyCommandSplitTest, A2dPolylineStays2dAndRaysAndLinesWithoutEndsSplit)
{
  SplitSession s;
  OdSmartPtr<OdDbPolyline> flat = polyline({{0, 0}, {10, 0}, {10, 10}});
  OdSmartPtr<OdDb2dPolyline> polyline2d;
  // The 2d polyline is made by converting the light one, so the command meets a different class
  // with the same shape.
  VyCurvesHelper::ConvertPolylineTo2dPolyline(flat.get(), polyline2d, false);
  const OdDbObjectId id = s.add(polyline2d.get());
  s.giveXData(id);
  // The cut removes the corner at (10,0) and leaves a piece on each leg. Both must be 2d
  // polylines, and the first keeps the id of the source.
  QString transcript = s.Run({"SPLIT", "5,0", "10,5"});
  const auto pieces = entitiesIn(s.document());
  ASSERT_EQ(2u, pieces.size()) << qPrintable(transcript);
  for (const OdDbEntityPtr& piece : pieces)
  {
    EXPECT_TRUE(OdDb2dPolyline::cast(piece.get())) << piece->isA()->name().toUtf8();
    EXPECT_TRUE(hasXData(piece.get()));
  }
  EXPECT_EQ(id, pieces[0]->objectId());
}

TEST(VyCommandSplitTest, RaysAndConstructionLinesLeaveTheirOuterPieces)
{
  struct Case
  {
    const char* name;
    bool infinite;
    QStringList answers;
    std::vector<const char*> classes;
  };
  // The ray starts at the origin and runs along X. Cut at 3 and 6 it leaves the line from 0 to 3
  // and a ray from 6 on; a cut from its start leaves no line. A construction line has no end on
  // either side, so both of its outer pieces are rays.
  const Case cases[] = {
    {"ray at two points", false, {"SPLIT", "3,0", "6,0"}, {"OdDbLine", "OdDbRay"}},
    {"ray at its start and a point", false, {"SPLIT", "0,0", "6,0"}, {"OdDbRay"}},
    {"ray at one point", false, {"SPLIT@POINT", "4,0", "4,0"}, {"OdDbLine", "OdDbRay"}},
    {"construction line at two points", true, {"SPLIT", "3,0", "6,0"}, {"OdDbRay", "OdDbRay"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    SplitSession s;
    // Both kinds are handled through one ray pointer, so the base point and the direction are set
    // in the same way.
    OdSmartPtr<OdDbRay> ray = c.infinite ? OdSmartPtr<OdDbRay>(OdDbXline::createObject()) : OdDbRay::createObject();
    ray->setBasePoint({0, 0, 0});
    ray->setUnitDir({1, 0, 0});
    s.add(ray.get());
    const QString transcript = s.Run(c.answers);
    std::vector<std::string> found;
    for (const OdDbEntityPtr& e : entitiesIn(s.document()))
      found.push_back(e->isA()->name().toUtf8());
    // The order counts too: the piece before the cut has to come first in the drawing.
    EXPECT_EQ(std::vector<std::string>(c.classes.begin(), c.classes.end()), found) << qPrintable(transcript);
  }
}
