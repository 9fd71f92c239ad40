/*
 * Checks OdDbSpline in its two forms, one defined by fit points and one by control points with
 * knots and weights. Two factories build the forms, and a table of open, closed, spatial and
 * rational curves drives the tests of parameter conversion, splitting, exploding and file round
 * trips. The remaining tests edit single splines step by step, so the counts and positions they
 * expect depend on the order of the calls before them. Refused calls are checked as well, some
 * reporting a status code and others throwing OdError.
 */
#include "EntityTestSupport.h"
#include "OdDbLine.h"
#include "OdDbSpline.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGiRecordingDraw.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace EntityTest;

namespace
{
// Builds a cubic spline through the points with a fit tolerance of 0. An end tangent the caller
// leaves out is passed as a zero vector.
OdDbSplinePtr fitSpline(const OdGePoint3dArray& pts, const OdGeVector3d& s = OdGeVector3d(),
                        const OdGeVector3d& e = OdGeVector3d())
{
  OdDbSplinePtr sp = OdDbSpline::createObject();
  sp->setFitData(pts, 3, 0.0, s, e);
  return sp;
}

// A clamped uniform control spline on 0..2, as the drawing commands build them.
OdDbSplinePtr controlSpline(const OdGePoint3dArray& pts, int degree)
{
  // A curve of degree d needs at least d + 1 control points, so the degree is lowered when there
  // are too few: three points with degree 3 give degree 2.
  const int n = int(pts.size()), d = std::min(degree, n - 1);
  OdGeDoubleArray knots(size_t(d + 1), 0.0);
  // The inner knots divide 0..2 evenly, and the total comes to n + d + 1. Five points of degree 3
  // give one inner knot, 1 * 2.0 / 2 = 1, and 9 knots in all; six points of degree 2 give 0.5, 1
  // and 1.5, again 9 in all.
  for (int i = 1; i <= n - d - 1; ++i)
    knots.push_back(i * 2.0 / (n - d));
  // Repeating each end knot d + 1 times makes the curve start at the first control point and end
  // at the last one.
  knots.insert(knots.end(), size_t(d + 1), 2.0);
  OdDbSplinePtr sp = OdDbSpline::createObject();
  sp->setNurbsData(d, false, false, false, pts, knots, OdGeDoubleArray(), 0.0);
  return sp;
}

const OdGePoint3dArray kWave = {{0, 0, 0}, {2, 3, 0}, {5, 1, 0}, {8, 4, 0}, {10, 0, 0}};
// The first point is repeated at the end, and this is what makes the fitted curve closed.
const OdGePoint3dArray kRing = {{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {0, 4, 0}, {0, 0, 0}};
const OdGePoint3dArray kHelix = {{0, 0, 0}, {3, 0, 1}, {3, 3, 2}, {0, 3, 3}, {0, 0, 4}, {3, 0, 5}};

struct Case
{
  const char* name;
  // Called once in each test that uses the row, so a test gets its own spline and may change it
  // freely.
  OdDbSplinePtr (*make)();
};
const Case kCases[] = {
    {"fit wave", [] { return fitSpline(kWave); }},
    {"fit wave with tangents", [] { return fitSpline(kWave, OdGeVector3d(0, 1, 0), OdGeVector3d(1, -1, 0)); }},
    {"closed fit ring", [] { return fitSpline(kRing); }},
    {"cubic control", [] { return controlSpline(kWave, 3); }},
    {"quadratic control in space", [] { return controlSpline(kHelix, 2); }},
    {"rational", [] {
       OdDbSplinePtr sp = controlSpline(kWave, 3);
       // One weight that differs from the others is enough to make the spline rational, so this
       // row covers the weighted path in every test that uses the table.
       sp->setWeightAt(2, 3.0);
       return sp;
     }},
};
} // namespace

// Parameters, points and distances agree with each other along the curve.
TEST(DbSpline, CurveInterfaceRoundTrips)
{
  for (const Case& c : kCases)
  {
    // Names the row in failure messages. A failing ASSERT leaves the whole test, so the rows after
    // it do not run.
    SCOPED_TRACE(c.name);
    OdDbSplinePtr sp = c.make();
    double s, e, len;
    ASSERT_EQ(sp->getStartParam(s), eOk);
    ASSERT_EQ(sp->getEndParam(e), eOk);
    ASSERT_EQ(sp->getDistAtParam(e, len), eOk);
    EXPECT_GT(len, 1.0);
    for (double f : {0.0, 0.13, 0.5, 0.77, 1.0})
    {
      const double t = s + (e - s) * f;
      OdGePoint3d p;
      ASSERT_EQ(sp->getPointAtParam(t, p), eOk);
      double back;
      ASSERT_EQ(sp->getParamAtPoint(p, back), eOk);
      OdGePoint3d q;
      sp->getPointAtParam(back, q);
      // The points are compared and not the parameters: on the closed ring the start and the end
      // are one point, so either parameter is a right answer.
      EXPECT_LT(p.distanceTo(q), 1e-7);
      double d, t2;
      ASSERT_EQ(sp->getDistAtParam(t, d), eOk);
      ASSERT_EQ(sp->getParamAtDist(d, t2), eOk);
      // Distance grows steadily along the curve, so here the parameter itself must come back,
      // within a tolerance scaled to the parameter range.
      EXPECT_NEAR(t2, t, 1e-6 * (e - s));
      OdGePoint3d near;
      sp->getClosestPointTo(p + OdGeVector3d(0, 0, 0), near);
      EXPECT_LT(near.distanceTo(p), 1e-6);
    }
    OdGePoint3d p;
    // Parameters past the end are refused, not clamped, and a point off the curve has no
    // parameter.
    EXPECT_EQ(sp->getPointAtParam(e + 1.0, p), eInvalidInput);
    EXPECT_EQ(sp->getParamAtPoint(OdGePoint3d(100, 100, 100), s), eInvalidInput);
  }
}

// Split pieces join back to the original: lengths sum up and the ends meet.
TEST(DbSpline, SplitPiecesJoinBack)
{
  for (const Case& c : kCases)
  {
    SCOPED_TRACE(c.name);
    OdDbSplinePtr sp = c.make();
    double s, e;
    sp->getStartParam(s);
    sp->getEndParam(e);
    const double len = curveLength(sp.get());
    OdRxObjectPtrArray pieces;
    // The cuts are given in descending order, so the joints checked below also show that the
    // pieces come back in order along the curve.
    ASSERT_EQ(sp->getSplitCurves(OdGeDoubleArray{s + (e - s) * 0.7, s + (e - s) * 0.3}, pieces), eOk);
    // A closed curve is cut twice into two, an open one into three.
    EXPECT_EQ(pieces.size(), sp->isClosed() ? 2u : 3u);
    EXPECT_NEAR(totalLength(pieces), len, 1e-6 * len);
    // Only neighbours in the list are compared. For a closed curve the joint between the last
    // piece and the first is not checked.
    for (size_t i = 0; i + 1 < pieces.size(); ++i)
    {
      OdGePoint3d a, b;
      OdDbCurvePtr(pieces[i])->getEndPoint(a);
      OdDbCurvePtr(pieces[i + 1])->getStartPoint(b);
      EXPECT_LT(a.distanceTo(b), 1e-7);
    }
  }
}

// Explode gives lines close to the curve that run from its start to its end.
TEST(DbSpline, ExplodeKeepsTheGeometry)
{
  for (const Case& c : kCases)
  {
    SCOPED_TRACE(c.name);
    OdDbSplinePtr sp = c.make();
    OdRxObjectPtrArray lines;
    ASSERT_EQ(sp->explode(lines), eOk);
    ASSERT_GT(lines.size(), 4u);
    OdGePoint3d s, e, a, b;
    sp->getStartPoint(s);
    sp->getEndPoint(e);
    OdDbLinePtr(lines.front())->getStartPoint(a);
    OdDbLinePtr(lines.back())->getEndPoint(b);
    EXPECT_LT(a.distanceTo(s), 1e-9);
    EXPECT_LT(b.distanceTo(e), 1e-9);
    OdGeExtents3d ext;
    sp->getGeomExtents(ext);
    // The allowed gap grows with the size of the curve: a diagonal of 10 allows 0.02.
    const double tol = ext.diagonal().length() * 2e-3;
    for (const OdRxObjectPtr& o : lines)
    {
      OdDbLinePtr l = OdDbLinePtr(o);
      // The ends of a line are expected on the curve, so the middle is where a chord strays
      // noticeably from it.
      OdGePoint3d m = l->startPoint() + (l->endPoint() - l->startPoint()) * 0.5, q;
      sp->getClosestPointTo(m, q);
      EXPECT_LT(q.distanceTo(m), tol);
    }
    // Chords are shorter than the arcs they replace, so the lengths agree only to within one
    // percent.
    EXPECT_NEAR(totalLength(lines), curveLength(sp.get()), 0.01 * curveLength(sp.get()));
  }
}

// Fit editing: points inserted, moved and removed, refusals that change nothing.
TEST(DbSpline, FitPointEditing)
{
  OdDbSplinePtr sp = fitSpline(kWave);
  EXPECT_EQ(sp->type(), OdDbSpline::kFitPoints);
  EXPECT_EQ(sp->numFitPoints(), 5);
  // An index equal to the number of fit points appends, so the new point becomes the end of the
  // curve.
  EXPECT_EQ(sp->insertFitPointAt(5, OdGePoint3d(12, 2, 0)), eOk);
  EXPECT_EQ(sp->numFitPoints(), 6);
  OdGePoint3d end;
  sp->getEndPoint(end);
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(12, 2, 0)));
  // On top of its neighbour: refused, as the preview trackers rely on.
  EXPECT_EQ(sp->insertFitPointAt(6, OdGePoint3d(12, 2, 0)), eInvalidInput);
  EXPECT_EQ(sp->numFitPoints(), 6);
  EXPECT_EQ(sp->setFitPointAt(2, OdGePoint3d(5, 5, 0)), eOk);
  double t;
  // Finding a parameter for the new position shows that the curve was fitted again and passes
  // through the moved point.
  EXPECT_EQ(sp->getParamAtPoint(OdGePoint3d(5, 5, 0), t), eOk);
  EXPECT_EQ(sp->removeFitPointAt(0), eOk);
  sp->getStartPoint(end);
  EXPECT_TRUE(end.isEqualTo(kWave[1]));
  // A bad index throws here, while the refused insertion above returns a status.
  EXPECT_THROW(sp->setFitPointAt(9, OdGePoint3d()), OdError);
  OdDbSplinePtr two = fitSpline({{0, 0, 0}, {1, 0, 0}});
  // Removing one of two points would leave a single one, which makes no curve.
  EXPECT_EQ(two->removeFitPointAt(0), eDegenerateGeometry);
  // Tangents bend the start.
  ASSERT_EQ(sp->setFitTangents(OdGeVector3d(0, 1, 0), OdGeVector3d()), eOk);
  OdGeVector3d d;
  // The derivative is taken at parameter 0, which is the start of a fit spline; its direction must
  // follow the tangent just set.
  sp->getFirstDeriv(0.0, d);
  EXPECT_NEAR(d.normal().y, 1.0, 1e-6);
  EXPECT_EQ(sp->setFitTol(0.5), eOk);
  EXPECT_DOUBLE_EQ(sp->fitTolerance(), 0.5);
  // Degenerate fit data leaves the spline as it was.
  EXPECT_THROW(sp->setFitData({{1, 1, 1}}, 3, 0.0, OdGeVector3d(), OdGeVector3d()), OdError);
  // Five good points are still refused with degree 2. The count below stays at 5, from the six
  // points less the one removed.
  EXPECT_THROW(sp->setFitData(kWave, 2, 0.0, OdGeVector3d(), OdGeVector3d()), OdError);
  EXPECT_EQ(sp->numFitPoints(), 5);
}

// Control editing, knots and degree keep the shape where they should.
TEST(DbSpline, ControlDataEditing)
{
  OdDbSplinePtr sp = controlSpline(kWave, 3);
  EXPECT_EQ(sp->degree(), 3);
  EXPECT_EQ(sp->numKnots(), 9);
  OdGePoint3d before, after;
  sp->getPointAtParam(0.7, before);
  // Inserting a knot adds one knot and one control point, from 9 to 10 and from 5 to 6, without
  // moving the curve.
  ASSERT_EQ(sp->insertKnot(0.7), eOk);
  EXPECT_EQ(sp->numKnots(), 10);
  EXPECT_EQ(sp->numControlPoints(), 6);
  sp->getPointAtParam(0.7, after);
  EXPECT_LT(before.distanceTo(after), 1e-9);
  ASSERT_EQ(sp->elevateDegree(5), eOk);
  EXPECT_EQ(sp->degree(), 5);
  sp->getPointAtParam(0.7, after);
  EXPECT_LT(before.distanceTo(after), 1e-8);
  // The degree can only go up: 2 is below the current 5 and is refused, while asking for 5 again
  // succeeds.
  EXPECT_EQ(sp->elevateDegree(2), eInvalidInput);
  EXPECT_EQ(sp->elevateDegree(5), eOk);
  ASSERT_EQ(sp->setControlPointAt(0, OdGePoint3d(-1, -1, 0)), eOk);
  sp->getStartPoint(after);
  EXPECT_TRUE(after.isEqualTo(OdGePoint3d(-1, -1, 0)));
  // A weight of zero is refused, and the spline stays non-rational until the valid weight below is
  // set.
  EXPECT_EQ(sp->setWeightAt(1, 0.0), eInvalidInput);
  EXPECT_FALSE(sp->isRational());
  EXPECT_EQ(sp->setWeightAt(1, 2.0), eOk);
  EXPECT_TRUE(sp->isRational());
  EXPECT_DOUBLE_EQ(sp->weightAt(1), 2.0);
  EXPECT_THROW(sp->setControlPointAt(99, OdGePoint3d()), OdError);
  // Knots of the wrong count are refused with the spline unchanged.
  EXPECT_THROW(sp->setNurbsData(3, false, false, false, kWave, OdGeDoubleArray{0, 1, 2}, OdGeDoubleArray()), OdError);
  EXPECT_EQ(sp->degree(), 5);
  // Editing a control point of a fit spline turns it into a control spline.
  OdDbSplinePtr fit = fitSpline(kWave);
  fit->setControlPointAt(1, OdGePoint3d(1, 5, 0));
  EXPECT_EQ(fit->type(), OdDbSpline::kControlPoints);
  EXPECT_EQ(fit->numFitPoints(), 0);
}

// Between the forms, reversing and closing.
TEST(DbSpline, FormsReverseAndClose)
{
  OdDbSplinePtr sp = fitSpline(kWave);
  const double len = curveLength(sp.get());
  ASSERT_EQ(sp->setType(OdDbSpline::kControlPoints), eOk);
  EXPECT_FALSE(sp->hasFitData());
  // Dropping the fit data leaves the curve itself alone, hence the tight tolerance. Going back
  // below fits new points to it, so the length is kept only to one percent.
  EXPECT_NEAR(curveLength(sp.get()), len, 1e-9);
  ASSERT_EQ(sp->setType(OdDbSpline::kFitPoints), eOk);
  EXPECT_GE(sp->numFitPoints(), 4);
  EXPECT_NEAR(curveLength(sp.get()), len, 0.01 * len);

  OdDbSplinePtr r = fitSpline(kWave);
  ASSERT_EQ(r->reverseCurve(), eOk);
  OdGePoint3d p;
  r->getStartPoint(p);
  EXPECT_TRUE(p.isEqualTo(kWave.back()));
  OdGePoint3d f0;
  // The stored fit points must turn round along with the curve, or a later edit by index would
  // reach the wrong end.
  r->getFitPointAt(0, f0);
  EXPECT_TRUE(f0.isEqualTo(kWave.back()));
  EXPECT_NEAR(curveLength(r.get()), len, 1e-6 * len);

  // Closing keeps the shape of a control spline and adds a straight span.
  OdDbSplinePtr c = controlSpline(kWave, 3);
  OdGePoint3d mid, mid2;
  c->getPointAtParam(1.0, mid);
  EXPECT_FALSE(c->isClosed());
  ASSERT_EQ(oddbSplineMakeClosed(c.get()), eOk);
  EXPECT_TRUE(c->isClosed());
  c->getPointAtParam(1.0, mid2);
  EXPECT_LT(mid.distanceTo(mid2), 1e-9);
  OdDbSplinePtr cf = fitSpline(kWave);
  ASSERT_EQ(oddbSplineMakeClosed(cf.get()), eOk);
  EXPECT_TRUE(cf->isClosed());
  // A fit spline is closed by a sixth fit point, unlike the control spline above.
  EXPECT_EQ(cf->numFitPoints(), 6);
}

// Transforms, extents, grips, snaps, intersections, offsets and drawing.
TEST(DbSpline, GeometricOperations)
{
  OdDbSplinePtr sp = fitSpline(kWave);
  OdGeExtents3d ext;
  ASSERT_EQ(sp->getGeomExtents(ext), eOk);
  EXPECT_NEAR(ext.minPoint().x, 0, 1e-9);
  EXPECT_NEAR(ext.maxPoint().x, 10, 1e-6);
  ASSERT_EQ(sp->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3))), eOk);
  OdGePoint3d p;
  sp->getFitPointAt(0, p);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(1, 2, 3)));
  sp->getStartPoint(p);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(1, 2, 3)));
  OdGePoint3dArray grips;
  sp->getGripPoints(grips);
  EXPECT_EQ(grips.size(), 5u);
  // Grip 4 is the last fit point. It moved from (10, 0, 0) to (11, 2, 3) with the translation, and
  // the grip move takes it to (11, 3, 3).
  ASSERT_EQ(sp->moveGripPointsAt({4}, OdGeVector3d(0, 1, 0)), eOk);
  sp->getEndPoint(p);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(11, 3, 3)));

  OdDbSplinePtr w = fitSpline(kWave);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(-5, 2, 0));
  line->setEndPoint(OdGePoint3d(15, 2, 0));
  OdGePoint3dArray hits;
  ASSERT_EQ(w->intersectWith(line.get(), OdDb::kOnBothOperands, hits), eOk);
  // The fit points have y = 0, 3, 1, 4, 0, so the curve crosses y = 2 once between each pair of
  // neighbours.
  EXPECT_EQ(hits.size(), 4u);
  for (const OdGePoint3d& h : hits)
    EXPECT_NEAR(h.y, 2.0, 1e-6);
  // A short line reaches the curve only when extended.
  line->setEndPoint(OdGePoint3d(-4, 2, 0));
  hits.clear();
  w->intersectWith(line.get(), OdDb::kOnBothOperands, hits);
  EXPECT_TRUE(hits.empty());
  // The line now ends at x = -4, short of the curve's start at x = 0; extended, it crosses at the
  // same four places.
  w->intersectWith(line.get(), OdDb::kExtendArg, hits);
  EXPECT_EQ(hits.size(), 4u);

  OdGePoint3dArray snaps;
  w->getOsnapPoints(OdDb::kOsModeEnd, 0, OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d(), snaps);
  EXPECT_EQ(snaps.size(), 2u);
  snaps.clear();
  w->getOsnapPoints(OdDb::kOsModeNode, 0, OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d(), snaps);
  // Node snaps fall on the fit points, five here, while end snaps give just the two ends.
  EXPECT_EQ(snaps.size(), 5u);

  OdRxObjectPtrArray off;
  ASSERT_EQ(w->getOffsetCurves(0.5, off), eOk);
  ASSERT_EQ(off.size(), 1u);
  OdGePoint3d q, start;
  OdDbCurvePtr(off[0])->getStartPoint(start);
  w->getClosestPointTo(start, q);
  // The nearest point of the source curve must lie one offset distance away, whichever side the
  // offset went to.
  EXPECT_NEAR(q.distanceTo(start), 0.5, 1e-4);

  OdGiRecordingDraw rec;
  EXPECT_TRUE(w->worldDraw(&rec));
  EXPECT_FALSE(rec.primitives().empty());
}

// An empty spline answers with errors, never a crash.
TEST(DbSpline, EmptySplineGivesErrors)
{
  OdDbSplinePtr sp = OdDbSpline::createObject();
  EXPECT_TRUE(sp->isNull());
  double t;
  OdGePoint3d p;
  EXPECT_EQ(sp->getStartParam(t), eDegenerateGeometry);
  EXPECT_EQ(sp->getPointAtParam(0, p), eDegenerateGeometry);
  OdRxObjectPtrArray out;
  EXPECT_EQ(sp->explode(out), eDegenerateGeometry);
  EXPECT_EQ(sp->getSplitCurves(OdGeDoubleArray{0.5}, out), eDegenerateGeometry);
  OdGeExtents3d ext;
  EXPECT_NE(sp->getGeomExtents(ext), eOk);
  EXPECT_EQ(sp->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))), eDegenerateGeometry);
  // No curve can be returned here, so the failure comes as an exception instead of a status.
  EXPECT_THROW(sp->geCurve(), OdError);
}

// Through a file's fields and back: both forms, rational weights, tangents.
TEST(DbSpline, DxfRoundTrip)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  for (const Case& c : kCases)
  {
    SCOPED_TRACE(c.name);
    OdDbSplinePtr sp = c.make();
    OdResult r;
    OdDbSplinePtr back = OdDbSplinePtr(fileRoundTrip(sp.get(), db.get(), &r));
    ASSERT_EQ(r, eOk);
    EXPECT_EQ(back->type(), sp->type());
    EXPECT_EQ(back->numFitPoints(), sp->numFitPoints());
    EXPECT_EQ(back->numControlPoints(), sp->numControlPoints());
    EXPECT_EQ(back->isRational(), sp->isRational());
    EXPECT_EQ(back->isClosed(), sp->isClosed());
    OdGeVector3d s1, e1, s2, e2;
    // Tangents are compared only for the rows whose spline reports them.
    if (sp->getFitTangents(s1, e1) == eOk)
    {
      back->getFitTangents(s2, e2);
      EXPECT_TRUE(s1.isEqualTo(s2));
    }
    for (double f : {0.2, 0.9})
    {
      double s, e;
      sp->getStartParam(s);
      sp->getEndParam(e);
      OdGePoint3d a, b;
      sp->getPointAtParam(s + (e - s) * f, a);
      // The copy is evaluated at the parameters of the original, so the parameter range has to
      // survive the file as well as the shape.
      back->getPointAtParam(s + (e - s) * f, b);
      EXPECT_LT(a.distanceTo(b), 1e-9);
    }
  }
  OdResult r;
  fileRoundTrip(OdDbSpline::createObject().get(), db.get(), &r);
  // A spline without data does not survive the trip; the error comes back through the status
  // argument.
  EXPECT_EQ(r, eBadDxfFile);
}

// Extending: a fit spline through a new end point, a control spline with a straight span;
// a closed spline cut once opens at the cut.
TEST(DbSpline, ExtendAndCutAClosedSpline)
{
  OdDbSplinePtr fit = fitSpline(kWave);
  // The first argument picks the end to extend: false for the end of the curve, true for its
  // start.
  ASSERT_EQ(fit->extend(false, OdGePoint3d(12, 3, 0)), eOk);
  OdGePoint3d e;
  fit->getEndPoint(e);
  EXPECT_TRUE(e.isEqualTo(OdGePoint3d(12, 3, 0)));
  EXPECT_EQ(fit->numFitPoints(), 6);
  ASSERT_EQ(fit->extend(true, OdGePoint3d(-2, 0, 0)), eOk);
  fit->getStartPoint(e);
  EXPECT_TRUE(e.isEqualTo(OdGePoint3d(-2, 0, 0)));

  OdDbSplinePtr ctl = controlSpline(kWave, 3);
  const double len = curveLength(ctl.get());
  OdGePoint3d mid, mid2;
  ctl->getPointAtParam(1.0, mid);
  ASSERT_EQ(ctl->extend(false, OdGePoint3d(13, 4, 0)), eOk);
  ctl->getEndPoint(e);
  EXPECT_TRUE(e.isEqualTo(OdGePoint3d(13, 4, 0), OdGeTol(1e-9)));
  // The added span runs from (10, 0, 0) to (13, 4, 0), a step of 3 by 4, and so adds exactly 5 to
  // the length.
  EXPECT_NEAR(curveLength(ctl.get()), len + 5.0, 1e-6);
  ctl->getPointAtParam(1.0, mid2);
  EXPECT_LT(mid.distanceTo(mid2), 1e-9); // the old part keeps its shape and parameters

  OdDbSplinePtr ring = fitSpline(kRing);
  // A closed curve has no free end to extend.
  EXPECT_EQ(ring->extend(false, OdGePoint3d(9, 9, 0)), eNotApplicable);
  double s, t;
  ring->getStartParam(s);
  ring->getEndParam(t);
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(ring->getSplitCurves(OdGeDoubleArray{s + (t - s) * 0.4}, pieces), eOk);
  ASSERT_EQ(pieces.size(), 1u);
  OdGePoint3d cut, a, b;
  ring->getPointAtParam(s + (t - s) * 0.4, cut);
  OdDbCurvePtr(pieces[0])->getStartPoint(a);
  OdDbCurvePtr(pieces[0])->getEndPoint(b);
  EXPECT_LT(a.distanceTo(cut), 1e-7);
  EXPECT_LT(b.distanceTo(cut), 1e-7);
  // The single piece goes once round the ring from the cut back to the cut, so no length may be
  // lost.
  EXPECT_NEAR(curveLength(OdDbCurvePtr(pieces[0]).get()), curveLength(ring.get()), 1e-6);
}

// A file whose spline makes no curve is refused with a message, not read into a crash.
TEST(DbSpline, FileWithADegenerateSplineIsRefused)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("bad.dxf");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The entity declares no knots, no control points and a single fit point at (1, 1, 0), too
  // little to define a curve.
  f.write("0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\n0\n100\nAcDbEntity\n100\nAcDbSpline\n70\n8\n71\n3\n72\n0\n73\n0\n"
          "74\n1\n11\n1\n21\n1\n31\n0\n0\nENDSEC\n0\nEOF\n");
  // Closing flushes the buffered text to disk before the database reads the file by its path.
  f.close();
  OdDbDatabasePtr db = new OdDbDatabase();
  EXPECT_THROW(db->readFile(OdString(path)), OdError);
}
