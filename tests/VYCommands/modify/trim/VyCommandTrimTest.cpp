/*
 * Drives the TRIM command and checks which stretch of a picked entity disappears, what the rest
 * turns into and which message comes when nothing can be cut. The table test goes through the
 * kinds of entity, from lines to dimensions; each case draws edges and one target, and the loop
 * trims it and also compares the handle before and after. The last test looks at the draw order of
 * a piece split off. TrimSession wraps a session and supplies the answers around the picks.
 */
#include "CVyDatabase.h"
#include "CVyUserIO.h"
#include "VyTestSession.h"
#include "VyTrimTestUtils.h"
#include "OdDbBlockTable.h"
#include "OdDbMline.h"
#include "OdDbSortentsTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace VyTrimTest;

namespace
{
// Shared by the cases where no edge crosses the target, so they expect the same wording.
const QString kNoCut = "Entity does not intersect an edge.";

struct TrimSession
{
  VyTestSession session;
  CVyDocument* doc() { return session.Document(); }
  // TRIM with every entity as an edge.
  QString Trim(const QStringList& picks)
  {
    // The empty answer after TRIM takes everything as an edge, the target included; the one after
    // the picks ends the command.
    QStringList lines{"TRIM", ""};
    lines << picks << "";
    return session.Run(lines);
  }
};

// True if p is within 1e-9 of the curve. Something that is not a curve also gives false, so the
// cases that expect a point to be gone also check one that must remain.
bool onCurve(OdDbObjectId id, const OdGePoint3d& p)
{
  OdDbCurvePtr curve = OdDbCurve::cast(id.openObject().get());
  OdGePoint3d closest;
  return curve && curve->getClosestPointTo(p, closest) == eOk && closest.distanceTo(p) < 1e-9;
}

// Every entity of the drawing: an id of a curve that passes through all the points given
// and none of the points refused.
::testing::AssertionResult curveThrough(CVyDocument* doc, const std::vector<OdGePoint3d>& on,
                                        const std::vector<OdGePoint3d>& off)
{
  for (const OdDbEntityPtr& e : entitiesIn(doc))
  {
    bool all = true;
    for (const OdGePoint3d& p : on)
      all = all && onCurve(e->objectId(), p);
    for (const OdGePoint3d& p : off)
      all = all && !onCurve(e->objectId(), p);
    if (all)
      return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no such curve";
}
} // namespace

TEST(VyCommandTrimTest, TheStretchBetweenTheNearestEdgesGoes)
{
  // The id from `draw` must still open after the trim: `check` and the handle comparison in the
  // loop both use it.
  struct Case
  {
    const char* name;
    std::function<OdDbObjectId(CVyDocument*)> draw; // the entity to trim; edges besides it
    QStringList picks;
    std::function<void(CVyDocument*, OdDbObjectId, const QString&)> check;
  };
  const Case cases[] = {
    {"a line between two edges",
     [](CVyDocument* d) {
       // Edges at 3 and 7 with the pick at 5 leave 0 to 3 and 7 to 10. The first piece stays under
       // the old id, the second becomes a new entity.
       addLine(d, {3, -1, 0}, {3, 1, 0});
       addLine(d, {7, -1, 0}, {7, 1, 0});
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {"5,0"},
     [](CVyDocument* d, OdDbObjectId id, const QString&) {
       EXPECT_TRUE(lineIs(id, {0, 0, 0}, {3, 0, 0}));
       const std::vector<OdDbEntityPtr> all = entitiesIn(d);
       // Two edges and two pieces.
       ASSERT_EQ(4u, all.size());
       // The new piece is drawn last, above the one that kept the place.
       EXPECT_TRUE(lineIs(all.back()->objectId(), {7, 0, 0}, {10, 0, 0}));
       // The new piece has to take over the layer and colour of the line it was cut from.
       EXPECT_EQ(lineOf(id)->layerId(), all.back()->layerId());
       EXPECT_EQ(lineOf(id)->color().color(), all.back()->color().color());
     }},
    {"a line cut once, on one side",
     [](CVyDocument* d) {
       addLine(d, {3, -1, 0}, {3, 1, 0});
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {"1,0"},
     [](CVyDocument* d, OdDbObjectId id, const QString&) {
       EXPECT_TRUE(lineIs(id, {3, 0, 0}, {10, 0, 0}));
       // Only one side is left, so the line is shortened in place and the count stays at the edge
       // plus the line.
       EXPECT_EQ(2u, entitiesIn(d).size());
     }},
    {"an edge touching the end cuts nothing",
     [](CVyDocument* d) {
       // The edge starts exactly at the line's end, 10,0. A cut there would remove the whole line,
       // so it must not count.
       addLine(d, {10, 0, 0}, {10, 5, 0});
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {"5,0", "U"},
     [](CVyDocument*, OdDbObjectId id, const QString& t) {
       EXPECT_TRUE(lineIs(id, {0, 0, 0}, {10, 0, 0}));
       EXPECT_EQ(1, count(t, kNoCut)) << qPrintable(t);
       // The pick opened no step of its own.
       EXPECT_EQ(1, count(t, "Command has been completely undone.")) << qPrintable(t);
     }},
    {"a circle cut once",
     [](CVyDocument* d) {
       // The line starts at the centre, inside the circle, and so crosses it only at 5,0. One cut
       // cannot bound a stretch of a closed curve.
       addLine(d, {0, 0, 0}, {10, 0, 0});
       return addCircle(d, {0, 0, 0}, 5);
     },
     {"0,5"},
     [](CVyDocument*, OdDbObjectId id, const QString& t) {
       EXPECT_EQ(1, count(t, "Circle must intersect twice.")) << qPrintable(t);
       EXPECT_EQ(OdDbCircle::desc(), id.openObject()->isA());
     }},
    {"a multiline is refused with its own message",
     [](CVyDocument* d) {
       addLine(d, {5, -5, 0}, {5, 5, 0});
       OdDbMlinePtr m = OdDbMline::createObject();
       m->setDatabaseDefaults(d->GetDatabase());
       m->appendSeg({0, 0, 0});
       m->appendSeg({10, 0, 0});
       return addEntity(d, m.get());
     },
     {"2,0"},
     [](CVyDocument*, OdDbObjectId id, const QString& t) {
       EXPECT_EQ(1, count(t, "RichLine entities are not supported by TRIM.")) << qPrintable(t);
       EXPECT_EQ(0, count(t, "Cannot TRIM this entity.")) << qPrintable(t);
       // The refused multiline still has both of its vertices.
       EXPECT_EQ(2, OdDbMline::cast(id.openObject().get())->numVertices());
     }},
    {"a circle cut twice",
     [](CVyDocument* d) {
       // The crossings are at -5,0 and 5,0, and the pick at 0,5 removes the upper half.
       addLine(d, {-10, 0, 0}, {10, 0, 0});
       return addCircle(d, {0, 0, 0}, 5);
     },
     {"0,5"},
     [](CVyDocument*, OdDbObjectId id, const QString&) {
       // The object behind the same id has changed class from circle to arc. The check is exact,
       // since isA() gives the object's own class.
       ASSERT_EQ(OdDbArc::desc(), id.openObject()->isA());
       EXPECT_TRUE(onCurve(id, {0, -5, 0}));
       EXPECT_FALSE(onCurve(id, {0, 5, 0}));
     }},
    {"a closed polyline cut once",
     [](CVyDocument* d) {
       // The edge starts inside the square and leaves it through the top at 5,10, its only
       // crossing.
       addLine(d, {5, 5, 0}, {5, 20, 0});
       return addPolyline(d, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
     },
     {"2,10"},
     [](CVyDocument*, OdDbObjectId id, const QString& t) {
       EXPECT_EQ(1, count(t, "Curve must intersect cutting edges at least twice.")) << qPrintable(t);
       EXPECT_TRUE(OdDbPolyline::cast(id.openObject().get())->isClosed());
     }},
    {"an ellipse cut once",
     [](CVyDocument* d) {
       // From the centre outwards the edge meets the ellipse once, at 10,0.
       addLine(d, {0, 0, 0}, {20, 0, 0});
       return addEllipse(d, {0, 0, 0}, {10, 0, 0}, 0.5);
     },
     {"0,5"},
     [](CVyDocument*, OdDbObjectId, const QString& t) {
       EXPECT_EQ(1, count(t, "Curve must intersect cutting edges at least twice.")) << qPrintable(t);
     }},
    {"an ellipse cut across its start",
     [](CVyDocument* d) {
       // At x = 5 the crossings are at y = +-4.33. The stretch picked holds 10,0, where the
       // ellipse starts and ends, so what is removed runs across that seam.
       addLine(d, {5, -10, 0}, {5, 10, 0});
       return addEllipse(d, {0, 0, 0}, {10, 0, 0}, 0.5);
     },
     {"10,0"},
     [](CVyDocument*, OdDbObjectId id, const QString&) {
       EXPECT_TRUE(onCurve(id, {-10, 0, 0}));
       EXPECT_FALSE(onCurve(id, {10, 0, 0}));
       EXPECT_FALSE(OdDbCurve::cast(id.openObject().get())->isClosed());
     }},
    {"a circle cut across its start",
     [](CVyDocument* d) {
       // The cuts are at 3,4 and 3,-4, on both sides of the circle's start at 5,0. 3,4 is still on
       // the result because it is now an end of the arc.
       addLine(d, {3, -10, 0}, {3, 10, 0});
       return addCircle(d, {0, 0, 0}, 5);
     },
     {"5,0"},
     [](CVyDocument*, OdDbObjectId id, const QString&) {
       EXPECT_TRUE(onCurve(id, {-5, 0, 0}));
       EXPECT_FALSE(onCurve(id, {5, 0, 0}));
       EXPECT_TRUE(onCurve(id, {3, 4, 0}));
     }},
    {"a polyline through one crossing twice is cut at both passes",
     [](CVyDocument* d) {
       // The polyline goes through 5,0 twice, first along y = 0 and later down x = 5, and the edge
       // passes through that point. The pick at 2,0 removes 0 to 5. The pick at 7,0 removes the
       // loop from the first pass to the second, which leaves 5,0 to 5,-5.
       addLine(d, {4, -1, 0}, {6, 1, 0});
       return addPolyline(d, {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, -5}}, false);
     },
     {"2,0", "7,0"},
     [](CVyDocument*, OdDbObjectId id, const QString&) {
       OdSmartPtr<OdDbPolyline> p = OdDbPolyline::cast(id.openObject().get());
       ASSERT_TRUE(p);
       ASSERT_EQ(2u, p->numVerts());
       OdGePoint3d first, second;
       p->getPointAt(0, first);
       p->getPointAt(1, second);
       EXPECT_TRUE(samePoint({5, 0, 0}, first));
       EXPECT_TRUE(samePoint({5, -5, 0}, second));
     }},
    {"a ray keeps the stretch from its base",
     [](CVyDocument* d) {
       // With its endless side gone the ray has two ends, so the result is a line from 0 to 5.
       addLine(d, {5, -1, 0}, {5, 1, 0});
       return addRay(d, {0, 0, 0}, {1, 0, 0}, false);
     },
     {"8,0"},
     [](CVyDocument*, OdDbObjectId id, const QString&) { EXPECT_TRUE(lineIs(id, {0, 0, 0}, {5, 0, 0})); }},
    {"a ray without a crossing",
     [](CVyDocument* d) {
       // The edge stands behind the base, where the ray does not run.
       addLine(d, {-5, -1, 0}, {-5, 1, 0});
       return addRay(d, {0, 0, 0}, {1, 0, 0}, false);
     },
     {"8,0"},
     [](CVyDocument*, OdDbObjectId id, const QString& t) {
       EXPECT_EQ(1, count(t, kNoCut)) << qPrintable(t);
       EXPECT_EQ(OdDbRay::desc(), id.openObject()->isA());
     }},
    {"a construction line loses the side picked",
     [](CVyDocument* d) {
       // Endless both ways, it is cut at 5 and loses the +x side, so a ray remains that starts at
       // 5,0 and points to -x.
       addLine(d, {5, -1, 0}, {5, 1, 0});
       return addRay(d, {0, 0, 0}, {1, 0, 0}, true);
     },
     {"8,0"},
     [](CVyDocument*, OdDbObjectId id, const QString&) {
       OdSmartPtr<OdDbRay> ray = OdDbRay::cast(id.openObject().get());
       ASSERT_TRUE(ray);
       EXPECT_EQ(OdDbRay::desc(), ray->isA());
       EXPECT_TRUE(samePoint({5, 0, 0}, ray->basePoint()));
       // Adding the direction to the origin makes it a point that samePoint can compare.
       EXPECT_TRUE(samePoint({-1, 0, 0}, OdGePoint3d::kOrigin + ray->unitDir()));
     }},
    {"a dimension is shortened to the edge",
     [](CVyDocument* d) {
       // The edge crosses the dimension line, y = 2, at x = 4. The pick at 1,2 is to the left of
       // it, so the first point moves from 0 to 4 and the second stays.
       addLine(d, {4, -1, 0}, {4, 5, 0});
       return addDimension(d, {0, 0, 0}, {10, 0, 0}, 2);
     },
     {"1,2"},
     [](CVyDocument*, OdDbObjectId id, const QString& t) {
       OdSmartPtr<OdDbRotatedDimension> dim = OdDbRotatedDimension::cast(id.openObject().get());
       EXPECT_TRUE(samePoint({4, 0, 0}, dim->xLine1Point())) << qPrintable(t);
       EXPECT_TRUE(samePoint({10, 0, 0}, dim->xLine2Point()));
     }},
    {"a dimension picked between two edges",
     [](CVyDocument* d) {
       // Taking out 4 to 6 would leave two dimensions, so the pick is refused and both points
       // stay.
       addLine(d, {4, -1, 0}, {4, 5, 0});
       addLine(d, {6, -1, 0}, {6, 5, 0});
       return addDimension(d, {0, 0, 0}, {10, 0, 0}, 2);
     },
     {"5,2"},
     [](CVyDocument*, OdDbObjectId id, const QString& t) {
       EXPECT_EQ(1, count(t, "Dimensions may not be split.")) << qPrintable(t);
       OdSmartPtr<OdDbRotatedDimension> dim = OdDbRotatedDimension::cast(id.openObject().get());
       EXPECT_TRUE(samePoint({0, 0, 0}, dim->xLine1Point()));
       EXPECT_TRUE(samePoint({10, 0, 0}, dim->xLine2Point()));
     }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    TrimSession s;
    const OdDbObjectId id = c.draw(s.doc());
    // Read before the trim, because the object may be replaced by one of another class, as a
    // circle is by an arc.
    const OdDbHandle handle = id.openObject()->getDbHandle();
    const QString t = s.Trim(c.picks);
    c.check(s.doc(), id, t);
    EXPECT_EQ(handle, id.openObject()->getDbHandle());
  }
}

TEST(VyCommandTrimTest, TheNewPieceIsDrawnRightAboveTheLineItCameFrom)
{
  TrimSession s;
  // The line is drawn first here and lies below both edges. A piece that was simply appended would
  // end up above them, which the first case of the table could not show, as its line is drawn
  // last.
  const OdDbObjectId line = addLine(s.doc(), {0, 0, 0}, {10, 0, 0});
  const OdDbObjectId left = addLine(s.doc(), {3, -1, 0}, {3, 1, 0});
  const OdDbObjectId right = addLine(s.doc(), {7, -1, 0}, {7, 1, 0});
  s.Trim({"5,0"});
  OdDbBlockTableRecordPtr space = s.doc()->GetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  // False means no table is created if there is none, so a table found here was there already
  // after the trim.
  OdDbSortentsTablePtr table = space->getSortentsTable(false);
  ASSERT_FALSE(table.isNull());
  const std::vector<OdDbObjectId> order = table->getFullDrawOrder();
  ASSERT_EQ(4u, order.size());
  // From bottom to top: the shortened line, its new piece, then the two edges in their old order.
  EXPECT_EQ(order[0], line);
  EXPECT_TRUE(lineIs(order[1], {7, 0, 0}, {10, 0, 0}));
  EXPECT_EQ(order[2], left);
  EXPECT_EQ(order[3], right);
}
