// What a paste costs on the main thread: the clipboard drawing copied into a block and
// exploded into the drawing, and clipboard text made into note contents.
#include "CVyDatabase.h"
#include "CVyInsertCommands.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "VyPasteText.h"

#include <QMimeData>

#include <benchmark/benchmark.h>

namespace
{
// Builds count parallel lines of length 1, at x = 0 to count - 1, in the model space of a new
// drawing.
OdDbDatabasePtr drawingOfLines(int count)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  for (int i = 0; i < count; ++i)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(i, 0, 0));
    line->setEndPoint(OdGePoint3d(i, 1, 0));
    space->appendOdDbEntity(line.get());
  }
  return db;
}

void BM_PasteDrawing(benchmark::State& state)
{
  const int count = int(state.range(0));
  OdDbDatabasePtr source = drawingOfLines(count);
  for (auto _ : state)
  {
    // Each round pastes into a new drawing, so neither the block "clip" nor the exploded lines of
    // an earlier round are there. Creating that drawing is part of the measured time.
    CVyDatabasePtr target(new CVyDatabase());
    OdDbObjectId block;
    CVyInsertCommands::CopyFrom(source.get(), L"clip", target.get(), block, CVyString());
    OdDbBlockTableRecordPtr space = target->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    benchmark::DoNotOptimize(CVyInsertCommands::ExplodeInto(
      block, CVyInsertCommands::BlockTransform(target.get(), block, OdGePoint3d(5, 5, 0), OdGeScale3d(1.0), 0.0),
      space.get()));
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_PasteDrawing)->Range(10, 5000)->Complexity();

void BM_NoteContents(benchmark::State& state)
{
  QString text;
  // Each line holds braces and a backslash, which are formatting characters in note contents, and
  // ends in a carriage return and line feed.
  for (int i = 0; i < int(state.range(0)); ++i)
    text += QStringLiteral("line {%1} of C:\\notes\r\n").arg(i);
  QMimeData data;
  data.setText(text);
  for (auto _ : state)
  {
    QString contents = VyPasteText::NoteContents(&data);
    VyPasteText::Truncate(contents);
    benchmark::DoNotOptimize(contents);
  }
  // The growth is fitted against characters, not lines: 10 lines of 22 characters give N = 220.
  state.SetComplexityN(text.size());
}
BENCHMARK(BM_NoteContents)->Range(10, 4000)->Complexity();
}  // namespace
