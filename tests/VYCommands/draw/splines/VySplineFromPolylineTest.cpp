/*
 * Builds old-style 2D and 3D polylines, converts them with the entity option of SPLINE and
 * compares the new spline with the points the polyline was drawn through. The polylines come from
 * shared builders and are appended to a fresh session's model space before the command selects
 * everything. The DELOBJ setting decides whether the source is erased, and it is shared between
 * drawings, so the fixture sets it back after each test. Entities that are not spline fitted are
 * expected to be refused with messages.
 */
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "VySplineTestUtils.h"
#include "VyOutsideReader.h"
#include "VyTestSession.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A zigzag of five points. Its height of 2 matches the elevation given to the 2D polylines, so
// both kinds of polyline start from the same place.
const OdGePoint3dArray kFrame{{0, 0, 2}, {10, 10, 2}, {20, 0, 2}, {30, 10, 2}, {40, 0, 2}};

// The block table record is open for write only until this returns, so the command can open it
// afterwards. The caller's smart pointer still refers to the same entity, now in the drawing.
OdDbObjectId append(CVyDocument* document, OdDbEntity* entity)
{
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  entity->setDatabaseDefaults(document->GetDatabase(), true);
  return space->appendOdDbEntity(entity);
}

OdDb2dPolylinePtr polyline2d(OdDb2dPolyline::Poly2dType type, bool closed)
{
  OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
  p->setElevation(2);
  for (const OdGePoint3d& q : kFrame)
  {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(q);
    p->appendVertex(v);
  }
  // The vertices and the closed flag come before the type, because setPolyType fits the curve to
  // what the polyline holds at that moment.
  p->setClosed(closed);
  if (type != OdDb2dPolyline::k2dSimplePoly)
    EXPECT_EQ(eOk, p->setPolyType(type));
  return p;
}

OdDb3dPolylinePtr polyline3d(OdDb3dPolyline::Poly3dType type, bool closed)
{
  OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
  for (size_t i = 0; i < kFrame.size(); ++i)
  {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    // Each vertex is one higher than the one before, from 2 up to 6, so the heights have to
    // survive the conversion as well.
    v->setPosition(kFrame[i] + OdGeVector3d(0, 0, double(i)));
    p->appendVertex(v);
  }
  p->setClosed(closed);
  if (type != OdDb3dPolyline::k3dSimplePoly)
    EXPECT_EQ(eOk, p->setPolyType(type));
  return p;
}

// The points the polyline is drawn through: its fitted vertices.
OdGePoint3dArray drawnPoints(const OdDbCurve* curve)
{
  OdGePoint3dArray points;
  if (const OdDb3dPolyline* p3 = OdDb3dPolyline::cast(curve).get())
    return p3->curvePoints();
  // Anything that is not a 3D polyline must be a 2D one here, as the pointer is not checked. The
  // caller holds the curve, which keeps the raw pointer valid after the temporary from cast is
  // gone.
  const OdDb2dPolyline* p2 = OdDb2dPolyline::cast(curve).get();
  for (OdDbObjectIteratorPtr it = p2->vertexIterator(); !it->done(); it->step())
  {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(it->entity());
    // The iterator also gives the control frame's vertices, which the curve does not pass through,
    // so only fitted ones are taken. vertexPosition includes the elevation.
    if (v->vertexType() == OdDb2dVertex::k2dSplineFitVertex)
      points.push_back(p2->vertexPosition(*v));
  }
  return points;
}

// Erased entities are skipped by the iterator, so a converted polyline counts as 0 and one brought
// back by undo counts again.
template <class T>
int count(CVyDocument* document)
{
  int n = 0;
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    n += T::cast(it->entity()).get() ? 1 : 0;
  return n;
}

// The erase setting of the drawings' application services is shared: set for one test only.
class SplineFromPolylineTest : public SplineSettingsTest
{
protected:
  void TearDown() override
  {
    // The test's own session is gone by now, so a temporary database serves to reach the shared
    // services. Without this, a test that set it to false would keep later ones from erasing their
    // polylines.
    OdDbDatabasePtr(new OdDbDatabase())->appServices()->setDELOBJ(true);
    SplineSettingsTest::TearDown();
  }
};
} // namespace

// The spline is the polyline's own curve: it runs through every vertex fitting put on it,
// from the same start to the same end, closed where the polyline is.
TEST_F(SplineFromPolylineTest, SplineRunsThroughThePolylinesFittedVertices)
{
  // The polyline is made by a function, so it is created only after its case has opened a session.
  struct Case
  {
    const char* name;
    std::function<OdDbCurvePtr()> make;
    int degree;
    bool closed;
  } cases[] = {
    {"cubic 2D", [] { return OdDbCurvePtr(polyline2d(OdDb2dPolyline::k2dCubicSplinePoly, false)); }, 3, false},
    {"quadratic 2D", [] { return OdDbCurvePtr(polyline2d(OdDb2dPolyline::k2dQuadSplinePoly, false)); }, 2, false},
    {"closed cubic 2D", [] { return OdDbCurvePtr(polyline2d(OdDb2dPolyline::k2dCubicSplinePoly, true)); }, 3, true},
    {"cubic 3D", [] { return OdDbCurvePtr(polyline3d(OdDb3dPolyline::k3dCubicSplinePoly, false)); }, 3, false},
    {"closed quadratic 3D", [] { return OdDbCurvePtr(polyline3d(OdDb3dPolyline::k3dQuadSplinePoly, true)); }, 2,
     true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Lives for one pass of the loop and is closed before the next case opens its own.
    VyTestSession fresh;
    OdDbCurvePtr polyline = c.make();
    append(fresh.Document(), polyline.get());
    // Read before the conversion, which erases the polyline.
    const OdGePoint3dArray drawn = drawnPoints(polyline.get());
    // The frame has only five vertices, so more than ten points proves that fitting added some and
    // that the loop below has something to check.
    ASSERT_GT(drawn.size(), 10u);
    fresh.Run({"SPLINE", "O", "ALL", ""});
    const std::vector<OdDbSplinePtr> made = splinesIn(fresh.Document());
    ASSERT_EQ(1u, made.size()) << qPrintable(fresh.CommandLine().Transcript());
    EXPECT_TRUE(polyline->isErased());
    EXPECT_EQ(c.degree, made[0]->degree());
    EXPECT_EQ(c.closed, made[0]->isClosed());
    // Passing near the frame is not enough: each fitted point must lie on the spline within 1e-8.
    // A spline of the right degree through other points would fail here.
    for (const OdGePoint3d& p : drawn)
    {
      OdGePoint3d on;
      made[0]->getClosestPointTo(p, on);
      EXPECT_LT(on.distanceTo(p), 1e-8) << p.x << "," << p.y << "," << p.z;
    }
    OdGePoint3d start;
    made[0]->getStartPoint(start);
    EXPECT_LT(start.distanceTo(drawn.front()), 1e-8);
    // Another program reads the spline as we wrote it.
    QTemporaryDir dir;
    const QString path = dir.filePath("converted.dxf");
    fresh.Document()->GetDatabase()->writeFile(OdString(path));
    EXPECT_EQ("", VyOutsideReaderVerdict(path).toStdString());
  }
}

TEST_F(SplineFromPolylineTest, EraseSettingDecidesWhetherThePolylineStays)
{
  VyTestSession session;
  CVyDocument* document = session.Document();
  append(document, polyline2d(OdDb2dPolyline::k2dCubicSplinePoly, false).get());
  // With erasing off, the drawing ends up with both the polyline and its spline.
  document->GetDatabase()->appServices()->setDELOBJ(false);
  // E and O, used further down, reach the same option.
  session.Run({"SPLINE", "E", "ALL", ""});
  EXPECT_EQ(1, count<OdDbSpline>(document));
  EXPECT_EQ(1, count<OdDb2dPolyline>(document));
  EXPECT_TRUE(session.CommandLine().Messages().filter("Unable").isEmpty());
  // Undo after the command gives back the drawing as it was.
  document->GetDatabase()->appServices()->setDELOBJ(true);
  // The polyline kept above is converted again, now with erasing on. ALL also picks up the first
  // spline, which stays, so there are two.
  session.Run({"SPLINE", "O", "ALL", ""});
  EXPECT_EQ(0, count<OdDb2dPolyline>(document));
  EXPECT_EQ(2, count<OdDbSpline>(document));
  // Takes back the second conversion alone: its spline goes, the polyline returns and the first
  // spline remains.
  session.Run({"U"});
  EXPECT_EQ(1, count<OdDb2dPolyline>(document));
  EXPECT_EQ(1, count<OdDbSpline>(document));
}

TEST_F(SplineFromPolylineTest, OnlySplineFitPolylinesAreConverted)
{
  // The last message depends on the outcome. If nothing was converted it names no number; if
  // something was, it counts the failures, 1 for the plain polyline beside the cubic one.
  struct Case
  {
    const char* name;
    std::function<std::vector<OdDbEntityPtr>()> make;
    QStringList expected;
    int splines;
  } cases[] = {
    {"curve-fit 2D polyline",
     [] { return std::vector<OdDbEntityPtr>{polyline2d(OdDb2dPolyline::k2dFitCurvePoly, false)}; },
     {"Only spline fitted polylines can be converted to splines.", "Unable to convert the selected entities."},
     0},
    {"lightweight polyline",
     [] {
       OdDbPolylinePtr p = OdDbPolyline::createObject();
       p->addVertexAt(0, {0, 0});
       p->addVertexAt(1, {10, 10});
       p->addVertexAt(2, {20, 0});
       return std::vector<OdDbEntityPtr>{p};
     },
     {"Only spline fitted polylines can be converted to splines.", "Unable to convert the selected entities."},
     0},
    {"a plain 2D polyline and a cubic 3D one",
     [] {
       return std::vector<OdDbEntityPtr>{polyline2d(OdDb2dPolyline::k2dSimplePoly, false),
                                         polyline3d(OdDb3dPolyline::k3dCubicSplinePoly, false)};
     },
     {"Only spline fitted polylines can be converted to splines.", "Unable to convert the 1 selected entities."},
     1},
    {"lines only",
     [] {
       OdDbLinePtr l = OdDbLine::createObject();
       l->setEndPoint({5, 5, 0});
       return std::vector<OdDbEntityPtr>{l};
     },
     {"Only spline fitted polylines can be converted to splines.", "Unable to convert the selected entities."},
     0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession fresh;
    for (const OdDbEntityPtr& e : c.make())
      append(fresh.Document(), e.get());
    fresh.Run({"SPLINE", "O", "ALL", ""});
    const QStringList shown = fresh.CommandLine().Messages();
    // Only the end of the message list is compared, as the settings line and others may come
    // before it.
    EXPECT_EQ(c.expected.join('|').toStdString(), shown.mid(shown.size() - c.expected.size()).join('|').toStdString());
    EXPECT_EQ(size_t(c.splines), splinesIn(fresh.Document()).size());
  }
}

TEST_F(SplineFromPolylineTest, CancelledOrEmptySelectionChangesNothing)
{
  VyTestSession session;
  CVyDocument* document = session.Document();
  append(document, polyline2d(OdDb2dPolyline::k2dCubicSplinePoly, false).get());
  // Esc and an empty selection end the command by different ways, and neither may touch the
  // polyline or complain that it can't be converted.
  session.Run({"SPLINE", "O", "*Cancel*"});
  session.Run({"SPLINE", "O", ""});
  EXPECT_EQ(0, count<OdDbSpline>(document));
  EXPECT_EQ(1, count<OdDb2dPolyline>(document));
  EXPECT_TRUE(session.CommandLine().Messages().filter("convert").isEmpty());
}
