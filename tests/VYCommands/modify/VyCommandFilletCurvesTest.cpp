#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbArc.h"
#include "OdDbEllipse.h"
#include "OdDbPolyline.h"
#include "OdDbSpline.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>

// Fillets and chamfers where polylines' segments, splines and ellipses take part.
using namespace VyModifyTest;

namespace
{
constexpr double kPi = 3.141592653589793;

struct CurvesSession
{
  VyTestSession session;
  CurvesSession()
  {
    session.Document()->GetDatabase()->setLUPREC(4);
    reset();
  }
  ~CurvesSession() { reset(); }
  static void reset()
  {
    GetVySystemServices()->GetApplicationServices()->ResetSetting(L"TRIMMODE");
    GetVySystemServices()->GetApplicationServices()->ResetSetting(L"CHAMMODE");
  }
  CVyDocument* doc() const { return session.Document(); }
  OdDbObjectId polyline(const std::vector<OdGePoint2d>& points, const std::vector<double>& bulges = {},
                        bool closed = false, const std::vector<std::pair<double, double>>& widths = {})
  {
    OdSmartPtr<OdDbPolyline> p = OdDbPolyline::createObject();
    for (unsigned i = 0; i < points.size(); ++i)
      p->addVertexAt(i, points[i], i < bulges.size() ? bulges[i] : 0.0, i < widths.size() ? widths[i].first : 0.0,
                     i < widths.size() ? widths[i].second : 0.0);
    p->setClosed(closed);
    return addEntity(doc(), p.get());
  }
  QString Run(const QStringList& lines) { return session.Run(lines); }
  QString messages() { return session.CommandLine().Messages().join('\n'); }
  std::vector<OdSmartPtr<OdDbArc>> arcs() const
  {
    std::vector<OdSmartPtr<OdDbArc>> found;
    for (const OdDbEntityPtr& e : entitiesIn(doc()))
      if (OdSmartPtr<OdDbArc> a = OdDbArc::cast(e.get()))
        found.push_back(a);
    return found;
  }
};

::testing::AssertionResult verticesAre(OdDbObjectId id, const std::vector<OdGePoint2d>& points,
                                       const std::vector<double>& bulges)
{
  OdSmartPtr<OdDbPolyline> p = OdDbPolyline::cast(id.openObject().get());
  if (!p || p->numVerts() != points.size())
    return ::testing::AssertionFailure() << (p ? p->numVerts() : 0) << " vertices";
  for (unsigned i = 0; i < points.size(); ++i)
  {
    OdGePoint2d q;
    p->getPointAt(i, q);
    if ((q - points[i]).length() > 1e-7 || std::abs(p->getBulgeAt(i) - bulges[i]) > 1e-7)
      return ::testing::AssertionFailure() << "vertex " << i << " at " << q.x << "," << q.y << " bulge "
                                           << p->getBulgeAt(i);
  }
  return ::testing::AssertionSuccess();
}
} // namespace

// A straight segment along X into (10,0), then a quarter arc clockwise about (20,0) up to
// (20,10): the fillet of radius 2 touches the line at x = 20 - sqrt(140) and the arc's circle
// from outside, 10/12 of the way from its centre to the fillet's. The widths taper along the
// first segment from 0 to 1 and are 0.5 on the arc; the kept parts keep theirs.
TEST(VyCommandFilletCurvesTest, PolylineModeRoundsTheCornerOfALineAndAnArcSegmentKeepingWidths)
{
  CurvesSession s;
  const double quarter = -std::tan(kPi / 8);
  const OdDbObjectId id = s.polyline({{0, 0}, {10, 0}, {20, 10}}, {0, quarter}, false, {{0, 1}, {0.5, 0.5}});
  // Picked on the edge of its band, 0.25 off the middle at x = 5.
  const QString transcript = s.Run({"FILLET", "R", "2", "P", "5,0.25"});
  EXPECT_TRUE(s.messages().contains("1 vertices were filleted.")) << qPrintable(transcript);
  const double cx = 20 - std::sqrt(140.0);
  const OdGePoint2d t1(cx, 0), t2(20 + (cx - 20) * 10 / 12, 2.0 * 10 / 12);
  const double filletSweep = std::atan2(t2.y - 2, t2.x - cx) + kPi / 2;
  const double arcSweep = std::atan2(t2.y, t2.x - 20) - kPi / 2;
  EXPECT_TRUE(verticesAre(id, {{0, 0}, t1, t2, {20, 10}}, {0, std::tan(filletSweep / 4), -std::tan(arcSweep / 4), 0}));
  OdSmartPtr<OdDbPolyline> p = OdDbPolyline::cast(id.openObject().get());
  const double widths[][2] = {{0, cx / 10}, {cx / 10, 0.5}, {0.5, 0.5}};
  for (unsigned i = 0; i < 3; ++i)
  {
    double a = 0, b = 0;
    p->getWidthsAt(i, a, b);
    EXPECT_NEAR(a, widths[i][0], 1e-9) << i;
    EXPECT_NEAR(b, widths[i][1], 1e-9) << i;
  }
}

// Two segments of one polyline picked as a pair are rounded or bevelled within it; with Trim
// off the polyline stays and the arc or line is an entity of its own.
TEST(VyCommandFilletCurvesTest, TwoSegmentsOfOnePolylineMeetInsideIt)
{
  struct Case
  {
    const char* name;
    QStringList lines;
    std::vector<OdGePoint2d> points;
    std::vector<double> bulges;
    size_t entities;
    const char* message;
  };
  const double b = std::tan(kPi / 8);
  const Case cases[] = {
    {"fillet", {"FILLET", "R", "2", "5,0", "10,5"}, {{0, 0}, {8, 0}, {10, 2}, {10, 10}}, {0, b, 0, 0}, 1, ""},
    {"fillet, second first", {"FILLET", "R", "2", "10,5", "5,0"}, {{0, 0}, {8, 0}, {10, 2}, {10, 10}}, {0, b, 0, 0}, 1,
     ""},
    {"fillet, no trim", {"FILLET", "T", "N", "R", "2", "5,0", "10,5"}, {{0, 0}, {10, 0}, {10, 10}}, {0, 0, 0}, 2, ""},
    {"fillet, same segment", {"FILLET", "R", "2", "2,0", "6,0"}, {{0, 0}, {10, 0}, {10, 10}}, {0, 0, 0}, 1,
     "A segment cannot be filleted with itself."},
    {"fillet, too large", {"FILLET", "R", "20", "5,0", "10,5"}, {{0, 0}, {10, 0}, {10, 10}}, {0, 0, 0}, 1,
     "The radius is too large."},
    // The first distance goes to the segment picked first.
    {"chamfer", {"CHAMFER", "D", "1", "3", "10,5", "5,0"}, {{0, 0}, {7, 0}, {10, 1}, {10, 10}}, {0, 0, 0, 0}, 1, ""},
    {"chamfer, no trim", {"CHAMFER", "T", "N", "D", "1", "3", "5,0", "10,5"}, {{0, 0}, {10, 0}, {10, 10}}, {0, 0, 0},
     2, ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CurvesSession s;
    const OdDbObjectId id = s.polyline({{0, 0}, {10, 0}, {10, 10}});
    const QString transcript = s.Run(c.lines);
    EXPECT_TRUE(verticesAre(id, c.points, c.bulges)) << qPrintable(transcript);
    EXPECT_EQ(entitiesIn(s.doc()).size(), c.entities);
    EXPECT_TRUE(s.messages().contains(c.message)) << qPrintable(transcript);
    if (c.entities == 2 && QString(c.name).startsWith("fillet"))
    {
      ASSERT_EQ(s.arcs().size(), 1u);
      EXPECT_TRUE(samePoint({8, 2, 0}, s.arcs()[0]->center(), 1e-9));
      EXPECT_NEAR(s.arcs()[0]->startAngle(), 1.5 * kPi, 1e-9);
    }
  }
}

TEST(VyCommandFilletCurvesTest, SegmentsOfAClosedPolylineAcrossItsFirstVertex)
{
  CurvesSession s;
  const OdDbObjectId id = s.polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}, true);
  const QString transcript = s.Run({"FILLET", "R", "1", "0,5", "5,0"});
  EXPECT_TRUE(verticesAre(id, {{0, 1}, {1, 0}, {10, 0}, {10, 10}, {0, 10}}, {std::tan(kPi / 8), 0, 0, 0, 0}))
    << qPrintable(transcript);
  s.doc()->GetDatabase()->undo();
  EXPECT_EQ(OdDbPolyline::cast(id.openObject().get())->numVerts(), 4u);
}

// A polyline whose segment is picked with a line: the segment is trimmed or lengthened like a
// line when its end that moves is a free end of the polyline; an inner vertex is not moved.
TEST(VyCommandFilletCurvesTest, PolylineSegmentWithALine)
{
  struct Case
  {
    const char* name;
    QStringList lines;
    OdGePoint3d lineStart, lineEnd;
    std::vector<OdGePoint2d> points;
    OdGePoint3d keptStart;
    const char* message;
  };
  const Case cases[] = {
    {"fillet at the free end", {"FILLET", "R", "1", "4,0", "10,6"}, {10, 2, 0}, {10, 10, 0}, {{0, 10}, {0, 0}, {9, 0}},
     {10, 1, 0}, ""},
    {"chamfer at the free end", {"CHAMFER", "D", "1", "2", "4,0", "10,6"}, {10, 2, 0}, {10, 10, 0},
     {{0, 10}, {0, 0}, {9, 0}}, {10, 2, 0}, ""},
    // Kept above its pick, the first segment would have to move the vertex at (0,0).
    {"inner vertex", {"FILLET", "R", "1", "0,5", "5,-3"}, {2, -3, 0}, {8, -3, 0}, {{0, 10}, {0, 0}, {8, 0}},
     {2, -3, 0}, "Only an end segment of an open polyline can be filleted with another entity."},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CurvesSession s;
    const OdDbObjectId id = s.polyline({{0, 10}, {0, 0}, {8, 0}});
    const OdDbObjectId line = addLine(s.doc(), c.lineStart, c.lineEnd);
    const QString transcript = s.Run(c.lines);
    EXPECT_TRUE(verticesAre(id, c.points, std::vector<double>(c.points.size(), 0.0))) << qPrintable(transcript);
    EXPECT_TRUE(lineIs(line, c.keptStart, c.lineEnd));
    EXPECT_TRUE(s.messages().contains(c.message)) << qPrintable(transcript);
  }
  CurvesSession s;
  s.polyline({{0, 10}, {0, 0}, {8, 0}});
  addLine(s.doc(), {10, 2, 0}, {10, 10, 0});
  s.Run({"FILLET", "R", "1", "4,0", "10,6"});
  ASSERT_EQ(s.arcs().size(), 1u);
  EXPECT_TRUE(samePoint({9, 1, 0}, s.arcs()[0]->center(), 1e-9));
}

// A spline along X from 0 to 20 and a line up from (12,2): the corner of radius 1 cuts the
// spline at x = 11 and the line at y = 1, as it would a line.
TEST(VyCommandFilletCurvesTest, SplineAndLineAsTwoLines)
{
  CurvesSession s;
  OdSmartPtr<OdDbSpline> spline = OdDbSpline::createObject();
  spline->setFitData({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  const OdDbObjectId sid = addEntity(s.doc(), spline.get());
  const OdDbObjectId line = addLine(s.doc(), {12, 2, 0}, {12, 10, 0});
  const QString transcript = s.Run({"FILLET", "R", "1", "5,0", "12,6"});
  OdSmartPtr<OdDbSpline> done = OdDbSpline::cast(sid.openObject().get());
  OdGePoint3d start, end;
  done->getStartPoint(start);
  done->getEndPoint(end);
  EXPECT_TRUE(samePoint({0, 0, 0}, start, 1e-7)) << qPrintable(transcript);
  EXPECT_TRUE(samePoint({11, 0, 0}, end, 1e-6));
  EXPECT_TRUE(lineIs(line, {12, 1, 0}, {12, 10, 0}));
  ASSERT_EQ(s.arcs().size(), 1u);
  EXPECT_TRUE(samePoint({11, 1, 0}, s.arcs()[0]->center(), 1e-6));
  s.doc()->GetDatabase()->undo();
  EXPECT_TRUE(lineIs(line, {12, 2, 0}, {12, 10, 0}));
  EXPECT_TRUE(s.arcs().empty());
}

// An ellipse of radii 10 and 5 about the origin and the line y = 6 above it: the arc of radius 1
// touches both (its centre 1 below the line, its other end on the ellipse along the ellipse's
// normal); a full ellipse is kept whole. Radius 0 on an elliptical arc and the line x = 5 trims
// both to their crossing (5, 5 sin 60).
TEST(VyCommandFilletCurvesTest, EllipseWithALine)
{
  {
    CurvesSession s;
    OdSmartPtr<OdDbEllipse> e = OdDbEllipse::createObject();
    e->set({0, 0, 0}, OdGeVector3d::kZAxis, {10, 0, 0}, 0.5);
    addEntity(s.doc(), e.get());
    const OdDbObjectId line = addLine(s.doc(), {-10, 6, 0}, {10, 6, 0});
    const QString transcript = s.Run({"FILLET", "R", "1", "6,4", "8,6"});
    const std::vector<OdSmartPtr<OdDbArc>> arcs = s.arcs();
    ASSERT_EQ(arcs.size(), 1u) << qPrintable(transcript);
    const OdDbArc* arc = arcs[0].get();
    EXPECT_NEAR(arc->center().y, 5, 1e-9);
    EXPECT_GT(arc->center().x, 0);
    OdGePoint3d a, b;
    arc->getStartPoint(a);
    arc->getEndPoint(b);
    const OdGePoint3d onLine = std::abs(a.y - 6) < 1e-7 ? a : b;
    const OdGePoint3d onEllipse = std::abs(a.y - 6) < 1e-7 ? b : a;
    EXPECT_NEAR(std::pow(onEllipse.x / 10, 2) + std::pow(onEllipse.y / 5, 2), 1, 1e-9);
    // The ellipse's normal at the touching point runs through the arc's centre.
    const OdGeVector3d normal(onEllipse.x / 100, onEllipse.y / 25, 0);
    EXPECT_NEAR(normal.normal().crossProduct((arc->center() - onEllipse).normal()).z, 0, 1e-7);
    EXPECT_TRUE(lineIs(line, onLine, {10, 6, 0}));
    EXPECT_TRUE(OdDbEllipse::cast(entitiesIn(s.doc())[0].get())->isClosed());
  }
  CurvesSession s;
  OdSmartPtr<OdDbEllipse> e = OdDbEllipse::createObject();
  e->set({0, 0, 0}, OdGeVector3d::kZAxis, {10, 0, 0}, 0.5, 0, kPi);
  const OdDbObjectId eid = addEntity(s.doc(), e.get());
  const OdDbObjectId line = addLine(s.doc(), {5, -2, 0}, {5, 10, 0});
  const QString transcript = s.Run({"FILLET", "R", "0", "0,5", "5,8"});
  const double y = 5 * std::sin(kPi / 3);
  EXPECT_TRUE(lineIs(line, {5, y, 0}, {5, 10, 0})) << qPrintable(transcript);
  OdSmartPtr<OdDbEllipse> done = OdDbEllipse::cast(eid.openObject().get());
  OdGePoint3d start, end;
  done->getStartPoint(start);
  done->getEndPoint(end);
  EXPECT_TRUE(samePoint({5, y, 0}, start, 1e-7));
  EXPECT_TRUE(samePoint({-10, 0, 0}, end, 1e-7));
}

// A simple 2D polyline in Polyline mode stays a 2D polyline with its corners cut.
TEST(VyCommandFilletCurvesTest, PolylineModeOnA2dPolyline)
{
  for (const char* command : {"FILLET", "CHAMFER"})
  {
    SCOPED_TRACE(command);
    CurvesSession s;
    OdSmartPtr<OdDb2dPolyline> p = OdDb2dPolyline::createObject();
    const OdDbObjectId id = addEntity(s.doc(), p.get());
    for (const OdGePoint3d& q : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0)})
    {
      OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::createObject();
      v->setPosition(q);
      p->appendVertex(v.get());
    }
    p.release();
    const bool fillet = QString(command) == "FILLET";
    const QStringList lines = fillet ? QStringList{command, "R", "2", "P", "5,0"} : QStringList{command, "D", "2", "2", "P", "5,0"};
    const QString transcript = s.Run(lines);
    OdSmartPtr<OdDb2dPolyline> done = OdDb2dPolyline::cast(id.openObject().get());
    ASSERT_TRUE(done) << qPrintable(transcript);
    std::vector<OdGePoint3d> points;
    std::vector<double> bulges;
    for (OdDbObjectIteratorPtr it = done->vertexIterator(); !it->done(); it->step())
    {
      OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::cast(it->entity().get());
      points.push_back(done->vertexPosition(*v));
      bulges.push_back(v->bulge());
    }
    ASSERT_EQ(points.size(), 4u) << qPrintable(transcript);
    EXPECT_TRUE(samePoint({8, 0, 0}, points[1], 1e-9));
    EXPECT_TRUE(samePoint({10, 2, 0}, points[2], 1e-9));
    EXPECT_NEAR(bulges[1], fillet ? std::tan(kPi / 8) : 0.0, 1e-9);
  }
}

// A 2D polyline's end segment with a line: the same as a lightweight one's, and it stays 2D.
TEST(VyCommandFilletCurvesTest, A2dPolylineSegmentWithALine)
{
  CurvesSession s;
  OdSmartPtr<OdDb2dPolyline> p = OdDb2dPolyline::createObject();
  const OdDbObjectId id = addEntity(s.doc(), p.get());
  for (const OdGePoint3d& q : {OdGePoint3d(0, 10, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(8, 0, 0)})
  {
    OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::createObject();
    v->setPosition(q);
    p->appendVertex(v.get());
  }
  p.release();
  const OdDbObjectId line = addLine(s.doc(), {10, 2, 0}, {10, 10, 0});
  const QString transcript = s.Run({"FILLET", "R", "1", "4,0", "10,6"});
  OdSmartPtr<OdDb2dPolyline> done = OdDb2dPolyline::cast(id.openObject().get());
  ASSERT_TRUE(done) << qPrintable(transcript);
  OdGePoint3d end;
  done->getEndPoint(end);
  EXPECT_TRUE(samePoint({9, 0, 0}, end, 1e-9)) << qPrintable(transcript);
  EXPECT_TRUE(lineIs(line, {10, 1, 0}, {10, 10, 0}));
}

// Two segments of one 2D polyline are rounded inside it, as a lightweight one's are.
TEST(VyCommandFilletCurvesTest, TwoSegmentsOfOne2dPolyline)
{
  CurvesSession s;
  OdSmartPtr<OdDb2dPolyline> p = OdDb2dPolyline::createObject();
  const OdDbObjectId id = addEntity(s.doc(), p.get());
  for (const OdGePoint3d& q : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0)})
  {
    OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::createObject();
    v->setPosition(q);
    p->appendVertex(v.get());
  }
  p.release();
  const QString transcript = s.Run({"FILLET", "R", "2", "5,0", "10,5"});
  OdSmartPtr<OdDb2dPolyline> done = OdDb2dPolyline::cast(id.openObject().get());
  ASSERT_TRUE(done) << qPrintable(transcript);
  std::vector<OdGePoint3d> points;
  for (OdDbObjectIteratorPtr it = done->vertexIterator(); !it->done(); it->step())
    points.push_back(done->vertexPosition(*OdDb2dVertex::cast(it->entity().get())));
  ASSERT_EQ(points.size(), 4u) << qPrintable(transcript);
  EXPECT_TRUE(samePoint({8, 0, 0}, points[1], 1e-9));
  EXPECT_TRUE(samePoint({10, 2, 0}, points[2], 1e-9));
  EXPECT_EQ(entitiesIn(s.doc()).size(), 1u);
}
