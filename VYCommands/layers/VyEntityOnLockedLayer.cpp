/*
 * Reads the lock flag from the entity's layer record; the entity must not be null.
 */
#include "VyEntityOnLockedLayer.h"
#include "OdDbLayerTable.h"

bool isEntityOnLockedLayer(OdSmartPtr<OdDbEntity> entity)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecordPtr(entity->layerId().openObject());
  return layer && layer->isLocked();
}
