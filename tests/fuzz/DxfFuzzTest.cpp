// Damaged copies of the test drawings of other programs, made from a seed: each is read, used
// and written by a child process with a time limit, and what it writes goes to the outside
// reader. VY_FUZZ_CASES sets how many (240 by default), VY_FUZZ_FIRST the first (0 by default,
// for sweeps in parts), VY_FUZZ_SEED the seed, VY_FUZZ_CASE runs one case alone, VY_FUZZ_CHILD names another build of the child (with sanitizers); a
// failure names the variables that give it again.
#include "DxfMutator.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include <cstdlib>
#include <iostream>
#include <map>

namespace
{
const int kShards = 4;

long long setting(const char* name, long long fallback)
{
  const char* value = std::getenv(name);
  return value && *value ? std::atoll(value) : fallback;
}

// The text drawings of the shared test data.
struct Source
{
  QString name;
  QByteArray text;
};

const std::vector<Source>& sourceDrawings()
{
  static std::vector<Source> drawings;
  static bool loaded = false;
  if (loaded)
    return drawings;
  loaded = true;
  const QDir dir(QStringLiteral(VY_SHARED_DIR) + "/testdata/dxf");
  for (const QString& name : dir.entryList({"*.dxf"}, QDir::Files, QDir::Name))
  {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::ReadOnly))
      continue;
    const QByteArray text = f.readAll();
    if (!text.startsWith("AutoCAD Binary DXF"))
      drawings.push_back(Source{name, text});
  }
  return drawings;
}

struct Outcome
{
  QString written; // the file the child wrote, if any
  QString failure; // empty when the case passed
};

Outcome runCase(const QTemporaryDir& dir, int k, const QString& name, const QByteArray& text)
{
  const QString in = dir.filePath(QString("case-%1.dxf").arg(k)), out = dir.filePath(QString("case-%1-out.dxf").arg(k));
  QFile f(in);
  f.open(QIODevice::WriteOnly);
  f.write(text);
  f.close();
  QProcess child;
  child.setProcessChannelMode(QProcess::MergedChannels);
  const char* other = std::getenv("VY_FUZZ_CHILD"); // a child built otherwise (with sanitizers)
  child.start(other && *other ? QString::fromLocal8Bit(other) : QStringLiteral(VY_FUZZ_CHILD), {in, out});
  Outcome outcome;
  if (!child.waitForFinished(int(setting("VY_FUZZ_TIMEOUT_MS", 10000))))
  {
    child.kill();
    child.waitForFinished();
    outcome.failure = name + " did not end in time";
    return outcome;
  }
  const QString said = QString::fromUtf8(child.readAll()).left(2000);
  if (child.exitStatus() != QProcess::NormalExit)
    outcome.failure = name + " crashed:\n" + said;
  else if (child.exitCode() != 0)
    outcome.failure = name + QString(" ended with %1:\n").arg(child.exitCode()) + said;
  else if (QFile::exists(out))
    outcome.written = out;
  return outcome;
}

// The outside reader's complaints, by file; empty when it is not installed.
std::map<QString, QString> outsideComplaints(const QStringList& files)
{
  std::map<QString, QString> complaints;
  if (files.isEmpty())
    return complaints;
  QProcess check;
  check.start("/usr/bin/python3", QStringList{QStringLiteral(VY_SHARED_DIR) + "/tools/check-dxf"} + files);
  check.waitForFinished(-1);
  const QString said = QString::fromUtf8(check.readAllStandardOutput());
  for (const QString& line : said.split('\n', Qt::SkipEmptyParts))
  {
    const int colon = line.indexOf(": ");
    if (colon > 0 && !line.mid(colon + 2).startsWith("OK "))
      complaints[line.left(colon)] += line.mid(colon + 2) + "\n";
  }
  return complaints;
}

// A point's x kept without its y, a root naming one object twice, the layouts' dictionary
// lost from the root, a layout that lost its name; entities among the objects and objects
// among the entities, visual styles and dictionaries with a default that lack their parts, a
// note of an unknown column type, a dictionary entry naming a table, a multileader style
// without text style, a layout its dictionary lost, an object its dictionary does not list,
// coordinates and numbers followed by other text, graphics of the wrong byte count; meshes
// whose counts do not match, a root after a record left out, layouts bound or named amiss,
// objects a root that lost its entries owns, references that are no handles, a multiline style
// without lines, a root dictionary that names an owner; groups across two spaces, visual styles
// behind another class's marker, binary data holding a NUL, plot styles without "Normal";
// entries naming the root, their own dictionary or nothing, table values of another type; a
// normal too long to square, a record name holding a control character, a default left out
// with its owner, block references without a block name, a layout a kept object names, images
// without their definition, a root whose layouts' entry names another dictionary; objects
// holding an entity's marker, meshes without a count, visual styles holding another class's
// marker, dimension styles and viewports naming a line, layouts holding an embedded object or
// extended data amid their fields, layouts of no dictionary; multileaders with a second
// context start, a root after another object, the layouts' dictionary named by another, a
// marker given twice, multilines that lost a vertex's point, its miter or their style; a root naming one
// dictionary twice, lists amid a viewport's fields, defaults naming a record, objects a table
// owns, the root naming the layouts' dictionary twice, an arrow block naming an attribute.
const long long kCasesThatFoundFaults[] = {261,  267,  356,  360,  391,  402,  413,  440,  594,  609,  622,  624,
                                           636,  685,  693,  730,  761,  795,  813,  821,  902,  945,  957,  974,
                                           1027, 1054, 1056, 1112, 1158, 1241, 1304, 1638, 2073, 2083, 2151, 2213,
                                           2436, 2650, 2722, 2948, 2986, 3017, 3760, 4643, 6230, 6326, 8105, 8240,
                                           8966, 10074, 10447, 11015, 11110, 11129, 11504, 12263, 14215, 16781,
                                           17351, 17509, 17579, 17652, 17762, 17786, 18086, 18599, 20421, 20668, 23790, 26383, 17466, 27528, 29645, 26433, 20785, 27245, 13854, 27558,
                                           13626, 14993, 15155, 16564, 17193, 18542, 22010, 27664, 33663, 34195,
                                           34723, 36907, 37610, 38573, 13195, 17884, 18207, 20606, 26047, 35106,
                                           43566, 50569, 51101, 51241, 51729, 61640, 68653, 65706};

class DxfFuzz : public ::testing::TestWithParam<int>
{
};

TEST_P(DxfFuzz, DamagedDrawingsAreReadOrRefusedAndWrittenSound)
{
  const std::vector<Source>& sources = sourceDrawings();
  if (sources.empty())
    GTEST_SKIP() << "the shared test drawings are missing";
  const unsigned long long seed = static_cast<unsigned long long>(setting("VY_FUZZ_SEED", 18));
  const long long cases = setting("VY_FUZZ_CASES", 240), only = setting("VY_FUZZ_CASE", -1);
  const long long first = setting("VY_FUZZ_FIRST", 0);
  QTemporaryDir dir;
  QStringList written;
  std::map<QString, QString> names;
  bool failed = false;
  std::vector<long long> chosen;
  for (long long k = GetParam(); k < cases; k += kShards)
    if (k >= first)
      chosen.push_back(k);
  // Cases beyond the usual range that once found a fault run every time with the usual seed.
  if (seed == 18)
    for (long long k : kCasesThatFoundFaults)
      if (k >= cases && k % kShards == GetParam())
        chosen.push_back(k);
  for (long long k : chosen)
  {
    if (only >= 0 && k != only)
      continue;
    std::mt19937_64 random(seed * 0x9E3779B97F4A7C15ULL + static_cast<unsigned long long>(k));
    const size_t source = random() % sources.size();
    QString done;
    const QByteArray text = mutateDxf(sources[source].text, random, done);
    const QString name = QString("case %1 (VY_FUZZ_SEED=%2 VY_FUZZ_CASE=%1, %3:%4)")
                           .arg(k).arg(seed).arg(sources[source].name, done);
    const Outcome outcome = runCase(dir, int(k), name, text);
    if (!outcome.failure.isEmpty())
    {
      failed = true;
      ADD_FAILURE() << outcome.failure.toStdString();
    }
    if (!outcome.written.isEmpty())
    {
      written << outcome.written;
      names[outcome.written] = name;
    }
  }
  for (const auto& complaint : outsideComplaints(written))
  {
    failed = true;
    ADD_FAILURE() << names[complaint.first].toStdString() << " was written in a form the outside reader repairs:\n"
                  << complaint.second.toStdString();
  }
  if (failed)
  {
    dir.setAutoRemove(false);
    std::cout << "the cases are kept in " << dir.path().toStdString() << "\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, DxfFuzz, ::testing::Range(0, kShards));
} // namespace
