/*
 * Answers what an entity's layer allows selection to do by opening the layer record anew on each
 * call and asking it for one flag; a null entity or a layer that cannot be opened gives false.
 */
#include "VyLayerStates.h"
#include "OdDbEntity.h"
#include "OdDbLayerTable.h"

namespace
{
OdDbLayerTableRecordPtr layerOf(const OdDbEntity* entity)
{
  if (!entity)
    return OdDbLayerTableRecordPtr();
  return OdDbLayerTableRecord::cast(entity->layerId().openObject().get());
}
} // namespace

bool VyLayerStates::IsOnFrozenLayer(const OdDbEntity* entity)
{
  OdDbLayerTableRecordPtr layer = layerOf(entity);
  return layer && layer->isFrozen();
}

bool VyLayerStates::IsOnOffLayer(const OdDbEntity* entity)
{
  OdDbLayerTableRecordPtr layer = layerOf(entity);
  return layer && layer->isOff();
}

bool VyLayerStates::IsOnLockedLayer(const OdDbEntity* entity)
{
  OdDbLayerTableRecordPtr layer = layerOf(entity);
  return layer && layer->isLocked();
}
