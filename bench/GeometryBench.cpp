// Curve-curve intersection and closest point for the curve kinds drawing commands meet most.
#include "OdGeCircArc3d.h"
#include "OdGeCurveCurveInt3d.h"
#include "OdGeEllipArc3d.h"
#include "OdGeLineSeg3d.h"
#include "OdGeNurbCurve3d.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// Thirteen points with x from 0 to 12 on a sine of height 2. The shift is a phase in radians, so
// two waves with different shifts share their x range yet cross each other.
OdGeNurbCurve3d wave(double shift)
{
  OdGePoint3dArray pts;
  for (int i = 0; i <= 12; ++i)
  {
    pts.push_back({i * 1.0, std::sin(i * 0.9 + shift) * 2.0, 0.0});
  }
  return OdGeNurbCurve3d(pts, OdGeVector3d(), OdGeVector3d(), false, false);
}

void BM_IntersectLineLine(benchmark::State& state)
{
  // The diagonals of a 10 by 10 square, which meet in the single point (5, 5).
  const OdGeLineSeg3d a(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0));
  const OdGeLineSeg3d b(OdGePoint3d(0, 10, 0), OdGePoint3d(10, 0, 0));
  for (auto _ : state)
  {
    // The intersection object is built inside the loop, so each pass pays for the whole
    // computation; handing the count to DoNotOptimize keeps the compiler from dropping the work.
    OdGeCurveCurveInt3d it(a, b);
    benchmark::DoNotOptimize(it.numIntPoints());
  }
}
BENCHMARK(BM_IntersectLineLine);

void BM_IntersectArcLine(benchmark::State& state)
{
  // The arc runs from 0 to 4 radians, about 229 degrees. The line meets the full circle near
  // (-4.9, 1.1) and (4.6, 1.9), and both points lie within that sweep.
  const OdGeCircArc3d a(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 5.0, 0.0, 4.0);
  const OdGeLineSeg3d b(OdGePoint3d(-6, 1, 0), OdGePoint3d(6, 2, 0));
  for (auto _ : state)
  {
    OdGeCurveCurveInt3d it(a, b);
    benchmark::DoNotOptimize(it.numIntPoints());
  }
}
BENCHMARK(BM_IntersectArcLine);

void BM_IntersectArcArc(benchmark::State& state)
{
  // The centres are about 6.08 apart, between the difference of the radii (1) and their sum (9),
  // so the circles cross in two points.
  const OdGeCircArc3d a(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 5.0);
  const OdGeCircArc3d b(OdGePoint3d(6, 1, 0), OdGeVector3d::kZAxis, 4.0);
  for (auto _ : state)
  {
    OdGeCurveCurveInt3d it(a, b);
    benchmark::DoNotOptimize(it.numIntPoints());
  }
}
BENCHMARK(BM_IntersectArcArc);

void BM_IntersectSplineLine(benchmark::State& state)
{
  const OdGeNurbCurve3d a = wave(0.0);
  // The sine behind the wave's points reaches the height 0.5 four times between x = 0 and x = 12,
  // so there are several crossings to find.
  const OdGeLineSeg3d b(OdGePoint3d(0, 0.5, 0), OdGePoint3d(12, 0.5, 0));
  for (auto _ : state)
  {
    OdGeCurveCurveInt3d it(a, b);
    benchmark::DoNotOptimize(it.numIntPoints());
  }
}
BENCHMARK(BM_IntersectSplineLine);

void BM_IntersectSplineSpline(benchmark::State& state)
{
  const OdGeNurbCurve3d a = wave(0.0), b = wave(1.5);
  for (auto _ : state)
  {
    OdGeCurveCurveInt3d it(a, b);
    benchmark::DoNotOptimize(it.numIntPoints());
  }
}
BENCHMARK(BM_IntersectSplineSpline);

// The curve is built by the caller before the loop, so only the queries are timed.
template <class Curve>
void closestPoint(benchmark::State& state, const Curve& curve)
{
  double x = 0.0;
  for (auto _ : state)
  {
    // The query point moves on each pass, so that not one point alone is measured: 0.37, 0.74 and
    // so on up to 10.36, then back to 0. Its z of 0.5 keeps it off the plane z = 0 in which the
    // callers' curves lie.
    x = x > 10.0 ? 0.0 : x + 0.37;
    benchmark::DoNotOptimize(curve.closestPointTo(OdGePoint3d(x, 3.0, 0.5)));
  }
}

void BM_ClosestPointLine(benchmark::State& state)
{
  closestPoint(state, OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 2, 0)));
}
BENCHMARK(BM_ClosestPointLine);

void BM_ClosestPointArc(benchmark::State& state)
{
  closestPoint(state, OdGeCircArc3d(OdGePoint3d(5, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 4.0, 0.0, 3.0));
}
BENCHMARK(BM_ClosestPointArc);

void BM_ClosestPointEllipse(benchmark::State& state)
{
  closestPoint(state, OdGeEllipArc3d(OdGePoint3d(5, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 5.0, 2.0));
}
BENCHMARK(BM_ClosestPointEllipse);

void BM_ClosestPointSpline(benchmark::State& state)
{
  closestPoint(state, wave(0.0));
}
BENCHMARK(BM_ClosestPointSpline);
}
