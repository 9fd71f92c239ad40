/*
 * Tests the geometry beneath the power trim without a command or a drawing; the curves are created
 * in memory and passed straight to the functions. One part covers the finders and filters that
 * receive crossing points and pick those that bound the part to be cut. The other covers the curve
 * functions that say whether a curve can be lengthened, build its continuation, move an end and
 * split it into pieces. Filters pass accepted points on to a finder, so results are read from that
 * finder.
 */
#include "../trim/VyTrimTestUtils.h"
#include "OdDbSpline.h"
#include "VyPowerTrimGeo.h"
#include "VyPowerTrimVisitors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VyTrimTest;

namespace
{
OdSmartPtr<OdDbLine> line(const OdGePoint3d& s, const OdGePoint3d& e)
{
  OdSmartPtr<OdDbLine> l = OdDbLine::createObject();
  l->setStartPoint(s);
  l->setEndPoint(e);
  return l;
}

// The centre is left at its default, the origin, so a radius of 5 starting at angle 0 begins at
// (5, 0). Angles are in radians.
OdSmartPtr<OdDbArc> arc(double radius, double start, double end)
{
  OdSmartPtr<OdDbArc> a = OdDbArc::createObject();
  a->setRadius(radius);
  a->setStartAngle(start);
  a->setEndAngle(end);
  return a;
}

OdSmartPtr<OdDbCircle> circle(double radius)
{
  OdSmartPtr<OdDbCircle> c = OdDbCircle::createObject();
  c->setRadius(radius);
  return c;
}

// No bulges are given, so all segments are straight.
OdSmartPtr<OdDbPolyline> polyline(const std::vector<OdGePoint2d>& points, bool closed)
{
  OdSmartPtr<OdDbPolyline> p = OdDbPolyline::createObject();
  for (unsigned i = 0; i < points.size(); ++i)
    p->addVertexAt(i, points[i]);
  p->setClosed(closed);
  return p;
}

OdGePoint3d startOf(const OdDbCurve* c)
{
  OdGePoint3d p;
  c->getStartPoint(p);
  return p;
}

OdGePoint3d endOf(const OdDbCurve* c)
{
  OdGePoint3d p;
  c->getEndPoint(p);
  return p;
}
} // namespace

TEST(VyPowerTrimGeoTest, SplitParamsBoundThePartAroundTheReference)
{
  // params are the crossings handed to the finder around the reference parameter 5. On failure
  // expected is empty.
  struct Case
  {
    const char* name;
    bool closed;
    std::vector<double> params;
    bool ok;
    OdGeDoubleArray expected;
  };
  // On an open curve the nearest crossing on each side counts, so 1, 3, 7, 9 gives 3 and 7, and
  // one side alone is enough. A closed curve has no ends to stop at and needs two different
  // crossings. With 6 and 5.5 the part around 5 runs up to 5.5 and backwards through the seam to
  // 6; with 1 and 3 it runs from 3 through the seam to 1. The result is in rising order.
  const Case cases[] = {
    {"open, crossings after only", false, {7, 9}, true, {7}},
    {"open, on both sides", false, {1, 3, 7, 9}, true, {3, 7}},
    {"open, before only", false, {1, 3}, true, {3}},
    {"open, none", false, {}, false, {}},
    {"closed, one crossing", true, {2}, false, {}},
    {"closed, after only: through the seam", true, {6, 5.5}, true, {5.5, 6}},
    {"closed, before only", true, {1, 3}, true, {1, 3}},
    {"closed, one side, equal within 1e-10", true, {6, 6 + 5e-11}, false, {}},
    // 5e-11 below the reference counts as after, raised to it.
    {"just below the reference", false, {5 - 5e-11}, true, {5}},
  };
  OdSmartPtr<OdDbLine> open = line({0, 0, 0}, {10, 0, 0});
  OdSmartPtr<OdDbCircle> closed = circle(1);
  for (const Case& c : cases)
  {
    // The cast gives both branches of the conditional the same pointer type, without which it
    // would not compile.
    ParametricPointFinder finder(c.closed ? static_cast<const OdDbCurve*>(closed.get()) : open.get(), 5);
    // The point is the same for every crossing, so only the parameter can tell them apart.
    for (double p : c.params)
      finder.add(OdGePoint3d(), p);
    OdGeDoubleArray params;
    EXPECT_EQ(c.ok, finder.getSplitParams(params, c.closed ? static_cast<const OdDbCurve*>(closed.get()) : open.get()))
      << c.name;
    EXPECT_EQ(c.expected, params) << c.name;
  }
}

TEST(VyPowerTrimGeoTest, WhichCurvesMayBeLengthened)
{
  OdSmartPtr<OdDbRay> xline = OdDbXline::createObject();
  OdSmartPtr<OdDbEllipse> ellipseArc = OdDbEllipse::createObject();
  // Limits of 0 and 1 leave this ellipse open, so it has ends that can move.
  ellipseArc->set({0, 0, 0}, OdGeVector3d::kZAxis, {4, 0, 0}, 0.5, 0, 1);
  OdSmartPtr<OdDbSpline> spline = OdDbSpline::createObject();
  spline->setFitData({{0, 0, 0}, {2, 1, 0}, {4, 0, 0}}, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  struct Case
  {
    const char* name;
    OdDbCurvePtr curve;
    bool extensible;
  };
  // Being open is not enough: the spline has two ends and is refused all the same. The closed
  // curves and the construction line have no end to lengthen.
  const Case cases[] = {
    {"line", OdDbCurvePtr(line({0, 0, 0}, {1, 0, 0}).get()), true},
    {"elliptical arc", OdDbCurvePtr(ellipseArc.get()), true},
    {"open polyline", OdDbCurvePtr(polyline({{0, 0}, {1, 0}}, false).get()), true},
    {"closed polyline", OdDbCurvePtr(polyline({{0, 0}, {1, 0}, {1, 1}}, true).get()), false},
    {"circle", OdDbCurvePtr(circle(1).get()), false},
    {"spline", OdDbCurvePtr(spline.get()), false},
    {"construction line", OdDbCurvePtr(xline.get()), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.extensible, Geo::isExtensible(c.curve.get())) << c.name;
}

TEST(VyPowerTrimGeoTest, ExtensionsBeginAtTheChosenEnd)
{
  OdSmartPtr<OdDbEllipse> ellipse = OdDbEllipse::createObject();
  // A major radius of 4 and a ratio of 0.5 give a minor radius of 2. The arc covers the first
  // quarter, from (4, 0) to (0, 2), so (0, -2) lies on the part that is missing.
  ellipse->set({0, 0, 0}, OdGeVector3d::kZAxis, {4, 0, 0}, 0.5, 0, M_PI / 2);
  OdSmartPtr<OdDbPolyline> bent = polyline({{0, 0}, {10, 0}, {10, 5}}, false);
  struct Case
  {
    const char* name;
    OdDbCurvePtr curve;
    bool atStart;
    OdGePoint3d begins;
    OdGePoint3d passes; // a point the continuation runs through
  };
  const Case cases[] = {
    {"line at its end", OdDbCurvePtr(line({0, 0, 0}, {10, 0, 0}).get()), false, {10, 0, 0}, {20, 0, 0}},
    {"line at its start", OdDbCurvePtr(line({0, 0, 0}, {10, 0, 0}).get()), true, {0, 0, 0}, {-5, 0, 0}},
    {"quarter arc at its end: the rest of the circle", OdDbCurvePtr(arc(5, 0, M_PI / 2).get()), false, {0, 5, 0},
     {0, -5, 0}},
    {"quarter arc at its start", OdDbCurvePtr(arc(5, 0, M_PI / 2).get()), true, {5, 0, 0}, {-5, 0, 0}},
    {"elliptical arc at its start", OdDbCurvePtr(ellipse.get()), true, {4, 0, 0}, {0, -2, 0}},
    {"polyline at its end segment", OdDbCurvePtr(bent.get()), false, {10, 5, 0}, {10, 9, 0}},
  };
  for (const Case& c : cases)
  {
    OdDbCurvePtr ext = Geo::getExtension(c.curve.get(), c.atStart);
    ASSERT_TRUE(ext) << c.name;
    // The extension has to start at the chosen end and run away from the curve, whichever end that
    // is; for the line's start it therefore heads towards negative x.
    EXPECT_TRUE(samePoint(c.begins, startOf(ext.get()), 1e-9)) << c.name;
    OdGePoint3d on;
    // With false the closest point is sought on the curve itself and not on its prolongation, so a
    // match proves that the extension really reaches the point.
    ext->getClosestPointTo(c.passes, on, false);
    EXPECT_TRUE(samePoint(c.passes, on, 1e-9)) << c.name;
  }
  // The 270 degrees that remain of a quarter arc.
  OdSmartPtr<OdDbArc> rest = OdDbArc::cast(Geo::getExtension(arc(5, 0, M_PI / 2).get(), false).get());
  EXPECT_NEAR(1.5 * M_PI, rest->totalAngle(), 1e-12);
  // A line of no length has no direction to continue in, and a full circle has no end; both give a
  // null pointer.
  EXPECT_FALSE(Geo::getExtension(line({1, 1, 0}, {1, 1, 0}).get(), false));
  EXPECT_FALSE(Geo::getExtension(circle(2).get(), false));
}

TEST(VyPowerTrimGeoTest, MovingAnEnd)
{
  OdSmartPtr<OdDbRay> ray = OdDbRay::createObject();
  ray->setBasePoint({0, 0, 0});
  ray->setUnitDir({1, 0, 0});
  OdSmartPtr<OdDbRay> xline = OdDbXline::createObject();
  xline->setBasePoint({0, 0, 0});
  xline->setUnitDir({1, 0, 0});
  OdSmartPtr<OdDbPolyline> zigzag = polyline({{0, 0}, {10, 0}, {10, 10}, {20, 10}}, false);
  // The end of a ray makes a line from its base.
  OdDbCurvePtr r = Geo::extendTo(ray.get(), {7, 0, 0}, false, true);
  ASSERT_TRUE(r && r->isA() == OdDbLine::desc());
  EXPECT_TRUE(samePoint({0, 0, 0}, startOf(r.get())) && samePoint({7, 0, 0}, endOf(r.get())));
  // An end of a construction line makes a ray from the point.
  r = Geo::extendTo(xline.get(), {3, 0, 0}, false, true);
  ASSERT_TRUE(r && r->isA() == OdDbRay::desc());
  EXPECT_TRUE(samePoint({3, 0, 0}, OdDbRay::cast(r.get())->basePoint()));
  // The construction line runs along x in both directions. Moving its end to x = 3 keeps the half
  // before that point, so the ray starts there and points backwards.
  EXPECT_TRUE(OdDbRay::cast(r.get())->unitDir().isEqualTo({-1, 0, 0}));
  // A polyline's end to a point on its third segment cuts it there.
  r = Geo::extendTo(zigzag.get(), {15, 10, 0}, false, false);
  ASSERT_TRUE(r);
  // The third segment runs from (10, 10) to (20, 10), so the result stops halfway along it and the
  // bends before it remain.
  EXPECT_TRUE(samePoint({15, 10, 0}, endOf(r.get())));
  EXPECT_TRUE(samePoint({0, 0, 0}, startOf(r.get())));
  // A line lengthened along its continuation; the line given is not changed.
  OdSmartPtr<OdDbLine> ten = line({0, 0, 0}, {10, 0, 0});
  r = Geo::extendTo(ten.get(), {14, 0, 0}, false, true);
  ASSERT_TRUE(r);
  EXPECT_TRUE(samePoint({14, 0, 0}, endOf(r.get())));
  EXPECT_TRUE(samePoint({10, 0, 0}, ten->endPoint()));
}

TEST(VyPowerTrimGeoTest, TrimmedCurvesGiveThePieceUnderThePickAndTheOthers)
{
  OdSmartPtr<OdDbLine> ten = line({0, 0, 0}, {10, 0, 0});
  TrimResults others;
  // On this line the parameter equals the distance from the start, so 3 and 7 cut it into 0 to 3,
  // 3 to 7 and 7 to 10. The pick at x = 5 selects the middle piece.
  OdDbCurvePtr piece = Geo::getTrimmedCurves(ten.get(), {3, 7}, {5, 0, 0}, &others);
  ASSERT_TRUE(piece);
  EXPECT_TRUE(samePoint({3, 0, 0}, startOf(piece.get())) && samePoint({7, 0, 0}, endOf(piece.get())));
  // The other pieces come in the order in which they lie along the curve.
  ASSERT_EQ(2u, others.size());
  EXPECT_TRUE(samePoint({0, 0, 0}, startOf(OdDbCurve::cast(others[0].get()).get())));
  EXPECT_TRUE(samePoint({10, 0, 0}, endOf(OdDbCurve::cast(others[1].get()).get())));
  // A piece of no length is not handed out.
  Geo::getTrimmedCurves(ten.get(), {1e-9, 7}, {5, 0, 0}, &others);
  // The piece from 0 to 1e-9 is dropped and only 7 to 10 is left. The list still held two entries
  // from the call above, so a count of 1 also shows that it is refilled and not added to.
  EXPECT_EQ(1u, others.size());
}

TEST(VyPowerTrimGeoTest, VisitorsKeepTheFirstOfEqualPointsAndSkipWhatTheyAreTold)
{
  NearestPointFilterFinder nearest({0, 0, 0});
  // Of the points that follow, 5e-9 counts as the reference point itself and (1, 0, 0) is the one
  // to skip. Among the others (0, 2, 0) is the nearest, although it comes last.
  nearest.setSkipPoint({1, 0, 0});
  for (const OdGePoint3d& p : {OdGePoint3d(5e-9, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 3, 0),
                               OdGePoint3d(3, 0, 0), OdGePoint3d(0, 2, 0)})
    nearest.add(p);
  EXPECT_TRUE(nearest.found());
  EXPECT_TRUE(samePoint({0, 2, 0}, nearest.point()));

  Nearest2PointFinder two({0, 0, 0}, {10, 0, 0});
  // Both points are equally far from the two reference points, so the one added first must stay.
  two.add({5, 1, 0});
  two.add({5, -1, 0});
  EXPECT_TRUE(samePoint({5, 1, 0}, two.point()));

  NearestPointFinder none({0, 0, 0});
  EXPECT_FALSE(none.found());

  OdSmartPtr<OdDbLine> ten = line({0, 0, 0}, {10, 0, 0});
  ParametricPointFinder finder(ten.get(), 5);
  // Points equal to one of the two ends are held back, and 5e-9 still counts as equal to the
  // start. The finder therefore has no crossing until x = 8 is added, which passes and lies after
  // the reference parameter 5.
  SkipPointFilter skip(finder, {{0, 0, 0}, {10, 0, 0}});
  skip.add({5e-9, 0, 0});
  skip.add({10, 0, 0});
  OdGeDoubleArray params;
  EXPECT_FALSE(finder.getSplitParams(params, ten.get()));
  skip.add({8, 0, 0});
  EXPECT_TRUE(finder.getSplitParams(params, ten.get()));

  // Moved onto the curve before it is passed on.
  NearestPointFinder onLine({0, 0, 0});
  // The point (4, 3) is dropped square onto the line, so the finder behind the filter receives (4,
  // 0).
  PointOnCurveFilter onCurve(onLine, ten.get());
  onCurve.add({4, 3, 0});
  EXPECT_TRUE(samePoint({4, 0, 0}, onLine.point()));
}
