// Opens one drawing as a command would see it and writes it again. Exit codes: 0 when the
// drawing was read and written back sound, or refused with a message naming the file; 3 when
// a refusal does not name the file; 4 when what was written does not read again; 5 when it
// reads again only with reports. A crash or a hang is the parent's to see.
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbEntity.h"
#include "OdDbIdMapping.h"
#include "OdGeExtents3d.h"

#include <QCoreApplication>

#include <cstdio>

namespace
{
// What the first command does with a drawing: every entity measured, the whole drawing and
// model space cloned.
void useDrawing(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
  const std::vector<OdDbObjectId> ids = ms->entityIds();
  ms = nullptr;
  for (OdDbObjectId id : ids)
  {
    OdGeExtents3d ext;
    OdDbEntityPtr(id.safeOpenObject())->getGeomExtents(ext);
  }
  db->wblock();
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcCopy);
  db->deepCloneObjects(ids, db->getModelSpaceId(), *mapping);
}
} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: vy_fuzz_child DRAWING OUT\n");
    return 2;
  }
  const OdString in = OdString(QString::fromLocal8Bit(argv[1])), out = OdString(QString::fromLocal8Bit(argv[2]));
  OdDbDatabasePtr db = new OdDbDatabase(false);
  try
  {
    db->readFile(in);
  }
  catch (const OdError& e)
  {
    std::printf("refused: %s\n", e.description().toUtf8().c_str());
    return e.description().toQString().contains(in.toQString()) ? 0 : 3;
  }
  for (const OdDbReadWarning& w : db->readWarnings())
    std::printf("told: %s\n", w.message().toUtf8().c_str());
  try
  {
    useDrawing(db);
    db->writeFile(out);
  }
  catch (const OdError& e)
  {
    // A drawing that was read is one a person works on: what it holds must be usable.
    std::printf("failed: %s\n", e.description().toUtf8().c_str());
    return 4;
  }
  OdDbDatabasePtr back = new OdDbDatabase(false);
  try
  {
    back->readFile(out);
  }
  catch (const OdError& e)
  {
    std::printf("written file refused: %s\n", e.description().toUtf8().c_str());
    return 4;
  }
  for (const OdDbReadWarning& w : back->readWarnings())
    std::printf("written file told: %s\n", w.message().toUtf8().c_str());
  return back->readWarnings().empty() ? 0 : 5;
}
