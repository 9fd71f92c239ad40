/*
 * Checks the geometry that extending a curve rests on, mostly with entities that are built in
 * memory and never added to a drawing. The tests follow the stages of an extension: how far behind
 * its base a ray is prolonged, whether the prolonged curve leaves the drawing's extents, which
 * boundary crossings count as candidates, and what the extension curve itself looks like. A last
 * test projects a 3D polyline onto a plane. Only the extents test needs a session and a document,
 * because its answer depends on what the drawing holds.
 */
#include "CVyCommandContext.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdGePlane.h"
#include "OdGeRay3d.h"
#include "VyExtendingCurvePoints.h"
#include "VyTestSession.h"
#include "VyTrimExtendContainer.h"
#include "VyTrimTestUtils.h"
#include "geometry/VyCurvesHelper.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VyTrimTest;

namespace
{
const OdGeTol kTol(1e-10, 1e-10);

OdSmartPtr<OdDbLine> line(const OdGePoint3d& s, const OdGePoint3d& e)
{
  OdSmartPtr<OdDbLine> l = OdDbLine::createObject();
  l->setStartPoint(s);
  l->setEndPoint(e);
  return l;
}

// The centre is left at its default, the origin, and the angles are in radians counterclockwise.
// An arc of radius 5 from 0 to M_PI / 2 therefore runs from (5,0) to (0,5).
OdSmartPtr<OdDbArc> arc(double radius, double start, double end)
{
  OdSmartPtr<OdDbArc> a = OdDbArc::createObject();
  a->setRadius(radius);
  a->setStartAngle(start);
  a->setEndAngle(end);
  return a;
}
} // namespace

// The start point moves back from the base, against the direction, by factor times the longer side
// of the extents divided by 1024.
TEST(VyExtendGeometryTest, ExtendedRayStartPointLiesBehindTheBase)
{
  struct Case
  {
    OdGeVector3d direction;
    double factor;
    OdGePoint3d expected;
  };
  const OdGeExtents3d extents({0, 0, 0}, {100, 40, 0});
  // The longer side, 100, sets the unit, not 40 and not the diagonal, so k is 0.09765625. With
  // factor 2 the point moves back by 0.1953, from x = 5 to 4.8047.
  const double k = 100.0 / 1024;
  const Case cases[] = {
    {{1, 0, 0}, 2, {5 - 2 * k, 5, 0}},
    {{0, 1, 0}, 4, {5, 5 - 4 * k, 0}},
    {OdGeVector3d(1, 1, 1).normal(), 2, OdGePoint3d(5, 5, 0) - OdGeVector3d(1, 1, 1).normal() * 2 * k},
  };
  // A literal value guards the formula itself, since the cases below compute their expected points
  // with the same k.
  EXPECT_NEAR(4.8047, CVyTrimBoundary::CalculateExtendedRayStartPoint(OdGeRay3d({5, 5, 0}, OdGeVector3d(1, 0, 0)),
                                                                       extents, 2)
                        .x,
              1e-4);
  for (const Case& c : cases)
    EXPECT_TRUE(samePoint(c.expected, CVyTrimBoundary::CalculateExtendedRayStartPoint(
                                        OdGeRay3d({5, 5, 0}, c.direction), extents, c.factor)));
}

// True means that the prolonged end lies outside the drawing's extents. A line is prolonged by
// half the factor times its length: at factor 32 the end at x = 10 moves by 160 to 170.
TEST(VyExtendGeometryTest, OverallExtentsCheckTellsWhenTheReachLeavesTheDrawing)
{
  VyTestSession session;
  CVyDocument* doc = session.Document();
  CVyCommandContext context(nullptr, doc);
  CVyTrimExtendContainer container;
  container.Init(CVyTrimExtendContainer::kExtend, &context, false);
  const CVySelectionPoint noPick;
  OdSmartPtr<OdDbLine> ten = line({0, 0, 0}, {10, 0, 0});
  OdSmartPtr<OdDbRay> ray = OdDbRay::createObject();
  ray->setBasePoint({0, 0, 0});
  ray->setUnitDir({1, 0, 0});
  // An empty drawing: every point lies outside.
  EXPECT_TRUE(container.checkOverallExtentsIntersection(noPick, ten.get(), 2, false));
  // The diagonal gives extents of 200 by 200 around the origin, so both the reach of the line and
  // the unit for the ray have known limits of -100 and 100.
  addLine(doc, {-100, -100, 0}, {100, 100, 0});
  struct Case
  {
    const char* name;
    const OdDbCurve* curve;
    double factor;
    bool start;
    bool outside;
  };
  // The arc lies well inside the extents and still expects true, because the answer for it does
  // not come from a computed reach.
  OdSmartPtr<OdDbArc> quarter = arc(5, 0, M_PI / 2);
  // The ray at factor 512 lands exactly on the border: 512 * 200 / 1024 is 100, so it reaches
  // (-100,0,0), which still counts as inside. Factor 1024 gives -200 and is outside.
  const Case cases[] = {
    {"the end at factor 2 reaches (20,0,0)", ten.get(), 2, false, false},
    {"the end at factor 32 reaches (170,0,0)", ten.get(), 32, false, true},
    {"the start at factor 2 reaches (-10,0,0)", ten.get(), 2, true, false},
    {"the start at factor 32 reaches (-160,0,0)", ten.get(), 32, true, true},
    {"an arc is never tested", quarter.get(), 2, false, true},
    // 200 / 1024 per unit of factor behind the base.
    {"a ray at factor 512", ray.get(), 512, true, false},
    {"a ray at factor 1024", ray.get(), 1024, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.outside, container.checkOverallExtentsIntersection(noPick, c.curve, c.factor, c.start)) << c.name;
}

// One object collects the crossings of a curve with several boundaries and keeps one candidate per
// end, the crossing met first when the curve is continued past that end.
TEST(VyExtendGeometryTest, ExtendingCurvePointsKeepTheNearestBeyondEachEnd)
{
  struct Case
  {
    const char* name;
    OdDbCurvePtr curve;
    std::vector<OdGePoint3dArray> boundaries; // one insertPoints call each
    bool hasStart, hasEnd;
    OdGePoint3d start, end;
  };
  OdSmartPtr<OdDbRay> ray = OdDbRay::createObject();
  ray->setBasePoint({0, 0, 0});
  ray->setUnitDir({1, 0, 0});
  OdSmartPtr<OdDbPolyline> pline = OdDbPolyline::createObject();
  // A clockwise half circle from (0,0) over (5,5) to (10,0), then a line down.
  pline->addVertexAt(0, {0, 0}, -1.0);
  // The bulge of -1 on the first vertex makes its segment a half circle around (5,0) with radius
  // 5. Continued backwards from (0,0), that circle passes (5,-5), the start candidate expected
  // below.
  pline->addVertexAt(1, {10, 0});
  pline->addVertexAt(2, {10, -5});
  // The new smart pointer takes its own reference, so the line survives the temporary that created
  // it.
  const OdDbCurvePtr ten(line({0, 0, 0}, {10, 0, 0}).get());
  // For the quarter arc both points lie on the rest of the circle, and the way round decides:
  // backwards from (5,0) the first met is (0,-5), forwards from (0,5) it is (-5,0). In the case
  // with two boundaries, 18 is the candidate after the first call and 12 replaces it in the
  // second, while 15 is farther and changes nothing.
  const Case cases[] = {
    {"a zero-length line builds nothing", OdDbCurvePtr(line({5, 0, 0}, {5, 0, 0}).get()), {{{7, 0, 0}}}, false,
     false, {}, {}},
    {"a crossing between the ends does not count", ten, {{{5, 0, 0}}}, false, false, {}, {}},
    {"beyond the start", ten, {{{-3, 0, 0}}}, true, false, {-3, 0, 0}, {}},
    {"of two beyond the end the nearer, over two boundaries", ten, {{{18, 0, 0}}, {{12, 0, 0}, {15, 0, 0}}}, false,
     true, {}, {12, 0, 0}},
    {"a point at the curve's own end does not count", ten, {{{10, 0, 0}, {0, 0, 0}}}, false, false, {}, {}},
    {"a ray only behind its base", OdDbCurvePtr(ray.get()), {{{-2, 0, 0}, {4, 0, 0}}}, true, false, {-2, 0, 0}, {}},
    {"an arc along its circle", OdDbCurvePtr(arc(5, 0, M_PI / 2).get()), {{{-5, 0, 0}, {0, -5, 0}}}, true, true,
     {0, -5, 0}, {-5, 0, 0}},
    {"a polyline: its arc continues the start, its line the end", OdDbCurvePtr(pline.get()),
     {{{5, -5, 0}, {10, -9, 0}, {10, 3, 0}}}, true, true, {5, -5, 0}, {10, -9, 0}},
  };
  for (const Case& c : cases)
  {
    // A fresh collector for each case, since candidates carry over from one insertPoints call to
    // the next.
    CVyExtendingCurvePoints points;
    for (const OdGePoint3dArray& b : c.boundaries)
      points.insertPoints(c.curve.get(), b, kTol);
    EXPECT_EQ(c.hasStart, points.hasStart()) << c.name;
    EXPECT_EQ(c.hasEnd, points.hasEnd()) << c.name;
    // A candidate point is compared only where one is expected; the empty points in the table are
    // mere fillers.
    if (c.hasStart)
      EXPECT_TRUE(samePoint(c.start, points.startCandidate())) << c.name;
    if (c.hasEnd)
      EXPECT_TRUE(samePoint(c.end, points.endCandidate())) << c.name;
  }
}

// Whichever end is extended, the extension must start at that end and run outwards, so that a
// smaller parameter means a nearer crossing. At the start of a curve this needs a direction
// opposite to the curve's own.
TEST(VyExtendGeometryTest, ExtensionParameterGrowsAwayFromTheEnd)
{
  OdSmartPtr<OdDbEllipse> ellipse = OdDbEllipse::createObject();
  ellipse->set({0, 0, 0}, OdGeVector3d::kZAxis, {4, 0, 0}, 0.5, 0, M_PI / 2);
  const OdDbCurvePtr curves[] = {OdDbCurvePtr(line({0, 0, 0}, {10, 0, 0}).get()),
                                 OdDbCurvePtr(arc(5, 0, M_PI / 2).get()), OdDbCurvePtr(ellipse.get())};
  for (const OdDbCurvePtr& curve : curves)
    for (bool atEnd : {false, true})
    {
      OdDbCurvePtr extension;
      ASSERT_TRUE(VyCurvesHelper::CreateDbObjectExtensionDiff(curve.get(), extension, kTol, atEnd));
      OdGePoint3d end, begin;
      // The extension is measured from the end that was asked for, so the reference point changes
      // with atEnd.
      atEnd ? curve->getEndPoint(end) : curve->getStartPoint(end);
      extension->getStartPoint(begin);
      EXPECT_TRUE(samePoint(end, begin)) << curve->isA()->name() << atEnd;
      // A step along the extension moves away from the curve's end.
      double s = 0;
      extension->getStartParam(s);
      OdGePoint3d near, far;
      extension->getPointAtParam(s + 0.1, near);
      extension->getPointAtParam(s + 0.2, far);
      EXPECT_LT(near.distanceTo(end), far.distanceTo(end)) << curve->isA()->name() << atEnd;
      // Growing distance alone would also hold for an extension that runs back along the curve.
      // Such a point would lie on the curve, and its distance to the closest curve point would be
      // 0.
      OdGePoint3d onCurve;
      curve->getClosestPointTo(near, onCurve);
      EXPECT_GT(onCurve.distanceTo(near), 1e-3) << "runs back over the curve";
    }
}

TEST(VyExtendGeometryTest, ProjectedPolylineLiesInThePlane)
{
  OdSmartPtr<OdDb3dPolyline> polyline = OdDb3dPolyline::createObject();
  // The heights 3, -2 and 7 lie on both sides of the plane z = 1, so vertices have to move down as
  // well as up.
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 3), OdGePoint3d(10, 0, -2), OdGePoint3d(10, 5, 7)})
  {
    OdSmartPtr<OdDb3dPolylineVertex> v = OdDb3dPolylineVertex::createObject();
    v->setPosition(p);
    polyline->appendVertex(v.get());
  }
  OdDbEntityPtr projected;
  ASSERT_TRUE(VyCurvesHelper::ProjectDbObject(polyline.get(), OdGePlane({0, 0, 1}, OdGeVector3d::kZAxis),
                                              OdGeVector3d::kZAxis, projected, kTol, true));
  OdDbCurvePtr curve = OdDbCurve::cast(projected.get());
  // The result is a 2D polyline, although the source is a 3D one.
  ASSERT_TRUE(curve && projected->isKindOf(OdDb2dPolyline::desc()));
  const OdGePoint3d expected[] = {{0, 0, 1}, {10, 0, 1}, {10, 5, 1}};
  // At a whole parameter i a polyline is at its vertex i, so this compares the vertices in order.
  for (int i = 0; i < 3; ++i)
  {
    OdGePoint3d p;
    curve->getPointAtParam(i, p);
    EXPECT_TRUE(samePoint(expected[i], p)) << i;
  }
  // A direction within the plane projects nothing.
  EXPECT_FALSE(VyCurvesHelper::ProjectDbObject(polyline.get(), OdGePlane({0, 0, 0}, OdGeVector3d::kZAxis),
                                               OdGeVector3d::kXAxis, projected, kTol, true));
}
