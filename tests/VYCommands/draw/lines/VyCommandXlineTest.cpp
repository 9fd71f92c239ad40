/*
 * Checks the INFINITELINE command on three levels: whole runs from typed input, the static
 * functions that read a base point and direction from a picked entity, and the trackers that
 * preview the line under the cursor. Command runs are judged by the infinite lines they add to
 * model space, compared in drawing order by base point and unit direction. Small factories build
 * the source entities, and the straight and arc segments of their polylines serve as picks that
 * can and can't be used.
 */
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "OdDbMline.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "VyCommandXline.h"
#include "VyDrawTestUtils.h"
#include "VyTestSession.h"
#include "VyXlineBisectTracker.h"
#include "VyXlineDirectionTracker.h"
#include "VyXlineStartTracker.h"

#include <cmath>
#include <functional>

namespace
{
const double kPi = 3.14159265358979323846;

::testing::AssertionResult sameDirection(const OdGeVector3d& expected, const OdGeVector3d& actual)
{
  // Both vectors are normalised, so length is ignored but sense is not: (1, 0, 0) and (-1, 0, 0)
  // differ. The zero check comes first because a zero vector has no direction to compare.
  if (!actual.isZeroLength() && expected.normal().isEqualTo(actual.normal(), OdGeTol(1e-9)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected direction (" << expected.x << ", " << expected.y << ", "
                                       << expected.z << ") got (" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ")";
}

// Collects infinite lines and not OdDbLine entities, so source lines added by a test aren't
// counted.
std::vector<OdDbXlinePtr> linesIn(VyTestSession& session) { return entitiesIn<OdDbXline>(session.Document()); }

void expectLine(const OdDbXlinePtr& line, const OdGePoint3d& base, const OdGeVector3d& direction)
{
  EXPECT_TRUE(samePoint(base, line->basePoint()));
  EXPECT_TRUE(sameDirection(direction, line->unitDir()));
}

OdDbLinePtr makeLine(const OdGePoint3d& a, const OdGePoint3d& b)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(a);
  line->setEndPoint(b);
  return line;
}

// (0,0) -> (10,0) straight, then an arc bulging to (10,10), then straight to (0,10).
OdDbPolylinePtr makeLightweight()
{
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  p->addVertexAt(0, {0, 0}, 0);
  // A bulge is the tangent of a quarter of the arc's angle, so 1 means a half circle. It runs
  // counterclockwise around (10, 5) with radius 5 and reaches (15, 5), the point the tests use to
  // pick the arc.
  p->addVertexAt(1, {10, 0}, 1);
  p->addVertexAt(2, {10, 10}, 0);
  p->addVertexAt(3, {0, 10}, 0);
  return p;
}

// Builds the same outline as makeLightweight, but with separate vertex objects, so that both
// polyline kinds can be held to the same picks and results.
OdDb2dPolylinePtr make2d()
{
  OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
  const double bulges[] = {0, 1, 0, 0};
  const OdGePoint3d points[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  for (int i = 0; i < 4; ++i)
  {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(points[i]);
    v->setBulge(bulges[i]);
    p->appendVertex(v);
  }
  return p;
}

// A closed square rising in z: (0,0,0) (4,0,0) (4,4,2) (0,4,2).
OdDb3dPolylinePtr make3d()
{
  OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
  for (const OdGePoint3d& q : {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 4, 2), OdGePoint3d(0, 4, 2)})
  {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    v->setPosition(q);
    p->appendVertex(v);
  }
  // Closing adds the segment from (0, 4, 2) back to (0, 0, 0) without a fifth vertex.
  p->setClosed(true);
  return p;
}

TEST(VyCommandXlineTest, ThroughPointsRefuseRepeatsOnEitherSideAndUndoAsOneRun)
{
  VyTestSession session;
  // After the base point (1, 1), the point (5, 1) gives a line along X. (3, 1) lies on the same
  // side, (-2, 1) on the opposite side of that line and (1, 1) on the base itself, so these three
  // are refused. (1, 4) gives a new direction.
  const QString transcript = session.Run({"INFINITELINE", "1,1", "5,1", "3,1", "-2,1", "1,1", "1,4", ""});
  const auto lines = linesIn(session);
  ASSERT_EQ(2u, lines.size()) << qPrintable(transcript);
  expectLine(lines[0], {1, 1, 0}, {1, 0, 0});
  expectLine(lines[1], {1, 1, 0}, {0, 1, 0});
  EXPECT_EQ(3, transcript.count("Invalid Point.")) << qPrintable(transcript);

  CVyDatabase* db = session.Document()->GetDatabase();
  ASSERT_TRUE(db->hasUndo());
  // A single undo must remove both lines, since the whole run is one undo step.
  db->undo();
  EXPECT_TRUE(linesIn(session).empty());
}

TEST(VyCommandXlineTest, EnterAtTheFirstPromptDrawsNothing)
{
  VyTestSession session;
  session.Run({"INFINITELINE", ""});
  EXPECT_TRUE(linesIn(session).empty());
}

TEST(VyCommandXlineTest, HorizontalAndVerticalFollowTheWorkingPlane)
{
  VyTestSession session;
  // The plane turned a quarter about z: its X axis is the world Y axis.
  session.Document()->GetDatabase()->SetUcs({0, 0, 0}, {0, 1, 0}, {-1, 0, 0});
  // Typed (2, 0) is world (0, 2) here. Entering it twice gives two equal lines, because repeats
  // aren't refused once the direction is fixed.
  session.Run({"INFINITELINE", "H", "2,0", "2,0", ""});
  // Typed (0, 3) is world (-3, 0), and the plane's Y axis is world -X, which gives the expected
  // vertical line.
  session.Run({"INFINITELINE", "V", "0,3", ""});
  const auto lines = linesIn(session);
  ASSERT_EQ(3u, lines.size());
  expectLine(lines[0], {0, 2, 0}, {0, 1, 0});
  expectLine(lines[1], {0, 2, 0}, {0, 1, 0});
  expectLine(lines[2], {-3, 0, 0}, {-1, 0, 0});
}

TEST(VyCommandXlineTest, AngleTypedOrFromAReferenceBecomesTheNextDefault)
{
  struct Case
  {
    const char* name;
    std::function<OdDbEntityPtr()> source;
    const char* pick;
    double expectedDegrees; // reference angle + 15
  };
  // The line lies at 45 degrees, so 15 more makes 60. The polyline segment picked at (5, 10) runs
  // from (10, 10) to (0, 10), which is 180 degrees, so the result is 195 and not 15: the segment's
  // sense counts.
  const Case cases[] = {
      {"line", [] { return OdDbEntityPtr(makeLine({0, 0, 0}, {10, 10, 0})); }, "5,5", 60},
      {"lightweight segment", [] { return OdDbEntityPtr(makeLightweight()); }, "5,10", 195},
      {"2D polyline segment", [] { return OdDbEntityPtr(make2d()); }, "5,10", 195},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    addEntity(session.Document(), c.source());
    const QString transcript = session.Run({"INFINITELINE", "A", "R", c.pick, "15", "0,0", ""});
    // Enter at the angle prompt accepts the default, which must be the final angle of the run
    // before and not the 15 typed relative to the reference. Both runs need the same session.
    session.Run({"INFINITELINE", "A", "", "1,1", ""});
    const auto lines = linesIn(session);
    ASSERT_EQ(2u, lines.size()) << qPrintable(transcript);
    const double a = c.expectedDegrees * kPi / 180;
    expectLine(lines[0], {0, 0, 0}, {std::cos(a), std::sin(a), 0});
    expectLine(lines[1], {1, 1, 0}, {std::cos(a), std::sin(a), 0});
  }

  VyTestSession session;
  session.Run({"INFINITELINE", "A", "30", "0,0", "2,0", ""});
  const auto lines = linesIn(session);
  ASSERT_EQ(2u, lines.size());
  expectLine(lines[1], {2, 0, 0}, {std::cos(kPi / 6), std::sin(kPi / 6), 0});
}

TEST(VyCommandXlineTest, ReferenceAsksAgainUntilSomethingIsPicked)
{
  VyTestSession session;
  addEntity(session.Document(), makeLine({0, 0, 0}, {0, 10, 0}));
  // The empty answer finds no entity and brings the prompt back. Then (0, 5) picks the vertical
  // line, and the angle 0 from this reference keeps its direction.
  const QString transcript = session.Run({"INFINITELINE", "A", "R", "", "0,5", "0", "3,3", ""});
  EXPECT_TRUE(transcript.contains("No entity was found there. Please pick again.")) << qPrintable(transcript);
  const auto lines = linesIn(session);
  ASSERT_EQ(1u, lines.size()) << qPrintable(transcript);
  expectLine(lines[0], {3, 3, 0}, {0, 1, 0});
}

TEST(VyCommandXlineTest, BisectRefusesDegenerateAndRepeatedPoints)
{
  VyTestSession session;
  // First angle on the vertex, then second points: two new ones, one on the line of the second,
  // one on the line of the first beyond the vertex, one exactly opposite the first point, one on
  // the vertex, another new one.
  const QString transcript = session.Run(
      {"INFINITELINE", "B", "0,0", "0,0", "2,0", "0,3", "3,-3", "6,-6", "0,-7", "-4,0", "0,0", "-1,-1", ""});
  const auto lines = linesIn(session);
  ASSERT_EQ(3u, lines.size()) << qPrintable(transcript);
  // The first angle point (2, 0) lies at 0 degrees. The accepted second points (0, 3), (3, -3) and
  // (-1, -1) lie at 90, -45 and -135 degrees, so the bisectors are at 45, -22.5 and -67.5 degrees.
  expectLine(lines[0], {0, 0, 0}, {1, 1, 0});
  expectLine(lines[1], {0, 0, 0}, {std::cos(-kPi / 8), std::sin(-kPi / 8), 0});
  expectLine(lines[2], {0, 0, 0}, {std::cos(-3 * kPi / 8), std::sin(-3 * kPi / 8), 0});
  // One refusal is for the first angle point on the vertex, the other four are for second points:
  // (6, -6), (0, -7), (-4, 0) and (0, 0).
  EXPECT_EQ(5, transcript.count("Invalid Point.")) << qPrintable(transcript);
}

TEST(VyCommandXlineTest, OffsetAtADistanceOnBothSidesAndThrough)
{
  VyTestSession session;
  addEntity(session.Document(), makeLine({0, 0, 0}, {10, 0, 0}));
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter({30, 0, 0});
  circle->setRadius(1);
  addEntity(session.Document(), circle);
  OdDbPolylinePtr polyline = makeLightweight();
  // The first polyline segment covers the line from (0, 0) to (10, 0). A pick at (5, 0) gives the
  // same offset lines whichever of the two is found.
  addEntity(session.Document(), polyline);

  const QString transcript = session.Run(
      {"INFINITELINE", "O", "0", "-2", "2", "5,0", "5,3", "5,0", "5,-3", "5,0", "8,0", "31,0", "15,5", ""});
  // The pick at (31, 0) meets the circle and the one at (15, 5) the arc segment of the polyline.
  // Neither has a straight direction, so the command reports it and asks for another entity.
  EXPECT_EQ(2, transcript.count("No usable entity selected.")) << qPrintable(transcript);
  EXPECT_EQ(3, transcript.count("Specify destination distance")) << "a zero and a negative distance ask again";
  auto lines = linesIn(session);
  ASSERT_EQ(3u, lines.size()) << qPrintable(transcript);
  expectLine(lines[0], {0, 2, 0}, {1, 0, 0});
  expectLine(lines[1], {0, -2, 0}, {1, 0, 0});
  expectLine(lines[2], {0, -2, 0}, {1, 0, 0}); // the side point on the line: the negative side
  EXPECT_DOUBLE_EQ(2.0, session.Document()->GetDatabase()->getOFFSETDIST());

  session.Run({"INFINITELINE", "O", "T", "5,0", "7,7", ""});
  lines = linesIn(session);
  ASSERT_EQ(4u, lines.size());
  // With Through the new line passes exactly through the typed point, and the distance of 2 from
  // the run before plays no part.
  expectLine(lines[3], {7, 7, 0}, {1, 0, 0});
  EXPECT_LT(session.Document()->GetDatabase()->getOFFSETDIST(), 0) << "Through is kept for the next offset";
}

TEST(VyCommandXlineTest, OffsetSideStaysInATiltedWorkingPlane)
{
  VyTestSession session;
  // The working plane is the world XZ plane; its normal is -Y.
  session.Document()->GetDatabase()->SetUcs({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
  addEntity(session.Document(), makeLine({0, 0, 0}, {10, 0, 0}));
  // The side point (5, 3) is world (5, 0, 3), so the offset of 2 goes along world Z to (0, 0, 2).
  session.Run({"INFINITELINE", "O", "2", "5,0", "5,3", ""});
  const auto lines = linesIn(session);
  ASSERT_EQ(1u, lines.size());
  expectLine(lines[0], {0, 0, 2}, {1, 0, 0});
}

TEST(VyCommandXlineTest, SourceGeometryOfPickedEntities)
{
  struct Case
  {
    const char* name;
    std::function<OdDbEntityPtr()> make;
    OdGePoint3d pick;
    // The return value expected from getPoints; base and direction are compared only when it is
    // true.
    bool usable;
    OdGePoint3d base;
    OdGeVector3d direction; // also the reference direction where given
    // Set where getReferenceDirection is tried as well. For an arc segment it is true while usable
    // is false, and the reference must then be a zero vector.
    bool referenceKind;
  };
  const auto xline = [] {
    OdDbXlinePtr x = OdDbXline::createObject();
    x->setBasePoint({1, 2, 0});
    x->setUnitDir({0, 1, 0});
    return OdDbEntityPtr(x);
  };
  const auto ray = [] {
    OdDbRayPtr r = OdDbRay::createObject();
    r->setBasePoint({3, 3, 0});
    r->setUnitDir({-1, 0, 0});
    return OdDbEntityPtr(r);
  };
  const auto line = [] { return OdDbEntityPtr(makeLine({2, 0, 0}, {2, 6, 0})); };
  const auto lw = [] { return OdDbEntityPtr(makeLightweight()); };
  const auto p2 = [] { return OdDbEntityPtr(make2d()); };
  const auto p3 = [] { return OdDbEntityPtr(make3d()); };
  // The expected directions carry a length: lines, rays and infinite lines give a unit vector,
  // while polylines give the full segment, such as (10, 0, 0). A 3D polyline picked on a vertex is
  // refused, as two segments meet there.
  const Case cases[] = {
      {"line", line, {2, 5, 0}, true, {2, 0, 0}, {0, 1, 0}, true},
      {"ray", ray, {0, 3, 0}, true, {3, 3, 0}, {-1, 0, 0}, true},
      {"infinite line", xline, {1, -9, 0}, true, {1, 2, 0}, {0, 1, 0}, true},
      {"lightweight first segment", lw, {4, 0, 0}, true, {0, 0, 0}, {10, 0, 0}, true},
      {"lightweight last segment", lw, {3, 10, 0}, true, {10, 10, 0}, {-10, 0, 0}, true},
      {"lightweight arc segment", lw, {15, 5, 0}, false, {}, {}, true},
      {"2D polyline segment", p2, {3, 10, 0}, true, {10, 10, 0}, {-10, 0, 0}, true},
      {"2D polyline arc segment", p2, {15, 5, 0}, false, {}, {}, true},
      {"3D polyline between vertices", p3, {4, 2, 1}, true, {4, 0, 0}, {0, 4, 2}, false},
      {"3D polyline closing segment", p3, {0, 2, 1}, true, {0, 4, 2}, {0, -4, -2}, false},
      {"3D polyline on a vertex", p3, {4, 0, 0}, false, {}, {}, false},
  };
  VyTestSession session;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const OdDbEntityPtr entity = c.make();
    addEntity(session.Document(), entity);
    // Counted anew on each pass because the entities pile up in one session. The count must be the
    // same at the end, so reading the geometry may leave no helper entities in model space.
    const std::size_t before = entitiesIn<OdDbEntity>(session.Document()).size();
    // Neither start value matches an expected result, so a call that returns true without filling
    // both outputs fails.
    OdGePoint3d base(-99, -99, -99);
    OdGeVector3d direction(7, 7, 7);
    ASSERT_EQ(c.usable, CVyCommandXline::getPoints(entity, c.pick, base, direction));
    if (c.usable)
    {
      EXPECT_TRUE(samePoint(c.base, base));
      // Unlike sameDirection, this comparison includes the length of the vector.
      EXPECT_TRUE(direction.isEqualTo(c.direction, OdGeTol(1e-9)))
          << direction.x << ", " << direction.y << ", " << direction.z;
    }
    if (c.referenceKind)
    {
      const OdGeVector3d reference = CVyCommandXline::getReferenceDirection(OdDbCurve::cast(entity.get()), c.pick);
      if (c.usable)
        EXPECT_TRUE(sameDirection(c.direction, reference));
      else
        EXPECT_TRUE(reference.isZeroLength()) << "an arc segment gives no reference direction";
    }
    EXPECT_EQ(before, entitiesIn<OdDbEntity>(session.Document()).size());
  }
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(1);
  OdGePoint3d base;
  OdGeVector3d direction;
  EXPECT_FALSE(CVyCommandXline::getPoints(circle, {1, 0, 0}, base, direction));
  // A null entity must be refused like an unsuitable one, without a crash.
  EXPECT_FALSE(CVyCommandXline::getPoints(OdDbEntityPtr(), {1, 0, 0}, base, direction));
}

// Records the cursor points a tracker hands on.
class RecordingTracker : public CVyEdInputTracker
{
public:
  void setValue(const OdGePoint3d& point) override { points.push_back(point); }
  bool subWorldDraw(OdGiWorldDraw*) const override { return true; }
  // Kept in call order, so that they can be compared index by index with the cursor moves.
  std::vector<OdGePoint3d> points;
};

TEST(VyCommandXlineTest, PreviewsFollowTheCursor)
{
  struct Case
  {
    const char* name;
    std::function<CVyEdInputTracker*(CVyEdInputTracker*)> make;
    std::vector<OdGePoint3d> cursor;
    OdGePoint3d base;
    OdGeVector3d direction;
  };
  const OdDbDatabasePtr none;
  // Each of these three helpers fixes the geometry of a case and returns a factory, because the
  // tracker can only be built once the loop has the recorder to chain it to. The inner lambdas
  // capture by copy, as they outlive the helper's parameters.
  const auto direction = [&](OdGePoint3d p) {
    return [=](CVyEdInputTracker* chained) { return new CVyXlineDirectionTracker(chained, p, none); };
  };
  const auto start = [&](OdGeVector3d d) {
    return [=](CVyEdInputTracker* chained) { return new CVyXlineStartTracker(chained, d, none); };
  };
  const auto bisect = [&](OdGePoint3d v, OdGePoint3d f) {
    return [=](CVyEdInputTracker* chained) { return new CVyXlineBisectTracker(chained, v, f, none); };
  };
  const double h = std::sqrt(0.5);
  // Degenerate cursor positions have set outcomes. On the base point, or opposite the first point,
  // the line keeps its last direction. With the cursor on the vertex the bisector takes the
  // direction of the first point, and with the first point on the vertex it takes that of the
  // cursor.
  const Case cases[] = {
      {"direction towards the cursor", direction({1, 1, 0}), {{1, 3, 0}}, {1, 1, 0}, {0, 1, 0}},
      {"direction kept on the base point", direction({1, 1, 0}), {{1, 3, 0}, {1, 1, 0}}, {1, 1, 0}, {0, 1, 0}},
      {"direction out of the plane", direction({1, 1, 0}), {{1, 1, 5}}, {1, 1, 0}, {0, 0, 1}},
      {"start through the cursor", start({1, 0, 0}), {{5, 2, 0}}, {5, 2, 0}, {1, 0, 0}},
      {"bisect", bisect({0, 0, 0}, {2, 0, 0}), {{0, 3, 0}}, {0, 0, 0}, {h, h, 0}},
      {"bisect kept opposite the first point", bisect({0, 0, 0}, {2, 0, 0}), {{0, 3, 0}, {-4, 0, 0}}, {0, 0, 0},
       {h, h, 0}},
      {"bisect with the cursor on the vertex", bisect({0, 0, 0}, {2, 0, 0}), {{0, 0, 0}}, {0, 0, 0}, {1, 0, 0}},
      {"bisect with the first point on the vertex", bisect({1, 1, 0}, {1, 1, 0}), {{1, 4, 0}}, {1, 1, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Declared before the tracker and so destroyed after it, which keeps the chained pointer valid
    // for the tracker's whole life.
    RecordingTracker chained;
    std::unique_ptr<CVyEdInputTracker> tracker(c.make(&chained));
    for (const OdGePoint3d& p : c.cursor)
      tracker->setValue(p);
    const OdDbXline* line = nullptr;
    if (auto* t = dynamic_cast<CVyXlineDirectionTracker*>(tracker.get()))
      line = t->Line();
    else if (auto* t = dynamic_cast<CVyXlineStartTracker*>(tracker.get()))
      line = t->Line();
    else if (auto* t = dynamic_cast<CVyXlineBisectTracker*>(tracker.get()))
      line = t->Line();
    ASSERT_NE(nullptr, line);
    EXPECT_TRUE(samePoint(c.base, line->basePoint()));
    EXPECT_TRUE(sameDirection(c.direction, line->unitDir()));
    // Positions that leave the preview unchanged must be handed on too, so the counts have to
    // match.
    ASSERT_EQ(c.cursor.size(), chained.points.size());
    for (std::size_t i = 0; i < c.cursor.size(); ++i)
      EXPECT_TRUE(samePoint(c.cursor[i], chained.points[i]));
  }
}
} // namespace

TEST(VyCommandXlineTest, AMultilineGivesTheElementNearestThePick)
{
  VyTestSession session;
  OdDbDatabase* db = session.Document()->GetDatabase();
  // Justification 1 centres the elements on the drawn path. Both variables are set before the
  // multiline takes its defaults from the database.
  db->setCMLJUST(1);
  db->setCMLSCALE(2.0); // the standard elements at 1 and -1
  OdDbMlinePtr m = OdDbMline::createObject();
  m->setDatabaseDefaults(db);
  m->appendSeg({0, 0, 0});
  m->appendSeg({10, 0, 0});
  m->appendSeg({10, 10, 0});
  addEntity(session.Document(), m);
  const struct
  {
    OdGePoint3d pick, base;
    OdGeVector3d direction;
  } cases[] = {
      {{5, 1.2, 0}, {0, 1, 0}, {1, 0, 0}},    // upper element, first segment
      {{5, -0.7, 0}, {0, -1, 0}, {1, 0, 0}},  // lower element
      {{11.2, 5, 0}, {11, -1, 0}, {0, 1, 0}}, // outer element of the second segment
  };
  for (const auto& c : cases)
  {
    OdGePoint3d base;
    OdGeVector3d direction;
    ASSERT_TRUE(CVyCommandXline::getPoints(m, c.pick, base, direction));
    EXPECT_TRUE(samePoint(c.base, base)) << base.x << ", " << base.y;
    EXPECT_TRUE(direction.isEqualTo(c.direction, OdGeTol(1e-9))) << direction.x << ", " << direction.y;
  }
  OdDbMlinePtr empty = OdDbMline::createObject();
  OdGePoint3d base;
  OdGeVector3d direction;
  EXPECT_FALSE(CVyCommandXline::getPoints(empty, {0, 0, 0}, base, direction)) << "nothing to explode";

  // Through the command: the offset line is parallel to the picked element.
  session.Run({"INFINITELINE", "O", "3", "5,1", "5,9", ""});
  const auto lines = linesIn(session);
  ASSERT_EQ(1u, lines.size());
  // The distance of 3 is measured from the picked element at y = 1, giving y = 4; measured from
  // the path itself it would give 3.
  expectLine(lines[0], {0, 4, 0}, {1, 0, 0});
}
