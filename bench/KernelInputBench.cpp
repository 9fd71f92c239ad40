// Picking and snapping on a drawing of a million entities.
#include "CVyEntityIndex.h"
#include "CVyInputPointManager.h"
#include "CVyTrackerContext.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace
{
// A million short lines spread over a 2000 by 2000 square, indexed once for all benchmarks.
struct Drawing
{
  // The order matters: the lines are appended first, then the index is built over the database,
  // then the input service is given the index.
  Drawing()
  {
    db = new OdDbDatabase();
    // The fixed seed gives the same sequence of random numbers on each run, which keeps timings
    // comparable.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> pos(0.0, 2000.0), len(-1.0, 1.0);
    OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    for (int i = 0; i < 1000000; ++i)
    {
      OdDbLinePtr line = OdDbLine::createObject();
      const OdGePoint3d a(pos(random), pos(random), 0);
      line->setStartPoint(a);
      // Each offset lies between -1 and 1, so a line is at most about 1.41 long.
      line->setEndPoint(a + OdGeVector3d(len(random), len(random), 0));
      space->appendOdDbEntity(line.get());
    }
    // Lets go of the block table record opened for writing before the index is built from the
    // database.
    space = nullptr;
    index = std::make_unique<CVyEntityIndex>(db.get());
    io.SetEntityIndex(index.get());
    // At 0.05 units per pixel, a distance of 10 pixels on the screen is half a drawing unit.
    io.GetInputPointManager()->SetUnitsPerPixel(0.05);
  }
  // Members are destroyed in reverse order: the input service goes before the index it points to,
  // and the index before its database.
  OdDbDatabasePtr db;
  std::unique_ptr<CVyEntityIndex> index;
  CVyUserIO io{nullptr};
};

// The drawing is built at the first call and shared from then on. The benchmarks call this ahead
// of their loops, so the building is not timed.
Drawing& drawing()
{
  static Drawing d;
  return d;
}
} // namespace

static void BM_PickAmongAMillionEntities(benchmark::State& state)
{
  Drawing& d = drawing();
  std::mt19937 random(3);
  std::uniform_real_distribution<double> pos(0.0, 2000.0);
  for (auto _ : state)
    benchmark::DoNotOptimize(d.io.PickEntity(OdGePoint3d(pos(random), pos(random), 0), nullptr));
}
BENCHMARK(BM_PickAmongAMillionEntities)->Unit(benchmark::kMicrosecond);

static void BM_SnapAmongAMillionEntities(benchmark::State& state)
{
  Drawing& d = drawing();
  CVyInputPointManager& manager = *d.io.GetInputPointManager();
  // The modes are set on the shared manager and stay set for whatever runs after this benchmark.
  manager.SetRunningModes(CVyInputPointManager::kEnd | CVyInputPointManager::kMid |
                          CVyInputPointManager::kCen | CVyInputPointManager::kInt |
                          CVyInputPointManager::kNear | CVyInputPointManager::kExt);
  std::mt19937 random(5);
  std::uniform_real_distribution<double> pos(0.0, 2000.0);
  CVyHitTestInfo hit;
  for (auto _ : state)
    benchmark::DoNotOptimize(manager.ProcessPoint(OdGePoint3d(pos(random), pos(random), 0), nullptr, 0, hit));
}
BENCHMARK(BM_SnapAmongAMillionEntities)->Unit(benchmark::kMicrosecond);

// Moving the cursor while an entity is appended and moved keeps the index current.
static void BM_IndexFollowsAChange(benchmark::State& state)
{
  Drawing& d = drawing();
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(d.db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 1, 0));
  // The line is appended once per call of this function and stays in the shared drawing; the loop
  // reaches it through its id.
  const OdDbObjectId id = space->appendOdDbEntity(line.get());
  line = nullptr;
  space = nullptr;
  double x = 0;
  for (auto _ : state)
  {
    // The pointer ends with each pass, so opening the line for writing and letting it go again are
    // both part of the time measured.
    OdDbLinePtr l = OdDbLine::cast(id.openObject(OdDb::kForWrite).get());
    // The line moves half a unit per pass: the first puts it from (0.5, 0) to (1.5, 1), the second
    // from (1, 0) to (2, 1).
    x += 0.5;
    l->setStartPoint(OdGePoint3d(x, 0, 0));
    l->setEndPoint(OdGePoint3d(x + 1, 1, 0));
  }
}
BENCHMARK(BM_IndexFollowsAChange)->Unit(benchmark::kMicrosecond);
