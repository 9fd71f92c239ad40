// Reading, writing and closing a large drawing (and one of ten million entities), and undo of
// a large erase. The drawing is the one make-big-dxf writes (lines and arcs in a grid over 20
// layers); VY_BIG_DXF names such a file, otherwise the benchmark builds the same drawing itself
// and writes it first. Drawings of many
// layers or many blocks read and write in about the time of as many entities.
#include "OdDbArc.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbDxfReadThreads.h"
#include "OdDbLayerTable.h"
#include "OdDbLine.h"

#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace
{
constexpr int kBigCount = 1000000;

double residentBytes()
{
  long pages = 0, resident = 0;
  std::ifstream statm("/proc/self/statm");
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE));
}

double peakBytes()
{
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) * 1024.0;
}

// Lines and arcs in a grid over 20 layers, as make-big-dxf draws them.
OdDbDatabasePtr buildGrid(int n)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  std::vector<OdDbObjectId> layers;
  {
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    for (int i = 0; i < 20; ++i)
    {
      OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
      rec->setName(OdString::format(L"L%d", i));
      OdCmColor c;
      c.setColorIndex(OdUInt16(1 + i % 7));
      rec->setColor(c);
      layers.push_back(table->add(rec));
    }
  }
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const int side = int(std::sqrt(double(n))) + 1;
  for (int k = 0; k < n; ++k)
  {
    const double x = (k % side) * 10.0, y = (k / side) * 10.0;
    OdDbEntityPtr e;
    if (k % 2 == 0)
    {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(OdGePoint3d(x, y, 0));
      line->setEndPoint(OdGePoint3d(x + 7.5, y + 3.25, 0));
      e = line;
    }
    else
    {
      OdDbArcPtr arc = OdDbArc::createObject();
      arc->setCenter(OdGePoint3d(x + 5, y + 5, 0));
      arc->setRadius(3.5);
      arc->setStartAngle(15.0 * M_PI / 180.0);
      arc->setEndAngle(200.0 * M_PI / 180.0);
      e = arc;
    }
    ms->appendOdDbEntity(e);
    e->setLayer(layers[size_t(k % 20)]);
  }
  return db;
}

OdString bigFile()
{
  static OdString path;
  if (!path.isEmpty())
    return path;
  if (const char* given = std::getenv("VY_BIG_DXF"))
    return path = OdString(QString::fromLocal8Bit(given));
  const QString own = QDir::temp().filePath("vy-bench-big.dxf");
  if (!QFileInfo::exists(own))
    buildGrid(kBigCount)->writeFile(OdString(own));
  return path = OdString(own);
}

// The argument: the reader's threads (1 alone, 0 as many as pay).
void BM_ReadBigDrawing(benchmark::State& state)
{
  const OdString path = bigFile();
  odDbSetDxfReadThreads(int(state.range(0)));
  const double bytes = double(QFileInfo(path.toQString()).size());
  double perEntity = 0;
  std::size_t entities = 0;
  for (auto _ : state)
  {
    const double before = residentBytes();
    OdDbDatabasePtr db = new OdDbDatabase(false);
    db->readFile(path);
    entities = OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->entityIds().size();
    // What the drawing keeps once read, measured the first time (later rounds reuse the
    // memory the allocator kept).
    if (perEntity == 0)
      perEntity = (residentBytes() - before) / double(entities);
    state.PauseTiming();
    db = nullptr; // releasing the drawing is not part of reading it
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(bytes) * int64_t(state.iterations()));
  state.counters["entities"] = double(entities);
  state.counters["bytes_per_entity"] = perEntity;
  state.counters["peak_MB"] = peakBytes() / 1e6;
  odDbSetDxfReadThreads(0);
}
BENCHMARK(BM_ReadBigDrawing)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(1)->Arg(0)->UseRealTime();

void BM_WriteBigDrawing(benchmark::State& state)
{
  OdDbDatabasePtr db = new OdDbDatabase(false);
  db->readFile(bigFile());
  const QString out = QDir::temp().filePath("vy-bench-big-out.dxf");
  for (auto _ : state)
    db->writeFile(OdString(out));
  state.SetBytesProcessed(int64_t(QFileInfo(out).size()) * int64_t(state.iterations()));
  state.counters["peak_MB"] = peakBytes() / 1e6;
  QFile::remove(out);
}
BENCHMARK(BM_WriteBigDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);

// Closing the drawing: every object released.
void BM_CloseBigDrawing(benchmark::State& state)
{
  const OdString path = bigFile();
  for (auto _ : state)
  {
    state.PauseTiming();
    OdDbDatabasePtr db = new OdDbDatabase(false);
    db->readFile(path);
    state.ResumeTiming();
    db = nullptr;
  }
}
BENCHMARK(BM_CloseBigDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ten million lines and arcs (about 1.3 GB), generated once into the temporary folder: the
// rates of reading and writing it, and what the drawing keeps per entity.
void BM_ReadAndWriteTenMillion(benchmark::State& state)
{
  const QString in = QDir::temp().filePath("vy-bench-10m.dxf"), out = QDir::temp().filePath("vy-bench-10m-out.dxf");
  if (!QFileInfo::exists(in))
    buildGrid(10 * kBigCount)->writeFile(OdString(in));
  const double bytes = double(QFileInfo(in).size());
  double readSeconds = 0, writeSeconds = 0, perEntity = 0;
  for (auto _ : state)
  {
    const double before = residentBytes();
    const auto start = std::chrono::steady_clock::now();
    OdDbDatabasePtr db = new OdDbDatabase(false);
    db->readFile(OdString(in));
    const auto read = std::chrono::steady_clock::now();
    perEntity = (residentBytes() - before) / (10.0 * kBigCount);
    db->writeFile(OdString(out));
    const auto written = std::chrono::steady_clock::now();
    readSeconds += std::chrono::duration<double>(read - start).count();
    writeSeconds += std::chrono::duration<double>(written - read).count();
  }
  const double rounds = double(state.iterations());
  state.counters["read_MB_per_s"] = bytes / 1e6 / (readSeconds / rounds);
  state.counters["written_MB_per_s"] = double(QFileInfo(out).size()) / 1e6 / (writeSeconds / rounds);
  state.counters["bytes_per_entity"] = perEntity;
  state.counters["peak_MB"] = peakBytes() / 1e6;
  QFile::remove(out);
}
BENCHMARK(BM_ReadAndWriteTenMillion)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_UndoEraseOf100k(benchmark::State& state)
{
  OdDbDatabasePtr db = buildGrid(100000);
  const std::vector<OdDbObjectId> ids =
    OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->entityIds();
  for (auto _ : state)
  {
    state.PauseTiming();
    db->startUndoRecord();
    for (OdDbObjectId id : ids)
      id.safeOpenObject(OdDb::kForWrite)->erase();
    state.ResumeTiming();
    db->undo();
  }
  state.counters["entities"] = double(ids.size());
}
BENCHMARK(BM_UndoEraseOf100k)->Unit(benchmark::kMillisecond);

void BM_EraseOf100kRecorded(benchmark::State& state)
{
  OdDbDatabasePtr db = buildGrid(100000);
  const std::vector<OdDbObjectId> ids =
    OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->entityIds();
  for (auto _ : state)
  {
    db->startUndoRecord();
    for (OdDbObjectId id : ids)
      id.safeOpenObject(OdDb::kForWrite)->erase();
    state.PauseTiming();
    db->undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EraseOf100kRecorded)->Unit(benchmark::kMillisecond);

// What a drawing of `n` of one kind holds: entities, layers each with a line, or blocks each
// with a line and an insert of it.
enum class Many
{
  kEntities,
  kLayers,
  kBlocks
};

OdDbDatabasePtr buildMany(Many kind, int n)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  for (int k = 0; k < n; ++k)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(k + 1.0, 1, 0));
    const OdString name = OdString::format(L"N%d", k);
    if (kind == Many::kLayers)
    {
      OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
      OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
      rec->setName(name);
      line->setLayer(layers->add(rec));
    }
    if (kind == Many::kBlocks)
    {
      OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(name);
      const OdDbObjectId blockId = blocks->add(block);
      block->appendOdDbEntity(line);
      OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
      ref->setBlockTableRecord(blockId);
      ms->appendOdDbEntity(ref);
    }
    else
      ms->appendOdDbEntity(line);
  }
  return db;
}

void BM_ReadAndWriteMany(benchmark::State& state)
{
  const Many kind = Many(state.range(0));
  const int n = int(state.range(1));
  const QString in = QDir::temp().filePath(QString("vy-bench-many-%1-%2.dxf").arg(int(kind)).arg(n));
  const QString out = QDir::temp().filePath("vy-bench-many-out.dxf");
  buildMany(kind, n)->writeFile(OdString(in));
  for (auto _ : state)
  {
    OdDbDatabasePtr db = new OdDbDatabase(false);
    db->readFile(OdString(in));
    db->writeFile(OdString(out));
  }
  QFile::remove(in);
  QFile::remove(out);
}
BENCHMARK(BM_ReadAndWriteMany)
  ->ArgNames({"kind", "n"})
  ->Args({int(Many::kEntities), 100000})
  ->Args({int(Many::kLayers), 100000})
  ->Args({int(Many::kBlocks), 100000})
  ->Unit(benchmark::kMillisecond)
  ->Iterations(1);
} // namespace
