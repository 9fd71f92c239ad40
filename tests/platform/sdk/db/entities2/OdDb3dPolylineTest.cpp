/*
 * Exercises OdDb3dPolyline as a curve, both as plain segments and after spline fitting. A factory
 * builds polylines from point lists, and a table of shapes feeds one test that converts between
 * parameters, points and distances, then splits and explodes each shape and compares total
 * lengths. The other test takes one object through a chain of edits in which each step starts from
 * the state the last one left, so those statements cannot be reordered.
 */
#include "EntityTestSupport.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbLine.h"
#include "OdGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EntityTest;

namespace
{
OdDb3dPolylinePtr make3d(const OdGePoint3dArray& pts, bool closed,
                         OdDb3dPolyline::Poly3dType type = OdDb3dPolyline::k3dSimplePoly)
{
  OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
  for (const OdGePoint3d& q : pts)
  {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    v->setPosition(q);
    p->appendVertex(v);
  }
  // The closed flag is set before the fit, so the fit works on the closed shape.
  p->setClosed(closed);
  if (type != OdDb3dPolyline::k3dSimplePoly)
  {
      EXPECT_EQ(p->splineFit(type, 6), eOk);
  }
  return p;
}

// The four points do not share a plane, and the refused offset further down depends on that.
const OdGePoint3dArray kStairs = {{0, 0, 0}, {3, 0, 1}, {3, 4, 2}, {0, 4, 5}};

struct Case
{
  const char* name;
  // A plain function pointer, so the rows can use only lambdas without captures. The polyline is
  // built when the test calls it, not during static initialization.
  OdDb3dPolylinePtr (*make)();
};
const Case kCases[] = {
    {"open in space", [] { return make3d(kStairs, false); }},
    {"closed in space", [] { return make3d(kStairs, true); }},
    {"cubic spline", [] { return make3d(kStairs, false, OdDb3dPolyline::k3dCubicSplinePoly); }},
    {"closed quadratic spline", [] { return make3d(kStairs, true, OdDb3dPolyline::k3dQuadSplinePoly); }},
};
} // namespace

TEST(Db3dPolyline, CurveInterfaceSplitAndExplode)
{
  for (const Case& c : kCases)
  {
    SCOPED_TRACE(c.name);
    OdDb3dPolylinePtr p = c.make();
    double e;
    ASSERT_EQ(p->getEndParam(e), eOk);
    const double len = curveLength(p.get());
    EXPECT_NEAR(len, p->length(), 1e-12);
    for (double f : {0.0, 0.37, 0.5, 1.0})
    {
      OdGePoint3d pt, again;
      ASSERT_EQ(p->getPointAtParam(e * f, pt), eOk);
      double t, d, t2;
      ASSERT_EQ(p->getParamAtPoint(pt, t), eOk);
      p->getPointAtParam(t, again);
      // Points are compared, not parameters, because on a closed curve the first and last
      // parameters give the same point.
      EXPECT_LT(pt.distanceTo(again), 1e-9);
      p->getDistAtParam(e * f, d);
      p->getParamAtDist(d, t2);
      p->getPointAtParam(t2, again);
      EXPECT_LT(pt.distanceTo(again), 1e-9);
    }
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(p->getSplitCurves(OdGeDoubleArray{e * 0.25, e * 0.75}, pieces), eOk);
    // Two cuts leave an open curve in three pieces. On a closed one the stretch across the start
    // stays whole, which leaves two.
    EXPECT_EQ(pieces.size(), p->isClosed() ? 2u : 3u);
    EXPECT_NEAR(totalLength(pieces), len, 1e-9 * len);
    OdRxObjectPtrArray lines;
    ASSERT_EQ(p->explode(lines), eOk);
    EXPECT_NEAR(totalLength(lines), len, 1e-9 * len);
    OdGePoint3d s, q;
    p->getStartPoint(s);
    OdDbLinePtr(lines.front())->getStartPoint(q);
    EXPECT_TRUE(q.isEqualTo(s));
  }
}

TEST(Db3dPolyline, SplineStraightenReverseExtend)
{
  OdDb3dPolylinePtr p = make3d(kStairs, false, OdDb3dPolyline::k3dCubicSplinePoly);
  // Four control vertices and one cubic span of six points plus the end.
  EXPECT_EQ(p->numVerts(), 4u + 7u);
  OdGePoint3dArray grips;
  p->getGripPoints(grips);
  EXPECT_EQ(grips, kStairs);
  ASSERT_EQ(p->straighten(), eOk);
  EXPECT_EQ(p->numVerts(), 4u);
  const double len = p->length();
  ASSERT_EQ(p->reverseCurve(), eOk);
  OdGePoint3d s;
  p->getStartPoint(s);
  EXPECT_TRUE(s.isEqualTo(kStairs.back()));
  EXPECT_NEAR(p->length(), len, 1e-12);
  // Extending the end (now the first stair) along its segment.
  ASSERT_EQ(p->extend(false, OdGePoint3d(-3, 0, -1)), eOk);
  OdGePoint3d e;
  p->getEndPoint(e);
  EXPECT_TRUE(e.isEqualTo(OdGePoint3d(-3, 0, -1)));
  ASSERT_EQ(p->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 10))), eOk);
  p->getEndPoint(e);
  EXPECT_TRUE(e.isEqualTo(OdGePoint3d(-3, 0, 9)));
  // A polyline in space has no offset; one in a plane does.
  OdRxObjectPtrArray off;
  EXPECT_EQ(p->getOffsetCurves(1.0, off), eNonPlanarEntity);
  OdDb3dPolylinePtr flat = make3d({{0, 0, 2}, {4, 0, 2}, {4, 4, 2}}, false);
  ASSERT_EQ(flat->getOffsetCurves(1.0, off), eOk);
  ASSERT_EQ(off.size(), 1u);
  EXPECT_TRUE(OdDb3dPolyline::cast(off[0].get()).get());
  // Intersection of the segments with a line, extended when asked.
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(OdGePoint3d(2, -1, 2));
  l->setEndPoint(OdGePoint3d(2, -0.5, 2));
  OdGePoint3dArray hits;
  flat->intersectWith(l.get(), OdDb::kOnBothOperands, hits);
  EXPECT_TRUE(hits.empty());
  // Only the line is extended: from y = -0.5 it goes on to meet the first segment at (2, 0, 2).
  flat->intersectWith(l.get(), OdDb::kExtendArg, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(hits[0].isEqualTo(OdGePoint3d(2, 0, 2)));
  OdDb3dPolylinePtr empty = OdDb3dPolyline::createObject();
  double t;
  EXPECT_EQ(empty->getStartParam(t), eDegenerateGeometry);
  EXPECT_EQ(empty->splineFit(OdDb3dPolyline::k3dCubicSplinePoly, 8), eDegenerateGeometry);
}
