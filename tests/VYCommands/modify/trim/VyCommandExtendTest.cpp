/*
 * Drives the EXTEND command through typed input and picks in a test session, then reads the
 * geometry and the transcript to see what moved. The large table covers the kinds of curve, the
 * choice of end, the search for a boundary and the refusals; each case draws its entities, feeds
 * its input and checks the entity whose id it returned. The later tests cover Shift picks, undo,
 * fences, EDGEMODE and view projection. An empty answer right after the command name takes all
 * entities as boundaries, and the last empty answer ends the command.
 */
#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "VyTestSession.h"
#include "OdDbLayerTable.h"
#include "OdDbMline.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbSpline.h"
#include "VyTrimTestUtils.h"

#include <gtest/gtest.h>

#include <functional>

using namespace VyTrimTest;

namespace
{
// Puts the entities on a new layer named Locked. The layer has to be in the table before its id
// can be given to them.
void lockLayerOf(CVyDocument* d, const std::vector<OdDbObjectId>& ids)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"Locked");
  OdDbLayerTablePtr table = d->GetDatabase()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = table->add(layer.get());
  for (const OdDbObjectId& e : ids)
    OdDbEntityPtr(e.safeOpenObject(OdDb::kForWrite))->setLayer(id);
  // The lock comes last, so the entities are opened for write and moved while the layer is still
  // unlocked.
  layer->setIsLocked(true);
}

// True if p lies on the curve within 1e-9. The closest point stays within the curve's ends, so a
// point beyond an end gives false, which is what shows that an extension really got there. An
// object that is not a curve also gives false.
bool onCurve(OdDbObjectId id, const OdGePoint3d& p)
{
  OdDbCurvePtr curve = OdDbCurve::cast(id.openObject().get());
  OdGePoint3d closest;
  return curve && curve->getClosestPointTo(p, closest) == eOk && closest.distanceTo(p) < 1e-9;
}
} // namespace

TEST(VyCommandExtendTest, ThePickedEndReachesTheNearestBoundary)
{
  // `draw` returns the entity under test, and `check` gets that id together with the transcript of
  // the run.
  struct Case
  {
    const char* name;
    std::function<OdDbObjectId(CVyDocument*)> draw;
    QStringList input; // after EXTEND
    std::function<void(OdDbObjectId, const QString&)> check;
  };
  // Upright walls at x = -5, 15 and 20. For a line from 0 to 10 the wall at 20 lies behind the one
  // at 15, so an end that lands on 20 has skipped the nearest boundary.
  auto walls = [](CVyDocument* d) {
    addLine(d, {-5, -5, 0}, {-5, 5, 0});
    addLine(d, {15, -5, 0}, {15, 5, 0});
    addLine(d, {20, -5, 0}, {20, 5, 0});
  };
  const Case cases[] = {
    {"a line picked near its end",
     [&](CVyDocument* d) {
       walls(d);
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {"", "8,0", ""},
     [](OdDbObjectId id, const QString& t) { EXPECT_TRUE(lineIs(id, {0, 0, 0}, {15, 0, 0})) << qPrintable(t); }},
    {"a line picked near its start",
     [&](CVyDocument* d) {
       walls(d);
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {"", "2,0", ""},
     [](OdDbObjectId id, const QString&) { EXPECT_TRUE(lineIs(id, {-5, 0, 0}, {10, 0, 0})); }},
    {"a line picked at its middle extends its end",
     [&](CVyDocument* d) {
       walls(d);
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {"", "5,0", ""},
     [](OdDbObjectId id, const QString&) { EXPECT_TRUE(lineIs(id, {0, 0, 0}, {15, 0, 0})); }},
    {"chosen boundaries, both ends in one fence",
     [&](CVyDocument* d) {
       // The picks at -5,1 and 20,1 choose only the outer walls, so the end passes the wall at 15
       // and stops at 20. The fence crosses the line at x = 1, nearer its start, and at x = 9,
       // nearer its end, so both ends move. Its run along y = 1 also meets the line at x = 5,
       // which the check leaves aside.
       walls(d);
       addLine(d, {5, -5, 0}, {5, 5, 0});
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {"-5,1", "20,1", "", "F", "1,-1", "1,1", "9,1", "9,-1", "", ""},
     [](OdDbObjectId id, const QString& t) { EXPECT_TRUE(lineIs(id, {-5, 0, 0}, {20, 0, 0})) << qPrintable(t); }},
    {"a ray backwards from its base",
     [&](CVyDocument* d) {
       // The ray already runs on without end towards +x, so its base is what moves, from 0 back to
       // the wall at -5.
       walls(d);
       return addRay(d, {0, 0, 0}, {1, 0, 0}, false);
     },
     {"", "3,0", ""},
     [](OdDbObjectId id, const QString& t) {
       EXPECT_TRUE(samePoint({-5, 0, 0}, OdDbRay::cast(id.openObject().get())->basePoint())) << qPrintable(t);
     }},
    // Arcs get one window in the all-entities mode; the boundary is chosen.
    {"an arc along its circle",
     [](CVyDocument* d) {
       // The arc spans 45 to 90 degrees and is picked at its end, 0,5. Going on counterclockwise
       // it meets the x axis at -5,0, which is 180 degrees, hence the end angle of pi.
       addLine(d, {-10, 0, 0}, {10, 0, 0});
       OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
       arc->setRadius(5);
       arc->setStartAngle(M_PI / 4);
       arc->setEndAngle(M_PI / 2);
       return addEntity(d, arc.get());
     },
     {"-9,0", "", "0,5", ""},
     [](OdDbObjectId id, const QString& t) {
       EXPECT_TRUE(onCurve(id, {-5, 0, 0})) << qPrintable(t);
       EXPECT_NEAR(M_PI, OdDbArc::cast(id.openObject().get())->endAngle(), 1e-9);
     }},
    {"an open polyline whose last segment is a line",
     [&](CVyDocument* d) {
       walls(d);
       // The pick at 9,0 is on the last segment, so the vertex at 10,0 is the one that goes to 15.
       return addPolyline(d, {{0, 5}, {0, 0}, {10, 0}}, false);
     },
     {"", "9,0", ""},
     [](OdDbObjectId id, const QString& t) { EXPECT_TRUE(onCurve(id, {15, 0, 0})) << qPrintable(t); }},
    {"nothing beyond either end",
     [](CVyDocument* d) {
       // The boundary crosses the line at x = 5, inside it. Such a crossing is no target: the
       // search starts beyond the picked end.
       addLine(d, {5, -5, 0}, {5, 5, 0});
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {"", "8,0", ""},
     [](OdDbObjectId id, const QString& t) {
       EXPECT_EQ(1, count(t, "Entity does not intersect an edge.")) << qPrintable(t);
       EXPECT_TRUE(lineIs(id, {0, 0, 0}, {10, 0, 0}));
     }},
    {"a boundary only behind",
     [](CVyDocument* d) {
       // The pick at 8,0 asks for the end, while the wall stands behind the start. This has its
       // own message, unlike the case above where neither side has a boundary.
       addLine(d, {-5, -5, 0}, {-5, 5, 0});
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {"", "8,0", ""},
     [](OdDbObjectId, const QString& t) { EXPECT_EQ(1, count(t, "No edge in that direction.")) << qPrintable(t); }},
    {"a boundary too far for any window",
     [](CVyDocument* d) {
       // The boundary runs along y = 100, parallel to the line, so no extension could meet it.
       addLine(d, {-5, 100, 0}, {5, 100, 0});
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {"", "8,0", ""},
     [](OdDbObjectId id, const QString& t) {
       EXPECT_EQ(1, count(t, "Entity does not intersect an edge.")) << qPrintable(t);
       EXPECT_TRUE(lineIs(id, {0, 0, 0}, {10, 0, 0}));
     }},
    {"a far boundary: the window doubles until it finds it",
     [](CVyDocument* d) {
       // The gap from 10 to 300 is 29 times the line's own length.
       addLine(d, {300, -5, 0}, {300, 5, 0});
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {"", "8,0", ""},
     [](OdDbObjectId id, const QString& t) { EXPECT_TRUE(lineIs(id, {0, 0, 0}, {300, 0, 0})) << qPrintable(t); }},
    {"a zero-length line ends the search",
     [&](CVyDocument* d) {
       // Start and end coincide, so there is no direction to extend in although walls stand on
       // both sides. The command has to come back to its prompt with the line unchanged.
       walls(d);
       return addLine(d, {5, 0, 0}, {5, 0, 0});
     },
     {"", "5,0", ""},
     [](OdDbObjectId id, const QString& t) {
       EXPECT_TRUE(lineIs(id, {5, 0, 0}, {5, 0, 0}));
       EXPECT_TRUE(t.contains("Command: ")) << qPrintable(t);
     }},
    {"an elliptical arc along its ellipse",
     [](CVyDocument* d) {
       addLine(d, {-10, 0, 0}, {10, 0, 0});
       OdSmartPtr<OdDbEllipse> ellipse = OdDbEllipse::createObject();
       // Half axes 6 and 3, from 45 to 90 degrees, so the end is at 0,3. Followed further, the
       // ellipse meets the x axis at -6,0.
       ellipse->set({0, 0, 0}, OdGeVector3d::kZAxis, {6, 0, 0}, 0.5, M_PI / 4, M_PI / 2);
       return addEntity(d, ellipse.get());
     },
     {"-9,0", "", "0,3", ""},
     [](OdDbObjectId id, const QString& t) { EXPECT_TRUE(onCurve(id, {-6, 0, 0})) << qPrintable(t); }},
    {"an open polyline whose last segment is an arc",
     [](CVyDocument* d) {
       // The boundary covers x = 0 from y = -10 to -1. It therefore misses the arc's beginning at
       // 0,5 and is met at 0,-5, after another quarter turn clockwise from 5,0. The pick is the
       // middle of the arc, 5 * cos 45 = 3.5355339 on both axes.
       addLine(d, {0, -10, 0}, {0, -1, 0});
       OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
       polyline->addVertexAt(0, {5, 10});
       // A quarter circle about the origin, clockwise from (0,5) to (5,0).
       polyline->addVertexAt(1, {0, 5}, -std::tan(M_PI / 8));
       polyline->addVertexAt(2, {5, 0});
       return addEntity(d, polyline.get());
     },
     {"0,-5", "", "3.5355339,3.5355339", ""},
     [](OdDbObjectId id, const QString& t) {
       OdGePoint3d end;
       OdDbCurve::cast(id.openObject().get())->getEndPoint(end);
       EXPECT_TRUE(samePoint({0, -5, 0}, end, 1e-7)) << qPrintable(t);
     }},
    {"a locked entity is a boundary but cannot be extended",
     [](CVyDocument* d) {
       const OdDbObjectId wall = addLine(d, {15, -5, 0}, {15, 5, 0});
       const OdDbObjectId locked = addLine(d, {0, 3, 0}, {10, 3, 0});
       // Both the wall and the second line get locked. The first pick must still stop at the
       // locked wall, the second, on the locked line at y = 3, must be refused.
       lockLayerOf(d, {wall, locked});
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {"", "8,0", "8,3", ""},
     [](OdDbObjectId id, const QString& t) {
       EXPECT_TRUE(lineIs(id, {0, 0, 0}, {15, 0, 0})) << qPrintable(t);
       EXPECT_EQ(1, count(t, "Cannot EXTEND this entity.")) << qPrintable(t);
     }},
    {"an ordinate dimension moves its leader end",
     [&](CVyDocument* d) {
       walls(d);
       OdSmartPtr<OdDbOrdinateDimension> dimension = OdDbOrdinateDimension::createObject();
       dimension->setDefiningPoint({0, 0, 0});
       dimension->setLeaderEndPoint({10, 0, 0});
       const OdDbObjectId id = addEntity(d, dimension.get());
       // Rebuilds the dimension's drawn geometry now that it is in the database, before the pick
       // at 9,0 looks for it.
       dimension->recomputeDimBlock(true);
       return id;
     },
     {"", "9,0", ""},
     [](OdDbObjectId id, const QString& t) {
       EXPECT_TRUE(samePoint({15, 0, 0}, OdDbOrdinateDimension::cast(id.openObject().get())->leaderEndPoint()))
         << qPrintable(t);
     }},
    {"a circle cannot be extended",
     [](CVyDocument* d) { return addCircle(d, {0, 0, 0}, 5); },
     {"", "0,5", ""},
     [](OdDbObjectId, const QString& t) { EXPECT_EQ(1, count(t, "Cannot EXTEND this entity.")) << qPrintable(t); }},
    {"a multiline has its own message",
     [](CVyDocument* d) {
       OdDbMlinePtr m = OdDbMline::createObject();
       m->setDatabaseDefaults(d->GetDatabase());
       m->appendSeg({0, 0, 0});
       m->appendSeg({10, 0, 0});
       return addEntity(d, m.get());
     },
     {"", "5,0", ""},
     [](OdDbObjectId, const QString& t) {
       // The special message replaces the general refusal, so the general one must not appear as
       // well.
       EXPECT_EQ(1, count(t, "RichLine entities are not supported by EXTEND.")) << qPrintable(t);
       EXPECT_EQ(0, count(t, "Cannot EXTEND this entity.")) << qPrintable(t);
     }},
    {"a rotated dimension moves its point",
     [&](CVyDocument* d) {
       walls(d);
       // The pick at 9,2 is on the dimension line, nearer the second point; that point moves from
       // 10 to 15 and stays at y = 0.
       return addDimension(d, {0, 0, 0}, {10, 0, 0}, 2);
     },
     {"", "9,2", ""},
     [](OdDbObjectId id, const QString& t) {
       EXPECT_TRUE(samePoint({15, 0, 0}, OdDbRotatedDimension::cast(id.openObject().get())->xLine2Point()))
         << qPrintable(t);
     }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A new session for each case keeps the boundaries of one drawing out of the next.
    VyTestSession session;
    // With 0 a boundary counts only as far as it is drawn; the cases rely on that for their
    // misses.
    GetVySystemServices()->GetApplicationServices()->SetInt(L"EDGEMODE", 0);
    const OdDbObjectId id = c.draw(session.Document());
    QStringList lines{"EXTEND"};
    lines << c.input;
    c.check(id, session.Run(lines));
  }
}

TEST(VyCommandExtendTest, ShiftSwitchesOnePickToTheOtherOperation)
{
  // The line runs from 0 to 10 with edges at 5 and 15. In TRIM, the Shift pick at 9 extends it to
  // 15 instead of cutting it at 5. In EXTEND, the Shift pick at 12 then removes the stretch from 5
  // to 15.
  VyTestSession session;
  CVyDocument* doc = session.Document();
  addLine(doc, {15, -5, 0}, {15, 5, 0});
  addLine(doc, {5, -5, 0}, {5, 5, 0});
  const OdDbObjectId line = addLine(doc, {0, 0, 0}, {10, 0, 0});
  session.CommandLine().Type(QStringList{"TRIM", ""});
  session.CommandLine().Pick({9, 0, 0}, false, true);
  session.CommandLine().Type(QStringList{""});
  // The input was queued by Type and Pick, because a plain string cannot carry Shift; the empty
  // Run delivers the transcript.
  const QString t = session.Run({});
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {15, 0, 0})) << qPrintable(t);
  session.CommandLine().Type(QStringList{"EXTEND", ""});
  session.CommandLine().Pick({12, 0, 0}, false, true);
  session.CommandLine().Pick({1, 0, 0});
  session.CommandLine().Type(QStringList{""});
  const QString u = session.Run({});
  // The Shift pick trimmed back to the edge at 5; the next pick extends again, and finds
  // nothing behind the start before the search passes the drawing.
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {5, 0, 0})) << qPrintable(u);
  EXPECT_EQ(1, count(u, "Entity does not intersect an edge.")) << qPrintable(u);
}

TEST(VyCommandExtendTest, OneUndoStepPerCallAndUndoInTheCommand)
{
  VyTestSession session;
  CVyDocument* doc = session.Document();
  addLine(doc, {-5, -5, 0}, {-5, 5, 0});
  addLine(doc, {15, -5, 0}, {15, 5, 0});
  const OdDbObjectId line = addLine(doc, {0, 0, 0}, {10, 0, 0});
  // The picks move the end to 15 and the start to -5. U takes back only the latter, so 0 to 15
  // remains.
  const QString t = session.Run({"EXTEND", "", "8,0", "2,0", "U", ""});
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {15, 0, 0})) << qPrintable(t);
  // One database undo has to cover the whole EXTEND call, which brings the end back to 10.
  session.Document()->GetDatabase()->undo();
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {10, 0, 0}));
}

TEST(VyCommandExtendTest, KindsThatCannotBeExtendedAreToldOncePerCall)
{
  struct Case
  {
    const char* name;
    std::function<OdDbObjectId(CVyDocument*)> draw;
    QStringList fence; // two points crossing the entity twice
  };
  const Case cases[] = {
    {"a construction line", [](CVyDocument* d) { return addRay(d, {0, 0, 0}, {1, 0, 0}, true); },
     {"1,-1", "1,1", "3,1", "3,-1"}},
    {"a closed polyline", [](CVyDocument* d) { return addPolyline(d, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true); },
     {"1,-1", "1,1", "3,1", "3,-1"}},
    {"a full ellipse", [](CVyDocument* d) { return addEllipse(d, {2, 0, 0}, {3, 0, 0}, 0.5); },
     {"1,-2", "1,2", "3,2", "3,-2"}},
    {"a spline",
     [](CVyDocument* d) {
       OdSmartPtr<OdDbSpline> spline = OdDbSpline::createObject();
       // The middle fit point lies 0.001 off the axis, so the curve is almost straight but still a
       // spline.
       spline->setFitData({{0, 0, 0}, {2, 0.001, 0}, {4, 0, 0}}, 3, 0.0, OdGeVector3d(), OdGeVector3d());
       return addEntity(d, spline.get());
     },
     {"1,-1", "1,1", "3,1", "3,-1"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    GetVySystemServices()->GetApplicationServices()->SetInt(L"EDGEMODE", 0);
    c.draw(session.Document());
    // A wall the entity could head for, so that the refusal comes from its kind and not from an
    // empty drawing.
    addLine(session.Document(), {10, -5, 0}, {10, 5, 0});
    QStringList lines{"EXTEND", "", "F"};
    // The first empty answer closes the fence, the second ends the command.
    lines << c.fence << "" << "";
    const QString t = session.Run(lines);
    // The fence meets the entity more than once, but the message may come only once.
    EXPECT_EQ(1, count(t, "Cannot EXTEND this entity.")) << qPrintable(t);
  }
}

TEST(VyCommandExtendTest, EdgeModeLetsAShortBoundaryStopTheCurve)
{
  for (int mode : {0, 1})
  {
    VyTestSession session;
    GetVySystemServices()->GetApplicationServices()->SetInt(L"EDGEMODE", mode);
    CVyDocument* doc = session.Document();
    // The edge spans y = 2 to 5 while the line runs along y = 0, so they meet only if the edge is
    // carried on downwards. With mode 1 that gives a stop at 15,0; with mode 0 the pick finds
    // nothing.
    addLine(doc, {15, 2, 0}, {15, 5, 0});
    const OdDbObjectId line = addLine(doc, {0, 0, 0}, {10, 0, 0});
    const QString t = session.Run({"EXTEND", "15,3", "", "8,0", ""});
    if (mode)
      EXPECT_TRUE(lineIs(line, {0, 0, 0}, {15, 0, 0})) << qPrintable(t);
    else
      EXPECT_EQ(1, count(t, "Entity does not intersect an edge.")) << qPrintable(t);
  }
}

TEST(VyCommandExtendTest, ProjectViewTellsObjectsAndEdgesSeenEdgeOn)
{
  VyTestSession session;
  GetVySystemServices()->GetApplicationServices()->SetInt(L"EDGEMODE", 0);
  CVyDocument* doc = session.Document();
  // An arc standing upright over the x axis, and an upright circle as an edge.
  OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
  // With the y axis as normal, angle 0 points to -x and 90 degrees to +z. The arc runs from -5,0,0
  // up to 0,0,5, and its middle, seen from above, is at -3.5355339,0, where it is picked below.
  arc->setNormal(OdGeVector3d::kYAxis);
  arc->setCenter({0, 0, 0});
  arc->setRadius(5);
  arc->setStartAngle(0);
  arc->setEndAngle(M_PI / 2);
  addEntity(doc, arc.get());
  // A normal along x stands the circle upright: from above it is a segment at x = 20 from y = -2
  // to 2, so 20,2 picks its end.
  addCircle(doc, {20, 0, 0}, 2, {1, 0, 0});
  const OdDbObjectId line = addLine(doc, {0, 3, 0}, {10, 3, 0});
  const QString t = session.Run({"EXTEND", "20,2", "", "P", "V", "-3.5355339,0", "8,3", ""});
  EXPECT_EQ(1, count(t, "Object is perpendicular to view plane.")) << qPrintable(t);
  EXPECT_EQ(1, count(t, "Edge is perpendicular to view plane.")) << qPrintable(t);
  // The edge-on circle gives no usable boundary, so the line has to keep its end at 10.
  EXPECT_TRUE(lineIs(line, {0, 3, 0}, {10, 3, 0}));
}
