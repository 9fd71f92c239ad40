/*
 * Times curve work on splines and on 2D polylines stored in a drawing. Both kinds take their
 * points from the same wave, with the benchmark argument as the number of points. The polyline
 * benchmarks first build a database and add the polyline to its model space, then open it through
 * its id, so they measure an object that lives in the database.
 */
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbSpline.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// Points lie 1 apart in x with heights between -3 and 3; point 1 is at y = 3 · sin(0.7), about
// 1.93.
OdGePoint3dArray wave(int n)
{
  OdGePoint3dArray pts;
  for (int i = 0; i < n; ++i)
    pts.push_back(OdGePoint3d(i, std::sin(i * 0.7) * 3, 0));
  return pts;
}

// A polyline of the drawing whose vertices are objects of the database.
OdDbObjectId polylineIn(OdDbDatabase* db, int n)
{
  OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
  for (const OdGePoint3d& q : wave(n))
  {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(q);
    p->appendVertex(v);
  }
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return ms->appendOdDbEntity(p);
}
} // namespace

// Fitting a cubic through the points.
void BM_SplineFit(benchmark::State& state)
{
  const OdGePoint3dArray pts = wave(int(state.range(0)));
  for (auto _ : state)
  {
    OdDbSplinePtr s = OdDbSpline::createObject();
    s->setFitData(pts, 3, 0.0, OdGeVector3d(), OdGeVector3d());
    benchmark::DoNotOptimize(s.get());
  }
}
BENCHMARK(BM_SplineFit)->Arg(10)->Arg(100);

void BM_SplineClosestPoint(benchmark::State& state)
{
  OdDbSplinePtr s = OdDbSpline::createObject();
  s->setFitData(wave(int(state.range(0))), 3, 0.0, OdGeVector3d(), OdGeVector3d());
  OdGePoint3d q;
  for (auto _ : state)
  {
    // The query point sits over the middle of the curve and above all fit points, at (50, 5, 0)
    // for 100 points.
    s->getClosestPointTo(OdGePoint3d(state.range(0) / 2.0, 5, 0), q);
    benchmark::DoNotOptimize(q);
  }
}
BENCHMARK(BM_SplineClosestPoint)->Arg(10)->Arg(100);

// Each curve query of a polyline of the drawing reads its vertices.
void BM_2dPolylineDistAtParam(benchmark::State& state)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  const OdDbObjectId id = polylineIn(db.get(), int(state.range(0)));
  OdDb2dPolylinePtr p = id.safeOpenObject();
  double d = 0;
  for (auto _ : state)
  {
    // Asks at half the vertex count, parameter 50 for 100 vertices, so about half the polyline
    // lies before it.
    p->getDistAtParam(state.range(0) / 2.0, d);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_2dPolylineDistAtParam)->Arg(100)->Arg(1000);

void BM_2dPolylineSplineFit(benchmark::State& state)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  const OdDbObjectId id = polylineIn(db.get(), int(state.range(0)));
  for (auto _ : state)
  {
    OdDb2dPolylinePtr p = id.safeOpenObject(OdDb::kForWrite);
    p->splineFit(OdDb2dPolyline::k2dCubicSplinePoly, 8);
    // Takes the fit away again so that the next round starts from the plain polyline; this step is
    // timed together with the fit.
    p->straighten();
  }
}
BENCHMARK(BM_2dPolylineSplineFit)->Arg(100);
