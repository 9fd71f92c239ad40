#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbEntity.h"
#include "OdGeExtents3d.h"

// An empty drawing has its minimum at 1e20 and its maximum at -1e20, as the header gives it.
void OdDbDatabase::updateExt(bool)
{
  OdGeExtents3d box;
  bool any = false;
  OdDbBlockTableRecordPtr ms = getModelSpaceId().safeOpenObject();
  for (OdDbObjectId id : ms->entityIds())
  {
    OdDbEntityPtr e = OdDbEntity::cast(id.openObject().get());
    OdGeExtents3d ext;
    if (!e || e->getGeomExtents(ext) != eOk || !ext.isValidExtents())
      continue;
    box = any ? box.addExt(ext) : ext;
    any = true;
  }
  setEXTMIN(any ? box.minPoint() : OdGePoint3d(1e20, 1e20, 1e20));
  setEXTMAX(any ? box.maxPoint() : OdGePoint3d(-1e20, -1e20, -1e20));
}
