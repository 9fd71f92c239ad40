/*
 * Exercises spline curves built from control data, fit points and elliptical arcs, then edits,
 * splits, joins, transforms and projects them. Shapes are compared by sampling one curve and
 * measuring the distance to the other, so the parameterization may differ wherever only the shape
 * must hold. One small cubic serves as the reference for the refusal, editing and projection
 * tests. Refused input is expected to raise OdError and to leave an existing curve as it was.
 */
#include "OdError.h"
#include "OdGeEllipArc2d.h"
#include "OdGeEllipArc3d.h"
#include "OdGeMatrix3d.h"
#include "OdGeNurbCurve2d.h"
#include "OdGeNurbCurve3d.h"
#include "OdGePlane.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
OdGeKnotVector knotsOf(std::initializer_list<double> k)
{
  return OdGeKnotVector(OdGeDoubleArray(k));
}

// Five control points of degree 3 need 5 + 3 + 1 = 9 knots. The end knots are repeated four times,
// so the curve starts at (0, 0, 0) and ends at (6, 0, 2); the parameter runs from 0 to 2.
OdGeNurbCurve3d cubic()
{
  return OdGeNurbCurve3d(3, knotsOf({0, 0, 0, 0, 1, 2, 2, 2, 2}),
                         {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {5, 1, 0}, {6, 0, 2}});
}

// Measures one way only: 51 samples of a, each to its nearest point on b. Parts of b that a does
// not reach go unnoticed, so swap the arguments for a second call when both extents matter.
double maxDistance(const OdGeCurve3d& a, const OdGeCurve3d& b)
{
  OdGeInterval iv;
  a.getInterval(iv);
  double worst = 0.0;
  for (int i = 0; i <= 50; ++i)
  {
    worst = std::max(worst, b.distanceTo(a.evalPoint(iv.lowerBound() + iv.length() * i / 50)));
  }
  return worst;
}

TEST(OdGeNurbCurve3dTest, InterpolationMeetsFitPointsAndTangents)
{
  const OdGePoint3dArray sets[] = {
      {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}},
      {{0, 0, 0}, {10, 0, 0}, {10.5, 0.5, 0}, {11, 5, 3}, {0, 5, 0}},
      {{0, 0, 0}, {5, 5, 5}},
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0}}, // a repeated point is skipped
  };
  const OdGe::OdGeKnotParameterization rules[] = {OdGe::kChord, OdGe::kSqrtChord, OdGe::kUniform};
  for (const OdGePoint3dArray& pts : sets)
  {
    for (OdGe::OdGeKnotParameterization rule : rules)
    {
      for (int tangents = 0; tangents < 2; ++tangents)
      {
        const OdGeVector3d ts(0, 1, 0), te(1, 0, 1);
        const OdGeNurbCurve3d c(pts, ts, te, tangents != 0, tangents != 0, rule);
        for (const OdGePoint3d& p : pts)
        {
          EXPECT_LE(c.distanceTo(p), 1e-9) << rule << " " << tangents;
        }
        OdGeInterval iv;
        c.getInterval(iv);
        EXPECT_TRUE(c.evalPoint(iv.lowerBound()).isEqualTo(pts.front(), OdGeTol(1e-9)));
        EXPECT_TRUE(c.evalPoint(iv.upperBound()).isEqualTo(pts.back(), OdGeTol(1e-9)));
        if (tangents)
        {
          OdGeVector3dArray d;
          c.evalPoint(iv.lowerBound(), 1, d);
          EXPECT_TRUE(d[0].isCodirectionalTo(ts, OdGeTol(1e-9)));
          c.evalPoint(iv.upperBound(), 1, d);
          EXPECT_TRUE(d[0].isCodirectionalTo(te, OdGeTol(1e-9)));
        }
        // The count includes the repeated point: the last set must report 4 although the curve
        // skips one.
        EXPECT_EQ(c.numFitPoints(), static_cast<int>(pts.size()));
        EXPECT_EQ(c.getFitKnotParameterization(), rule);
      }
    }
  }
}

TEST(OdGeNurbCurve3dTest, ClosedFitPointsGiveASmoothSeam)
{
  const OdGePoint3dArray ring = {{0, 0, 0}, {2, 0, 0}, {3, 2, 0}, {1, 3, 0}, {-1, 1, 0}, {0, 0, 0}};
  // No tangents are given and both flags are off, so the closed form has to follow from the equal
  // first and last points.
  const OdGeNurbCurve3d c(ring, OdGeVector3d(), OdGeVector3d(), false, false);
  EXPECT_TRUE(c.isClosed());
  for (const OdGePoint3d& p : ring)
  {
    EXPECT_LE(c.distanceTo(p), 1e-9);
  }
  OdGeInterval iv;
  c.getInterval(iv);
  OdGeVector3dArray d0, d1;
  c.evalPoint(iv.lowerBound(), 2, d0);
  c.evalPoint(iv.upperBound(), 2, d1);
  // The seam has no kink: the same tangent on both sides.
  EXPECT_TRUE(d0[0].isEqualTo(d1[0], OdGeTol(1e-7)));
}

TEST(OdGeNurbCurve3dTest, ApproximationStaysWithinTheFitTolerance)
{
  OdGePoint3dArray pts;
  for (int i = 0; i <= 40; ++i)
  {
    pts.push_back({i * 0.25, std::sin(i * 0.25), 0.1 * std::cos(i * 0.5)});
  }
  const OdGeNurbCurve3d c(pts, OdGeTol(0.01));
  for (const OdGePoint3d& p : pts)
  {
    EXPECT_LE(c.distanceTo(p), 0.0101);
  }
  OdGeTol tol;
  ASSERT_TRUE(c.getFitTolerance(tol));
  EXPECT_DOUBLE_EQ(tol.equalPoint(), 0.01);
}

TEST(OdGeNurbCurve3dTest, BadInputIsRefusedAndChangesNothing)
{
  // The same curve goes through the whole table, so damage done by one refused set would also show
  // in the later cases.
  OdGeNurbCurve3d c = cubic();
  const OdGePoint3dArray five = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {5, 1, 0}, {6, 0, 2}};
  struct Case
  {
    int degree;
    OdGeKnotVector knots;
    OdGePoint3dArray points;
    OdGeDoubleArray weights;
  };
  // A row breaks one rule while the others hold. Degree 0, for example, comes with 5 + 0 + 1 = 6
  // knots, the right count, so the degree alone must cause the refusal.
  const Case cases[] = {
      {3, knotsOf({0, 0, 0, 0, 2, 1, 2, 2, 2}), five, {}},  // knots out of order
      {3, knotsOf({0, 0, 0, 0, 1, 2, 2, 2}), five, {}},     // one knot short
      {3, knotsOf({0, 0, 0, 0, 1, 2, 2, 2, 2}), five, {1, 1, 0, 1, 1}}, // zero weight
      {3, knotsOf({0, 0, 0, 0, 1, 2, 2, 2, 2}), five, {1, 1}},          // weights short
      {0, knotsOf({0, 1, 2, 3, 4, 5}), five, {}},                       // degree 0
      {3, knotsOf({1, 1, 1, 1, 1, 1, 1, 1, 1}), five, {}},              // empty range
  };
  for (const Case& k : cases)
  {
    try
    {
      c.set(k.degree, k.knots, k.points, k.weights);
      ADD_FAILURE() << "accepted";
    }
    catch (const OdError& e)
    {
      EXPECT_EQ(e.code(), eInvalidInput);
    }
    EXPECT_EQ(c.numKnots(), 9);
    EXPECT_LE(maxDistance(c, cubic()), 1e-12);
  }
  try
  {
    // Coincident fit points are well-formed data without a shape, hence a different code from the
    // table above.
    OdGeNurbCurve3d(OdGePoint3dArray{{1, 1, 1}, {1, 1, 1}}, OdGeTol());
    ADD_FAILURE() << "accepted";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eDegenerateGeometry);
  }
}

TEST(OdGeNurbCurve3dTest, EditsKeepTheShape)
{
  const OdGeNurbCurve3d original = cubic();
  OdGeNurbCurve3d c = original;
  c.insertKnot(0.5);
  EXPECT_EQ(c.numKnots(), 10);
  EXPECT_EQ(c.numControlPoints(), 6);
  EXPECT_LE(maxDistance(c, original), 1e-9);
  c.elevateDegree(1);
  EXPECT_EQ(c.degree(), 4);
  EXPECT_LE(maxDistance(c, original), 1e-9);
  EXPECT_THROW(c.insertKnot(7.0), OdError);

  OdGeNurbCurve3d r = original;
  r.reverseParam();
  EXPECT_TRUE(r.evalPoint(r.knots().startParam()).isEqualTo({6, 0, 2}));
  EXPECT_LE(maxDistance(r, original), 1e-9);

  OdGeNurbCurve3d joined = original;
  const OdGeNurbCurve3d tail(OdGePoint3dArray{{6, 0, 2}, {8, 1, 2}, {9, 3, 2}}, OdGeVector3d(), OdGeVector3d(),
                             false, false);
  // The tail starts at (6, 0, 2), where the original ends. The joined curve then ends at (9, 3,
  // 2), away from the start of the original, so the second join must be refused.
  joined.joinWith(tail);
  EXPECT_NEAR(joined.length(), original.length() + tail.length(), 1e-6);
  EXPECT_THROW(joined.joinWith(original), OdError);

  OdGeCurve3d *a = nullptr, *b = nullptr;
  // The pieces come back as separate objects that the caller has to delete.
  original.getSplitCurves(1.0, a, b);
  ASSERT_TRUE(a && b);
  EXPECT_NEAR(a->length() + b->length(), original.length(), 1e-6);
  delete a;
  delete b;

  OdGeNurbCurve3d moved = original;
  const OdGeMatrix3d m = OdGeMatrix3d::rotation(0.3, OdGeVector3d(1, 1, 0), OdGePoint3d(2, 0, 0)) *
                         OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1));
  // The scale acts before the rotation. Both sides are evaluated at 0.7, so the transformation may
  // not change the parameterization either.
  moved.transformBy(m);
  EXPECT_TRUE(moved.evalPoint(0.7).isEqualTo(m * original.evalPoint(0.7), OdGeTol(1e-9)));
}

TEST(OdGeNurbCurve3dTest, ExactFormOfAnEllipticalArc)
{
  // The axes are perpendicular but not of unit length, and the sweep of 3.8 exceeds half a turn.
  // An ellipse has no exact polynomial form, so the spline must carry weights.
  const OdGeEllipArc3d e(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 1, 0), OdGeVector3d(-1, 1, 1), 4.0, 1.5, 0.2, 4.0);
  const OdGeNurbCurve3d n(e);
  EXPECT_TRUE(n.isRational());
  EXPECT_LE(maxDistance(n, e), 1e-9);
  EXPECT_LE(maxDistance(e, n), 1e-9);
  EXPECT_NEAR(n.length(), e.length(), 1e-7);
  OdGeInterval iv;
  n.getInterval(iv);
  EXPECT_TRUE(n.evalPoint(iv.lowerBound()).isEqualTo(e.startPoint(), OdGeTol(1e-9)));
}

TEST(OdGeNurbCurve3dTest, ClosestPointsAndProjection)
{
  const OdGeNurbCurve3d c = cubic();
  for (int i = 0; i <= 40; ++i)
  {
    const OdGePoint3d p = c.evalPoint(i * 0.05);
    EXPECT_TRUE(c.evalPoint(c.paramOf(p)).isEqualTo(p, OdGeTol(1e-8))) << i;
  }
  const OdGePoint3d off(3, 6, 0);
  const OdGePoint3d q = c.closestPointTo(off);
  OdGeVector3dArray d;
  c.evalPoint(c.paramOf(off), 1, d);
  // At a nearest point inside the curve, the line to the outside point is perpendicular to the
  // tangent. This need not hold if the nearest point is an end, so choose the outside point with
  // care.
  EXPECT_NEAR(d[0].normal().dotProduct((off - q).normal()), 0.0, 1e-7);

  const OdGePlane plane(OdGePoint3d(0, 0, -1), OdGeVector3d(0, 0.2, 1));
  // The direction has a dot product of 1 with the plane normal, so it is not parallel to the plane
  // and the projection exists. The image must keep the parameter of the source curve.
  std::unique_ptr<OdGeCurve3d> image(c.project(plane, OdGeVector3d(0.3, 0, 1)));
  ASSERT_TRUE(image);
  for (int i = 0; i <= 20; ++i)
  {
    const double t = i * 0.1;
    EXPECT_TRUE(plane.isOn(image->evalPoint(t), OdGeTol(1e-9)));
    EXPECT_TRUE(image->evalPoint(t).isEqualTo(c.evalPoint(t).project(plane, OdGeVector3d(0.3, 0, 1)), OdGeTol(1e-9)));
  }
}

TEST(OdGeNurbCurve2dTest, PlaneSpline)
{
  const OdGeNurbCurve2d c(OdGePoint2dArray{{0, 0}, {1, 1}, {3, 0}}, OdGeVector2d(), OdGeVector2d(), false, false);
  EXPECT_EQ(c.type(), 36);
  EXPECT_TRUE(c.isOn(OdGePoint2d(1, 1), OdGeTol(1e-9)));
  EXPECT_EQ(c.numFitPoints(), 3);
  const OdGeNurbCurve2d e(OdGeEllipArc2d(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 2, 1));
  EXPECT_TRUE(e.isClosed());
  // The perimeter of a full ellipse with semi-axes 2 and 1; an arc given without angles makes the
  // whole turn.
  EXPECT_NEAR(e.length(), 9.688448220547675, 1e-7);
}
}
