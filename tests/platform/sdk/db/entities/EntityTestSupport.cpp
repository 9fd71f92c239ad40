/*
 * Gives the entity tests their shared measurements: a round trip through file fields in memory,
 * curve lengths, and entity counts by DXF name. modelCounts counts what a database holds, and
 * referenceCounts parses what an outside script prints for a file, both into maps keyed by name so
 * that a test can compare them. Failures come back as values, such as -1 or an empty string, and
 * the caller decides whether to skip or fail.
 */
#include "EntityTestSupport.h"
#include "OdDbBlockTable.h"
#include "OdDbMemoryFiler.h"

#include <QDir>

#include <cstdio>
#include <sstream>

namespace EntityTest
{
OdDbEntityPtr fileRoundTrip(const OdDbEntity* entity, OdDbDatabase* db, OdResult* readResult)
{
  OdDbTagBuffer buf;
  OdDbMemoryFiler out(buf, db, OdDbDxfFiler::kFileFiler);
  entity->dxfOutFields(&out);
  OdDbEntityPtr copy = OdDbEntityPtr(entity->isA()->create());
  OdDbMemoryFiler in(buf, db, OdDbDxfFiler::kFileFiler);
  const OdResult r = copy->dxfInFields(&in);
  // The copy is returned even when reading failed, so a caller that cares has to pass readResult.
  if (readResult)
    *readResult = r;
  return copy;
}

double curveLength(const OdDbCurve* c)
{
  double end = 0, len = 0;
  // No real length is -1, so a failed query shows up when a test compares lengths.
  if (c->getEndParam(end) != eOk || c->getDistAtParam(end, len) != eOk)
    return -1;
  return len;
}

double totalLength(const OdRxObjectPtrArray& curves)
{
  double sum = 0;
  for (const OdRxObjectPtr& o : curves)
    sum += curveLength(OdDbCurvePtr(o).get());
  return sum;
}

std::map<std::string, int> modelCounts(OdDbDatabase* db)
{
  std::map<std::string, int> counts;
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    ++counts[it->entity()->isA()->dxfName().toUtf8()];
  return counts;
}

std::string testDataPath(const char* file)
{
  const QString path = QString::fromUtf8(VY_SHARED_DIR) + "/testdata/dxf/" + file;
  return QFile::exists(path) ? path.toStdString() : std::string();
}

std::map<std::string, int> referenceCounts(const std::string& path)
{
  std::map<std::string, int> counts;
  const std::string tool = std::string(VY_SHARED_DIR) + "/tools/check-dxf";
  if (!QFile::exists(QString::fromStdString(tool)))
    return counts;
  const std::string cmd = "/usr/bin/python3 " + tool + " --summary '" + path + "' 2>/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe)
    return counts;
  char line[4096];
  bool ok = false;
  while (fgets(line, sizeof line, pipe))
  {
    if (std::string(line).find(": OK ") != std::string::npos)
      ok = true;
    // "  Model: ARC 22, LINE 52, TEXT 9"
    std::string s(line);
    const size_t at = s.find("Model:");
    if (at == std::string::npos)
      continue;
    std::istringstream items(s.substr(at + 6));
    std::string name;
    int n;
    while (items >> name >> n)
    {
      counts[name] = n;
      char comma;
      items >> comma;
      if (comma != ',')
        items.putback(comma);
    }
  }
  pclose(pipe);
  // A file the reader finds fault with counts as nothing read.
  if (!ok)
    counts["(not read)"] = 1;
  return counts;
}
} // namespace EntityTest
