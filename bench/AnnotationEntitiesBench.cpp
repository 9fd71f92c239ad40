// Laying out long notes, measuring many block references and hatches with many edges: the
// work a regeneration or a zoom to extents does for each of them.
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbDatabase.h"
#include "OdDbHatch.h"
#include "OdDbLine.h"
#include "OdDbMText.h"
#include "OdGeExtents3d.h"
#include "OdGeLineSeg2d.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace
{
// The note is built once, before the timed loop, so only the height query is measured. Width 60
// limits the line length, which makes the text wrap.
void noteLayout(benchmark::State& state)
{
  std::wstring text;
  // \H2x; doubles the text height and \H0.5x; halves it again, and 2 × 0.5 = 1, so the height
  // doesn't grow from one repetition to the next.
  for (int i = 0; i < state.range(0); ++i)
    text += L"word {\\C1;red} \\H2x;tall\\H0.5x; ";
  OdDbMTextPtr m = OdDbMText::createObject();
  m->setContents(OdString(text));
  m->setWidth(60);
  for (auto _ : state)
    benchmark::DoNotOptimize(m->actualHeight());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(noteLayout)->Arg(100)->Arg(2000);

void referenceExtents(benchmark::State& state)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::createObject();
  btr->setName(L"B");
  // Adding the record to the block table yields the id that the reference needs below.
  const OdDbObjectId block = OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(btr);
  for (int i = 0; i < 20; ++i)
  {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setEndPoint(OdGePoint3d(i, 1, 0));
    btr->appendOdDbEntity(l);
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setCenter(OdGePoint3d(i, 0, 0));
    c->setRadius(0.5);
    btr->appendOdDbEntity(c);
  }
  OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
  r->setBlockTableRecord(block);
  // The block's 20 lines and 20 circles are measured unrotated for argument 0 and turned by 0.3
  // radians for 1.
  r->setRotation(state.range(0) ? 0.3 : 0.0);
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  ms->appendOdDbEntity(r);
  for (auto _ : state)
  {
    OdGeExtents3d ext;
    benchmark::DoNotOptimize(r->getGeomExtents(ext));
  }
  state.SetLabel(state.range(0) ? "turned" : "upright");
}
BENCHMARK(referenceExtents)->Arg(0)->Arg(1);

void hatchArea(benchmark::State& state)
{
  OdDbHatchPtr h = OdDbHatch::createObject();
  const int n = int(state.range(0));
  OdDbHatch::EdgeArray edges;
  for (int i = 0; i < n; ++i)
  {
    // Edge i runs from angle 2πi/n to 2π(i+1)/n on the unit circle, so each edge starts where the
    // previous one ends and the last returns to the start. For n = 100 the enclosed area is 50 ·
    // sin(2π/100), about 3.1395.
    const double a = 2 * M_PI * i / n, b = 2 * M_PI * (i + 1) / n;
    edges.push_back(new OdGeLineSeg2d(OdGePoint2d(std::cos(a), std::sin(a)), OdGePoint2d(std::cos(b), std::sin(b))));
  }
  h->appendLoop(OdDbHatch::kExternal, edges);
  for (auto _ : state)
  {
    double area = 0;
    benchmark::DoNotOptimize(h->getArea(area));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(hatchArea)->Arg(100)->Arg(10000);
} // namespace
