/*
 * Checks that OdDbEllipse holds together as a curve: parameters, points and distances must agree
 * with one another, and the shape must survive splitting, reversal, transforms, file fields and
 * conversion to a spline. Tests of general rules loop over kEllipses, a shared table of makers,
 * and name the failing row through SCOPED_TRACE. Tests of refusals and of answers worked out by
 * hand build one simple ellipse on the XY plane instead. Each test makes its own entities, so the
 * tests do not depend on their order.
 */
#include "EntityTestSupport.h"
#include "OdDbEllipse.h"
#include "OdDbMemoryFiler.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbSpline.h"
#include "OdGeExtents3d.h"
#include "OdGeLine3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGeScale3d.h"
#include "OdGiRecordingDraw.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EntityTest;

namespace
{
// The default angles span a whole turn, so leaving them out makes a closed ellipse. The minor
// radius is the length of major times ratio.
OdDbEllipsePtr makeEllipse(const OdGePoint3d& c, const OdGeVector3d& n, const OdGeVector3d& major, double ratio,
                           double start = 0, double end = 2 * M_PI)
{
  OdDbEllipsePtr e = OdDbEllipse::createObject();
  e->set(c, n, major, ratio, start, end);
  return e;
}

struct Case
{
  const char* name;
  // A maker rather than a finished entity: each call gives a fresh ellipse that a test may change
  // freely, and no entity is created before the tests run.
  OdDbEllipsePtr (*make)();
};

// The third row ends at 1.0, below its start of 5.5, so it runs through angle 0 and sweeps 1.0 + 2
// pi - 5.5, about 1.78 radians.
const Case kEllipses[] = {
  {"full", [] { return makeEllipse(OdGePoint3d(1, 2, 0), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), 0.5); }},
  {"arc", [] { return makeEllipse(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(0, 3, 0), 0.25, 0.3, 2.5); }},
  {"arc over the major axis",
   [] { return makeEllipse(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(2, 2, 0), 0.6, 5.5, 1.0); }},
  {"tilted", [] {
     const OdGeVector3d n = OdGeVector3d(1, 1, 1).normal();
     // perpVector gives a major axis at right angles to n, which set demands; a major axis leaning
     // out of the plane is refused.
     return makeEllipse(OdGePoint3d(5, 0, 1), n, n.perpVector() * 3, 0.7, 1.0, 4.0);
   }},
};
} // namespace

TEST(DbEllipse, CurveInterfaceRoundTrips)
{
  for (const Case& c : kEllipses)
  {
    SCOPED_TRACE(c.name);
    OdDbEllipsePtr e = c.make();
    double s, t1;
    ASSERT_EQ(e->getStartParam(s), eOk);
    ASSERT_EQ(e->getEndParam(t1), eOk);
    // Parameters must grow along the curve even when the end angle is the smaller number, as in
    // the row from 5.5 to 1.0. The sampling below relies on it.
    ASSERT_GT(t1, s);
    // The start point lies at the start angle from the major axis.
    OdGePoint3d start;
    e->getStartPoint(start);
    const OdGeVector3d v = start - e->center();
    // The axes are normalised so that this is the true angle seen from the centre, not the
    // ellipse's own parameter, which would scale the two parts by the radii.
    const double angle = std::atan2(v.dotProduct(e->minorAxis().normal()), v.dotProduct(e->majorAxis().normal()));
    // atan2 answers between -pi and pi, so a start angle of 5.5 comes out as about -0.783. The
    // difference is then a whole turn, which remainder brings back to 0.
    EXPECT_NEAR(std::remainder(angle - e->startAngle(), 2 * M_PI), 0, 1e-9);
    double len;
    ASSERT_EQ(e->getDistAtParam(t1, len), eOk);
    for (int k = 0; k <= 8; ++k)
    {
      const double u = s + (t1 - s) * k / 8;
      OdGePoint3d p;
      ASSERT_EQ(e->getPointAtParam(u, p), eOk);
      double back;
      ASSERT_EQ(e->getParamAtPoint(p, back), eOk);
      // On a closed ellipse the last sample is the same point as the first, so its parameter may
      // come back as either end and is not compared.
      if (!(e->isClosed() && k == 8))
      {
        EXPECT_NEAR(back, u, 1e-9);
      }
      double d, u2;
      ASSERT_EQ(e->getDistAtParam(u, d), eOk);
      ASSERT_EQ(e->getParamAtDist(d, u2), eOk);
      EXPECT_NEAR(u2, u, 1e-7);
      OdGePoint3d near;
      // Moving p along the normal lifts it straight off the ellipse's plane, so the closest point
      // must still be p.
      e->getClosestPointTo(p + e->normal() * 2, near);
      EXPECT_TRUE(near.isEqualTo(p, OdGeTol(1e-7)));
    }
    OdGePoint3d p;
    // A parameter past the end is refused on closed ellipses too; it does not wrap round.
    EXPECT_EQ(e->getPointAtParam(t1 + 1, p), eInvalidInput);
    // Pieces join back to the whole.
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(e->getSplitCurves(OdGeDoubleArray{s + (t1 - s) * 0.3, s + (t1 - s) * 0.6}, pieces), eOk);
    // Two cuts make three pieces of an open arc. On a closed ellipse the start point is not a cut,
    // so the piece running across it stays whole and there are two.
    EXPECT_EQ(pieces.size(), e->isClosed() ? 2u : 3u);
    EXPECT_NEAR(totalLength(pieces), len, 1e-7);
    // Reversed, the same points the other way.
    OdDbEllipsePtr r = OdDbEllipsePtr(e->clone());
    // The reversal is done on a clone, because e is still needed for comparison.
    ASSERT_EQ(r->reverseCurve(), eOk);
    OdGePoint3d a, b;
    e->getStartPoint(a);
    r->getEndPoint(b);
    EXPECT_TRUE(a.isEqualTo(b, OdGeTol(1e-9)));
    EXPECT_NEAR(curveLength(r.get()), len, 1e-7);
  }
}

TEST(DbEllipse, TransformsKeepTheCurve)
{
  // The mirrors reverse the sense of rotation, and the uneven scaling changes the directions and
  // ratio of the axes, so the transformed ellipse cannot simply keep its old angles.
  const OdGeMatrix3d xforms[] = {
    OdGeMatrix3d::rotation(0.8, OdGeVector3d::kZAxis, OdGePoint3d(1, 1, 0)),
    OdGeMatrix3d::mirroring(OdGeLine3d(OdGePoint3d(), OdGeVector3d(0, 1, 0))),
    OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(1, 0, 0), OdGeVector3d::kXAxis)),
    OdGeMatrix3d::scaling(OdGeScale3d(2, 0.5, 1)),
    OdGeMatrix3d::rotation(0.4, OdGeVector3d::kXAxis),
  };
  for (const Case& c : kEllipses)
    for (const OdGeMatrix3d& x : xforms)
    {
      SCOPED_TRACE(c.name);
      OdDbEllipsePtr e = c.make();
      OdDbEllipsePtr t = OdDbEllipsePtr(e->clone());
      ASSERT_EQ(t->transformBy(x), eOk);
      double s, end;
      e->getStartParam(s);
      e->getEndParam(end);
      for (int k = 0; k <= 6; ++k)
      {
        OdGePoint3d p;
        e->getPointAtParam(s + (end - s) * k / 6, p);
        double u;
        // Parameters may differ after the transform, so only success is asked for: each moved
        // sample must still be found on the transformed curve.
        EXPECT_EQ(t->getParamAtPoint(x * p, u), eOk) << k;
      }
      OdGePoint3d a, b;
      e->getStartPoint(a);
      t->getStartPoint(b);
      // An open arc must keep its start at the moved start, under the mirrors as well. A full
      // ellipse may begin elsewhere once its axes change, so it is left out.
      if (!e->isClosed())
      {
        EXPECT_TRUE(b.isEqualTo(x * a, OdGeTol(1e-7)));
      }
    }
}

// Refused are a zero major axis, a ratio above 1, a major axis not at right angles to the normal,
// and a zero ratio. A refusal throws and must leave the old values in place.
TEST(DbEllipse, BadAxesAreRefused)
{
  OdDbEllipsePtr e = makeEllipse(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5);
  EXPECT_THROW(e->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(), 0.5), OdError);
  EXPECT_THROW(e->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(1, 0, 0), 1.5), OdError);
  EXPECT_THROW(e->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(1, 0, 1), 0.5), OdError);
  EXPECT_THROW(e->setRadiusRatio(0), OdError);
  // Unchanged by the refusals.
  EXPECT_TRUE(e->majorAxis().isEqualTo(OdGeVector3d(2, 0, 0)));
  EXPECT_EQ(e->radiusRatio(), 0.5);
}

TEST(DbEllipse, SnapsAreaAndIntersections)
{
  OdDbEllipsePtr e = makeEllipse(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), 0.5);
  double area;
  e->getArea(area);
  // The radii are 4 and 4 * 0.5 = 2, so the area is pi * 4 * 2.
  EXPECT_NEAR(area, M_PI * 8, 1e-12);
  OdGePoint3dArray pts;
  e->getOsnapPoints(OdDb::kOsModeQuad, 0, OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d::kIdentity, pts);
  EXPECT_EQ(pts.size(), 4u);
  pts.clear();
  // Tangents from a point on the major axis beyond the curve touch it symmetrically.
  e->getOsnapPoints(OdDb::kOsModeTan, 0, OdGePoint3d(), OdGePoint3d(8, 0, 0), OdGeMatrix3d::kIdentity, pts);
  ASSERT_EQ(pts.size(), 2u);
  // The points of contact from (8, 0) satisfy 8x / 16 = 1, so x = 2 and y = 2 * sqrt(1 - 4/16) =
  // sqrt(3), above or below the axis. The order of the two is not fixed, hence fabs.
  EXPECT_NEAR(pts[0].x, 2, 1e-9);
  EXPECT_NEAR(std::fabs(pts[0].y), std::sqrt(3.0), 1e-9);
  OdGeExtents3d ext;
  e->getGeomExtents(ext);
  EXPECT_TRUE(ext.maxPoint().isEqualTo(OdGePoint3d(4, 2, 0), OdGeTol(1e-9)));

  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(-10, 1, 0));
  line->setEndPoint(OdGePoint3d(10, 1, 0));
  pts.clear();
  ASSERT_EQ(e->intersectWith(line.get(), OdDb::kOnBothOperands, pts), eOk);
  ASSERT_EQ(pts.size(), 2u);
  // At y = 1, x * x / 16 + 1/4 = 1 gives x * x = 12.
  EXPECT_NEAR(std::fabs(pts[0].x), std::sqrt(12.0), 1e-8);
  // An arc of the upper half meets the line once unextended, twice extended.
  OdDbEllipsePtr half = makeEllipse(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), 0.5, 0, M_PI / 2);
  // The arc runs from (4, 0) to (0, 2), so only the crossing at x = +sqrt(12) lies on it.
  pts.clear();
  half->intersectWith(line.get(), OdDb::kOnBothOperands, pts);
  EXPECT_EQ(pts.size(), 1u);
  pts.clear();
  // The arc is the argument here, so kExtendArg completes it to the full ellipse and the crossing
  // at x = -sqrt(12) counts too.
  line->intersectWith(half.get(), OdDb::kExtendArg, pts);
  EXPECT_EQ(pts.size(), 2u);
  // With a polyline through the centre.
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  p->addVertexAt(0, OdGePoint2d(-5, 0));
  p->addVertexAt(1, OdGePoint2d(5, 0));
  pts.clear();
  // Asked from the polyline's side, with the ellipse as the argument; the crossings are the ends
  // of the major axis, at x = -4 and 4.
  ASSERT_EQ(p->intersectWith(e.get(), OdDb::kOnBothOperands, pts), eOk);
  EXPECT_EQ(pts.size(), 2u);
}

TEST(DbEllipse, DrawsAndFileFieldsRoundTrip)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  for (const Case& c : kEllipses)
  {
    SCOPED_TRACE(c.name);
    OdDbEllipsePtr e = c.make();
    OdResult r;
    OdDbEllipsePtr q = fileRoundTrip(e.get(), db.get(), &r);
    ASSERT_EQ(r, eOk);
    EXPECT_TRUE(q->center().isEqualTo(e->center()));
    EXPECT_TRUE(q->majorAxis().isEqualTo(e->majorAxis()));
    EXPECT_TRUE(q->normal().isEqualTo(e->normal()));
    EXPECT_NEAR(curveLength(q.get()), curveLength(e.get()), 1e-9);
    EXPECT_EQ(q->isClosed(), e->isClosed());
    OdGiRecordingDraw rec;
    e->worldDraw(&rec);
    // The whole curve must go out as one primitive, since only the first is sampled below.
    ASSERT_EQ(rec.primitives().size(), 1u);
    // What is drawn passes through the curve's ends.
    const auto samples = rec.primitives()[0].samplePoints(1e-3);
    OdGePoint3d endPt;
    e->getEndPoint(endPt);
    EXPECT_TRUE(samples.back().isEqualTo(endPt, OdGeTol(1e-9)));
  }
  // A file's ellipse with a zero major axis is refused.
  OdDbEllipsePtr e = kEllipses[0].make();
  OdDbTagBuffer buf;
  {
    OdDbMemoryFiler out(buf, db.get(), OdDbDxfFiler::kFileFiler);
    e->dxfOutFields(&out);
  }
  // Groups 11, 21 and 31 hold the major axis of an ELLIPSE. Zeroing them after a good write leaves
  // the rest of the record valid, so the axis alone causes the refusal, which dxfInFields reports
  // as a result rather than by throwing.
  for (auto& tag : buf.tags)
    if (tag.code == 11 || tag.code == 21 || tag.code == 31)
      tag.d = 0;
  OdDbMemoryFiler in(buf, db.get(), OdDbDxfFiler::kFileFiler);
  OdDbEllipsePtr bad = OdDbEllipse::createObject();
  EXPECT_EQ(bad->dxfInFields(&in), eBadDxfFile);
}

TEST(DbEllipse, SplineFitsThroughPointsOfTheEllipse)
{
  for (const Case& c : kEllipses)
  {
    SCOPED_TRACE(c.name);
    const OdDbEllipsePtr e = c.make();
    OdDbSplinePtr spline;
    ASSERT_EQ(e->getSpline(spline), eOk);
    ASSERT_TRUE(spline && spline->numFitPoints() >= 3);
    OdGePoint3d start, end, first, last;
    e->getStartPoint(start);
    e->getEndPoint(end);
    spline->getFitPointAt(0, first);
    spline->getFitPointAt(spline->numFitPoints() - 1, last);
    // For a closed ellipse start and end coincide, so the first and last fit points must both lie
    // there.
    EXPECT_TRUE(first.isEqualTo(start, OdGeTol(1e-9)));
    EXPECT_TRUE(last.isEqualTo(end, OdGeTol(1e-9)));
    for (int i = 0; i < spline->numFitPoints(); ++i)
    {
      OdGePoint3d p, closest;
      spline->getFitPointAt(i, p);
      ASSERT_EQ(e->getClosestPointTo(p, closest), eOk);
      // The fit points themselves must lie on the ellipse almost exactly.
      EXPECT_LT(p.distanceTo(closest), 1e-9) << i;
    }
    // Between the fit points the spline keeps close to the ellipse.
    double s0, s1;
    spline->getStartParam(s0);
    spline->getEndParam(s1);
    for (double f : {0.13, 0.5, 0.77})
    {
      OdGePoint3d p, closest;
      spline->getPointAtParam(s0 + (s1 - s0) * f, p);
      e->getClosestPointTo(p, closest);
      // The spline only approximates the ellipse here, so the allowance is looser and grows with
      // size: 0.004 for a major radius of 4.
      EXPECT_LT(p.distanceTo(closest), 1e-3 * e->majorRadius()) << f;
    }
  }
  // Other curves have none.
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  OdDbSplinePtr none;
  EXPECT_EQ(line->getSpline(none), eNotApplicable);
}
