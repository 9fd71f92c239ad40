// What the drawing commands' previews do on every cursor move.
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbPolyline.h"
#include "VyCommandLineCmd.h"
#include "VySketchTracker.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// The start of a line tangent to a circle, solved again for a moving cursor.
void BM_TangentStartForTheCursor(benchmark::State& state)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setRadius(1.0);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  const OdDbFullSubentPath path(space->appendOdDbEntity(circle.get()));
  space = nullptr;
  double angle = 0.0;
  for (auto _ : state)
  {
    OdGePoint3d start(0.0, 1.0, 0.0);
    OdGePoint3d end(5.0 * std::cos(angle), 5.0 * std::sin(angle), 0.0);
    OdGePlane plane;
    benchmark::DoNotOptimize(CVyCommandLineCmd::CalculateLine(start, end, plane, path, OdDbFullSubentPath(), 1, -1,
                                                               OdGeMatrix3d::kIdentity, nullptr));
    angle += 0.01;
  }
}
BENCHMARK(BM_TangentStartForTheCursor);

// One erase step over strokes of the given number of vertices in all.
void BM_SketchEraseStep(benchmark::State& state)
{
  const int vertices = int(state.range(0));
  CVySketchTracker tracker(nullptr, 1.0, OdDbDatabasePtr(), 3);
  for (int s = 0; s < 10; ++s)
  {
    OdSmartPtr<OdDbPolyline> stroke = OdDbPolyline::createObject();
    for (int i = 0; i < vertices / 10; ++i)
      stroke->addVertexAt(stroke->numVerts(), OdGePoint2d(i * 1.5, s * 10.0));
    tracker.strokes.push_back(stroke);
  }
  tracker.generatePLineCopy();
  tracker.eraseMode = true;
  double x = 0.0;
  for (auto _ : state)
  {
    tracker.setValue(OdGePoint3d(x, 45.1, 0.0));
    x += 0.7;
  }
  state.SetComplexityN(vertices);
}
BENCHMARK(BM_SketchEraseStep)->Range(100, 10000)->Complexity();
} // namespace
