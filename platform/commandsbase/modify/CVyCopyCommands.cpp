/*
 * Clones entities into a block table record in one deepCloneObjects call, then goes through the
 * ids in order to transform each clone, set its layer if asked and collect its id. Cloning them
 * together lets the mapping pair each source with its copy. The offset overload only builds a
 * translation matrix and calls the other.
 */
#include "CVyCopyCommands.h"

#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbEntity.h"
#include "OdDbIdMapping.h"
#include "OdError.h"
#include "VyProxyNotice.h"

std::vector<OdDbObjectId> CVyCopyCommands::CopyEntities(OdDbDatabase* database, const std::vector<OdDbObjectId>& ids,
                                                        const OdGeMatrix3d& matrix, OdDbBlockTableRecord* target,
                                                        const std::vector<OdDbObjectId>&, const OdGePlane&,
                                                        bool assignToActiveLayer)
{
  std::vector<OdDbObjectId> copies;
  if (!database || !target || ids.empty())
    return copies;
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcCopy);
  database->deepCloneObjects(ids, target->objectId(), *mapping);
  const OdDbObjectId layer = database->getCLAYER();
  int proxies = 0;
  for (OdDbObjectId id : ids)
  {
    const OdDbObjectId copyId = mapping->lookup(id);
    OdDbEntityPtr copy = OdDbEntity::cast(copyId.openObject(OdDb::kForWrite).get());
    // Ids whose clone is absent or is not an entity are passed over, so the result can be shorter
    // than ids.
    if (!copy)
      continue;
    bool kept = false;
    try
    {
      // A refusal may come as a return code or as an OdError; both leave kept false.
      kept = copy->transformBy(matrix) == eOk;
    }
    catch (const OdError&)
    {
    }
    // The clone already stands in the target, so it must be erased and not merely left out of the
    // result.
    if (!kept)
    {
      proxies += IsVyProxyEntity(copy) ? 1 : 0;
      copy->erase();
      continue;
    }
    if (assignToActiveLayer && !layer.isNull())
      copy->setLayer(layer);
    copies.push_back(copyId);
  }
  ReportVyProxiesLeftAsTheyAre(proxies);
  return copies;
}

std::vector<OdDbObjectId> CVyCopyCommands::CopyEntities(OdDbDatabase* database, const std::vector<OdDbObjectId>& ids,
                                                        const OdGeVector3d& offset, OdDbBlockTableRecord* target,
                                                        const std::vector<OdDbObjectId>& viewports,
                                                        const OdGePlane& plane, bool assignToActiveLayer)
{
  return CopyEntities(database, ids, OdGeMatrix3d::translation(offset), target, viewports, plane,
                      assignToActiveLayer);
}
