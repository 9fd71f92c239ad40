// Drawings of other programs opened and saved: what an independent reader counts in every
// block and layout is the same before and after.
#include "DxfTestText.h"
#include "OdDbBlockTable.h"
#include "OdDbProxyEntity.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace DxfTestText;

namespace
{
// Entities by block (upper case) and kind.
typedef std::map<std::string, std::map<std::string, int>> Counts;

struct Verdict
{
  std::string state; // clean, repaired or failed
  Counts counts;
};

// What the independent reader sees in the files, after its audit; empty when it cannot run.
std::map<std::string, Verdict> independentCounts(const QStringList& files)
{
  std::map<std::string, Verdict> verdicts;
  QProcess p;
  p.start("/usr/bin/python3", QStringList{QStringLiteral(VY_DXF_COUNTS_SCRIPT)} + files);
  if (!p.waitForFinished(300000) || p.exitCode() != 0)
    return verdicts;
  std::istringstream out(p.readAllStandardOutput().toStdString());
  std::string line;
  Verdict* current = nullptr;
  while (std::getline(out, line))
  {
    std::istringstream fields(line);
    std::string kind, a, b, n;
    std::getline(fields, kind, '\t');
    std::getline(fields, a, '\t');
    std::getline(fields, b, '\t');
    if (kind == "file")
    {
      current = &verdicts[a];
      current->state = b;
    }
    else if (kind == "count" && current && std::getline(fields, n, '\t'))
      current->counts[a][b] = std::stoi(n);
  }
  return verdicts;
}

// What this library holds, by the record names a file gives.
Counts ownCounts(OdDbDatabase* db)
{
  Counts counts;
  OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject();
  for (OdDbObjectId id : table->recordIds())
  {
    OdDbBlockTableRecordPtr block = id.safeOpenObject();
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
      OdDbEntityPtr e = it->entity();
      const OdDbProxyEntity* proxy = OdDbProxyEntity::cast(e.get()).get();
      ++counts[block->getName().upper().toUtf8()][(proxy ? proxy->originalDxfName() : e->isA()->dxfName()).toUtf8()];
    }
  }
  return counts;
}

std::map<std::string, int> totals(const Counts& counts)
{
  std::map<std::string, int> sums;
  for (const auto& block : counts)
    for (const auto& kind : block.second)
      sums[kind.first] += kind.second;
  return sums;
}

// The counts agree block by block, but for the kinds the reader left out of the drawing
// with a message: of those the saved drawing holds as many fewer in all.
void expectSameCounts(const Counts& before, const Counts& after, const std::map<std::string, int>& leftOut)
{
  auto without = [&](const Counts& c) {
    Counts kept;
    for (const auto& block : c)
      for (const auto& kind : block.second)
        if (!leftOut.count(kind.first))
          kept[block.first][kind.first] = kind.second;
    return kept;
  };
  EXPECT_EQ(without(after), without(before));
  const auto sumsBefore = totals(before), sumsAfter = totals(after);
  for (const auto& out : leftOut)
  {
    const int was = sumsBefore.count(out.first) ? sumsBefore.at(out.first) : 0;
    const int is = sumsAfter.count(out.first) ? sumsAfter.at(out.first) : 0;
    EXPECT_EQ(is, was - out.second) << out.first;
  }
}
} // namespace

TEST(DxfRoundTrip, EveryDrawingReadKeepsWhatItHoldsInEveryBlockAndLayout)
{
  const QDir data(QStringLiteral(VY_SHARED_DIR) + "/testdata/dxf");
  if (!data.exists())
    GTEST_SKIP() << "the shared test drawings are not here (VY_SHARED_DIR)";
  QTemporaryDir dir;
  struct Drawing
  {
    QString original, saved;
    std::map<std::string, int> leftOut;
    Counts own;
  };
  std::vector<Drawing> drawings;
  for (const QString& name : data.entryList({"*.dxf"}, QDir::Files, QDir::Name))
  {
    Drawing d{data.filePath(name), dir.filePath(name), {}, {}};
    OdDbDatabasePtr db = new OdDbDatabase();
    try
    {
      db->readFile(OdString(d.original));
    }
    catch (const OdError&)
    {
      continue; // refused with a message, as the file tests check
    }
    for (const OdDbReadWarning& w : db->readWarnings())
      ++d.leftOut[w.className.toUtf8()];
    d.own = ownCounts(db);
    db->writeFile(OdString(d.saved));
    drawings.push_back(d);
  }
  ASSERT_GT(drawings.size(), 20u);
  QStringList files;
  for (const Drawing& d : drawings)
    files << d.original << d.saved;
  const auto verdicts = independentCounts(files);
  if (verdicts.empty())
    GTEST_SKIP() << "the independent reader (python3-ezdxf) cannot run";
  for (const Drawing& d : drawings)
  {
    SCOPED_TRACE(d.original.toStdString());
    ASSERT_TRUE(verdicts.count(d.saved.toStdString()) && verdicts.count(d.original.toStdString()));
    const Verdict& after = verdicts.at(d.saved.toStdString());
    EXPECT_EQ(after.state, "clean");
    const Verdict& before = verdicts.at(d.original.toStdString());
    if (before.state == "clean")
      expectSameCounts(before.counts, after.counts, d.leftOut);
    else
    {
      // The independent reader repairs or refuses the original: the saved drawing holds
      // what this library read from it.
      OdDbDatabasePtr again = new OdDbDatabase();
      again->readFile(OdString(d.saved));
      EXPECT_EQ(ownCounts(again), d.own);
    }
  }
}
