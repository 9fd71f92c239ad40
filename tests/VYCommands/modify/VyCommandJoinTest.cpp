/*
 * Runs the WELD command on lines, arcs, elliptical arcs, splines and polylines and checks what
 * becomes of them. Each test draws its entities in a WeldSession of its own, then types a pick on
 * the source, Enter, and usually picks on the others and a closing Enter. The source keeps its id
 * and takes in the others, which are erased, so the checks read the geometry through the source's
 * id and ask exists() about the rest. Picks have to land on the drawn curves, and the expected
 * report texts are matched letter for letter.
 */
#include "OdDbArc.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbPolyline.h"
#include "OdDbSpline.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>

using namespace VyModifyTest;

namespace
{
constexpr double kPi = 3.141592653589793;

struct WeldSession
{
  VyTestSession session;
  CVyDocument* doc() const { return session.Document(); }
  // Angles are in radians and run counter-clockwise about the origin. A start greater than the end
  // is allowed and means an arc through angle 0.
  OdDbObjectId arc(double start, double end, double radius = 1)
  {
    OdSmartPtr<OdDbArc> a = OdDbArc::createObject();
    a->setRadius(radius);
    a->setStartAngle(start);
    a->setEndAngle(end);
    return addEntity(doc(), a.get());
  }
  OdDbObjectId ellipticalArc(double start, double end)
  {
    OdSmartPtr<OdDbEllipse> e = OdDbEllipse::createObject();
    // The major axis is 4 long along X and the ratio is 0.5, so the minor radius is 2. Picks on
    // the ellipse are worked out from these two radii.
    e->set({0, 0, 0}, OdGeVector3d::kZAxis, {4, 0, 0}, 0.5, start, end);
    return addEntity(doc(), e.get());
  }
  OdDbObjectId spline(const OdGePoint3dArray& fit)
  {
    OdSmartPtr<OdDbSpline> s = OdDbSpline::createObject();
    // With a fit tolerance of 0 the curve passes through its fit points, so its ends are the first
    // and last of them, which the picks and the end checks rely on.
    s->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d());
    return addEntity(doc(), s.get());
  }
  QString Run(const QStringList& lines) { return session.Run(lines); }
  bool exists(OdDbObjectId id) const
  {
    // The second argument opens erased objects as well, so a welded entity reports its erased
    // state instead of failing to open. A null id gives false.
    OdDbObjectPtr o = id.openObject(OdDb::kForRead, true);
    return o && !o->isErased();
  }
};

QString point(double angle, double radius = 1)
{
  // Fifteen significant digits keep the pick on the curve; the default of six would round it off.
  // An angle of kPi / 4 gives about 0.7071,0.7071.
  return QString("%1,%2").arg(radius * std::cos(angle), 0, 'g', 15).arg(radius * std::sin(angle), 0, 'g', 15);
}

::testing::AssertionResult arcIs(OdDbObjectId id, double start, double end)
{
  // The cast gives null once the arc has been turned into a circle, which is reported as a failure
  // of its own. The angles are compared as stored, so 0 and 2 pi count as different.
  OdSmartPtr<OdDbArc> a = OdDbArc::cast(id.openObject().get());
  if (!a)
    return ::testing::AssertionFailure() << "not an arc";
  if (std::abs(a->startAngle() - start) > 1e-9 || std::abs(a->endAngle() - end) > 1e-9)
    return ::testing::AssertionFailure() << "angles " << a->startAngle() << " " << a->endAngle();
  return ::testing::AssertionSuccess();
}
} // namespace

// The source (0,0)-(4,0) picked first; the report counts welded and discarded lines.
TEST(VyCommandJoinTest, LinesWeldWhenCollinear)
{
  // The vector erased runs parallel to others: entry i tells whether line i must be gone after the
  // weld.
  struct Case
  {
    const char* name;
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> others;
    QStringList picks;
    OdGePoint3d start, end;
    std::vector<bool> erased;
    const char* report;
  };
  // The gap from 4 to 6 is bridged, giving 0 to 10. A line inside the source adds no length but is
  // still erased and counted as welded. In the last case the line from -3 to -1 moves the start to
  // -3, while the parallel one at y = 1 stays and is counted as discarded.
  const Case cases[] = {
    {"gap", {{{6, 0, 0}, {10, 0, 0}}}, {"8,0"}, {0, 0, 0}, {10, 0, 0}, {true},
     "1 line welded to source, 0 entities discarded from the operation."},
    {"inside", {{{1, 0, 0}, {2, 0, 0}}}, {"1.5,0"}, {0, 0, 0}, {4, 0, 0}, {true},
     "1 line welded to source, 0 entities discarded from the operation."},
    {"one not collinear", {{{-3, 0, 0}, {-1, 0, 0}}, {{0, 1, 0}, {4, 1, 0}}}, {"-2,0", "2,1"}, {-3, 0, 0}, {4, 0, 0},
     {true, false}, "1 line welded to source, 1 entitiy discarded from the operation (lines are not collinear)."},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    WeldSession s;
    const OdDbObjectId source = addLine(s.doc(), {0, 0, 0}, {4, 0, 0});
    std::vector<OdDbObjectId> others;
    for (const auto& o : c.others)
      others.push_back(addLine(s.doc(), o.first, o.second));
    // Enter directly after a single source makes the command ask for the others. The pick at 3,0
    // lies on the source and clear of the line from 1 to 2.
    QStringList lines{"WELD", "3,0", ""};
    lines << c.picks << "";
    const QString transcript = s.Run(lines);
    EXPECT_TRUE(transcript.contains("Select lines to weld to source")) << qPrintable(transcript);
    EXPECT_TRUE(lineIs(source, c.start, c.end));
    for (size_t i = 0; i < others.size(); ++i)
      EXPECT_EQ(s.exists(others[i]), !c.erased[i]) << i;
    EXPECT_TRUE(transcript.contains(c.report)) << qPrintable(transcript);
    // The weld is one step of the drawing's undo.
    s.doc()->GetDatabase()->undo();
    // One undo step brings back both the old length and the erased lines.
    EXPECT_TRUE(lineIs(source, {0, 0, 0}, {4, 0, 0}));
    for (OdDbObjectId id : others)
      EXPECT_TRUE(s.exists(id));
  }
}

// Several entities of the first selection: the rest are welded without another prompt, all or
// nothing when they are highlighted (the setting at 1, its default).
TEST(VyCommandJoinTest, AFirstSelectionOfSeveralIsWeldedAsAWhole)
{
  WeldSession s;
  const OdDbObjectId source = addLine(s.doc(), {0, 0, 0}, {4, 0, 0});
  const OdDbObjectId collinear = addLine(s.doc(), {6, 0, 0}, {8, 0, 0});
  const OdDbObjectId across = addLine(s.doc(), {0, 5, 0}, {4, 6, 0});
  // The first line picked is the source. The point 2,5.5 is the middle of the sloping line, which
  // is not collinear, so the whole weld is refused and even the line that would fit stays.
  const QString transcript = s.Run({"WELD", "2,0", "7,0", "2,5.5", ""});
  EXPECT_FALSE(transcript.contains("Select lines to weld")) << qPrintable(transcript);
  EXPECT_TRUE(lineIs(source, {0, 0, 0}, {4, 0, 0}));
  EXPECT_TRUE(s.exists(collinear));
  EXPECT_TRUE(s.exists(across));

  // The same selection without the sloping line goes through, again without a second prompt, and
  // bridges the gap up to 8.
  WeldSession t;
  const OdDbObjectId two = addLine(t.doc(), {0, 0, 0}, {4, 0, 0});
  addLine(t.doc(), {6, 0, 0}, {8, 0, 0});
  const QString both = t.Run({"WELD", "2,0", "7,0", ""});
  EXPECT_TRUE(lineIs(two, {0, 0, 0}, {8, 0, 0})) << qPrintable(both);
  EXPECT_TRUE(both.contains("1 line welded to source, 0 entities discarded from the operation."));
}

TEST(VyCommandJoinTest, SourcesThatCannotBeWelded)
{
  WeldSession s;
  // Both ends coincide, which makes a line of zero length.
  addLine(s.doc(), {20, 20, 0}, {20, 20, 0});
  OdSmartPtr<OdDbPolyline> p = OdDbPolyline::createObject();
  p->addVertexAt(0, {0, 0});
  p->addVertexAt(1, {10, 0});
  p->addVertexAt(2, {10, 10});
  p->setClosed(true);
  addEntity(s.doc(), p.get());
  // A refused source leads back to the selection, so the second pick is another try, on the first
  // edge of the closed polyline, and a cancel is needed to end the command. The line has a message
  // of its own, and the list of accepted kinds is printed twice, for two refused sources.
  const QString transcript = s.Run({"WELD", "20,20", "", "5,0", "*Cancel*"});
  EXPECT_EQ(transcript.count("Source line must not have zero length."), 1) << qPrintable(transcript);
  EXPECT_EQ(transcript.count("Specify Line, open PolyLine, Arc, EllipticalArc, or open Spline expected."), 2);
  EXPECT_EQ(lastResult(L"_WELD"), kVyCancel);
}

// Arcs of radius 1 about the origin.
TEST(VyCommandJoinTest, ArcsBridgeGapsAndMayCloseTheCircle)
{
  // Angles of the source and the others are given as start and end pairs, and start and end below
  // are the source's angles after the weld.
  struct Case
  {
    const char* name;
    double source[2];
    std::vector<std::pair<double, double>> others;
    QStringList tail;
    double start, end;
    const char* report;
  };
  // In the first case the gap from 90 to 180 degrees is filled, so the end moves to 270. In the
  // second the source runs from 270 through 0 to 30 and the other on to 100, so the end is smaller
  // than the start. In the last the other arc has radius 2 and the source must not change.
  const Case cases[] = {
    {"gap", {0, kPi / 2}, {{kPi, 1.5 * kPi}}, {}, 0, 1.5 * kPi,
     "1 arc welded to source, 0 entities discarded from the operation."},
    {"through angle 0", {1.5 * kPi, kPi / 6}, {{kPi / 6, kPi * 5 / 9}}, {}, 1.5 * kPi, kPi * 5 / 9, ""},
    {"other circle", {0, kPi / 2}, {{kPi, 1.5 * kPi}}, {}, 0, kPi / 2, ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    WeldSession s;
    const OdDbObjectId source = s.arc(c.source[0], c.source[1]);
    const bool other = QString(c.name) == "other circle";
    // The pick is the middle of the arc. For 270 to 30 degrees the plain mean is 150, which is off
    // the arc; adding a full turn first gives 330, which is on it.
    QStringList lines{"WELD", point((c.source[0] + c.source[1] + (c.source[1] < c.source[0] ? 2 * kPi : 0)) / 2), ""};
    for (const auto& o : c.others)
    {
      // The radius has to agree with that of the pick on the next line, or the pick would miss the
      // arc.
      s.arc(o.first, o.second, other ? 2 : 1);
      lines << point((o.first + o.second) / 2, other ? 2 : 1);
    }
    lines << "" << c.tail;
    const QString transcript = s.Run(lines);
    EXPECT_TRUE(arcIs(source, c.start, c.end)) << qPrintable(transcript);
    EXPECT_TRUE(transcript.contains(c.report)) << qPrintable(transcript);
    if (other)
      EXPECT_TRUE(transcript.contains("0 arcs welded to source, 1 entitiy discarded from the operation (arcs are "
                                      "not coradial)."));
  }
}

TEST(VyCommandJoinTest, FourQuarterArcsBecomeACircleOnlyWithYes)
{
  for (const char* answer : {"Y", "N"})
  {
    SCOPED_TRACE(answer);
    WeldSession s;
    const OdDbObjectId source = s.arc(0, kPi / 2);
    std::vector<OdDbObjectId> others;
    // The three other quarters start at 90, 180 and 270 degrees, so together with the source they
    // leave no gap. The picks are their middles: 135, 225 and 315.
    for (int i = 1; i < 4; ++i)
      others.push_back(s.arc(i * kPi / 2, (i + 1) * kPi / 2));
    const QString transcript =
      s.Run({"WELD", point(kPi / 4), "", point(3 * kPi / 4), point(5 * kPi / 4), point(7 * kPi / 4), "", answer});
    EXPECT_TRUE(transcript.contains("Welding arc segments form a circle.")) << qPrintable(transcript);
    EXPECT_TRUE(transcript.contains("Do you want to convert to circle?"));
    // N declines the whole weld, not just the conversion: the source stays an arc and the other
    // three survive.
    const bool yes = QString(answer) == "Y";
    EXPECT_EQ(transcript.contains("4 arcs joined and converted to circle."), yes) << qPrintable(transcript);
    // The circle takes over the arc's id.
    OdDbObjectPtr now = source.openObject();
    EXPECT_EQ(OdDbCircle::cast(now.get()) && !OdDbArc::cast(now.get()), yes);
    for (OdDbObjectId id : others)
      EXPECT_EQ(s.exists(id), !yes);
  }
}

TEST(VyCommandJoinTest, CloseTurnsTheSourceWhole)
{
  WeldSession s;
  const OdDbObjectId arc = s.arc(0, kPi / 2);
  // L is answered in place of picking others, so the source is completed by itself and no weld is
  // reported.
  const QString transcript = s.Run({"WELD", point(kPi / 4), "", "L"});
  OdDbObjectPtr now = arc.openObject();
  EXPECT_TRUE(OdDbCircle::cast(now.get()) && !OdDbArc::cast(now.get())) << qPrintable(transcript);
  EXPECT_FALSE(transcript.contains("welded"));
  // Lets go of the circle before the next command runs in the same drawing.
  now.release();

  const OdDbObjectId ellipse = s.ellipticalArc(0, kPi / 2);
  // The pick is (4 cos 45, 2 sin 45), a point on the quarter ellipse. The result stays an ellipse
  // entity and is closed, where the arc became an entity of another class.
  s.Run({"WELD", "2.828427,1.414214", "", "L"});
  EXPECT_TRUE(OdDbEllipse::cast(ellipse.openObject().get())->isClosed());
}

// Elliptical arcs of one ellipse (radii 4 and 2) weld when they continue the source; one across
// a gap, and one that runs up to the source's start, are left and counted as discarded.
TEST(VyCommandJoinTest, EllipticalArcsContinueTheSource)
{
  WeldSession s;
  // In degrees the arcs run from 0 to 90, 90 to 180, 216 to 252 and 288 to 360. Just the second
  // begins where the source ends.
  const OdDbObjectId source = s.ellipticalArc(0, kPi / 2);
  const OdDbObjectId next = s.ellipticalArc(kPi / 2, kPi);
  const OdDbObjectId apart = s.ellipticalArc(1.2 * kPi, 1.4 * kPi);
  const OdDbObjectId before = s.ellipticalArc(1.6 * kPi, 2 * kPi);
  // The point of the ellipse in the direction of the angle.
  auto at = [](double angle) {
    // The polar form of an ellipse with radii 4 and 2: the distance is 4 at angle 0 (8 / 2) and 2
    // at 90 degrees (8 / 4). A point at a fixed radius would miss the curve.
    const double r = 8 / std::hypot(2 * std::cos(angle), 4 * std::sin(angle));
    return QString("%1,%2").arg(r * std::cos(angle), 0, 'g', 15).arg(r * std::sin(angle), 0, 'g', 15);
  };
  const QString transcript = s.Run({"WELD", at(kPi / 4), "", at(3 * kPi / 4), at(1.3 * kPi), at(1.8 * kPi), ""});
  OdSmartPtr<OdDbEllipse> e = OdDbEllipse::cast(source.openObject().get());
  EXPECT_NEAR(e->endAngle(), kPi, 1e-9) << qPrintable(transcript);
  EXPECT_FALSE(s.exists(next));
  EXPECT_TRUE(s.exists(apart));
  EXPECT_TRUE(s.exists(before));
  EXPECT_TRUE(transcript.contains("1 elliptical arc welded to source, 2 entities discarded from the operation (elliptical "
                                  "arcs are not part from the same ellipse)."))
    << qPrintable(transcript);
}

TEST(VyCommandJoinTest, SplinesJoinEndToEnd)
{
  WeldSession s;
  // The source ends at (4,0), where the next spline starts; the third begins at x = 20 and touches
  // neither.
  const OdDbObjectId source = s.spline({{0, 0, 0}, {2, 1, 0}, {4, 0, 0}});
  const OdDbObjectId next = s.spline({{4, 0, 0}, {6, -1, 0}, {8, 0, 0}});
  const OdDbObjectId apart = s.spline({{20, 0, 0}, {22, 1, 0}, {24, 0, 0}});
  // The picks are at curve ends, whose places are known exactly. The shared end at 4,0 is avoided
  // because it lies on two splines.
  const QString transcript = s.Run({"WELD", "0,0", "", "8,0", "24,0", ""});
  OdGePoint3d end;
  OdDbSpline::cast(source.openObject().get())->getEndPoint(end);
  // The end has moved from 4 to 8, checked with a looser tolerance than the angles of arcs.
  EXPECT_TRUE(samePoint({8, 0, 0}, end, 1e-6)) << qPrintable(transcript);
  EXPECT_FALSE(s.exists(next));
  EXPECT_TRUE(s.exists(apart));
  EXPECT_TRUE(transcript.contains("1 entity welded to source, 1 entitiy discarded from the operation"))
    << qPrintable(transcript);
}

// A lightweight polyline source takes in a line at its end; picking the source again welds
// nothing to itself.
TEST(VyCommandJoinTest, APolylineSourceTakesInALine)
{
  WeldSession s;
  OdSmartPtr<OdDbPolyline> p = OdDbPolyline::createObject();
  p->addVertexAt(0, {0, 0});
  p->addVertexAt(1, {10, 0});
  const OdDbObjectId source = addEntity(s.doc(), p.get());
  const OdDbObjectId line = addLine(s.doc(), {10, 0, 0}, {10, 5, 0});
  // The line starts at the polyline's last vertex. The second pick at 5,0 hits the source once
  // more, which must neither erase it nor add vertices.
  const QString transcript = s.Run({"WELD", "5,0", "", "10,3", "5,0", ""});
  OdSmartPtr<OdDbPolyline> done = OdDbPolyline::cast(source.openObject().get());
  ASSERT_TRUE(done) << qPrintable(transcript);
  // Two vertices of the source and the far end of the line; the shared point (10,0) is not
  // doubled.
  EXPECT_EQ(done->numVerts(), 3u) << qPrintable(transcript);
  EXPECT_FALSE(s.exists(line));
}
