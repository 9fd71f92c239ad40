#pragma once
#include "OdDbEntity.h"

// Whether the entity lies on a locked layer; false when its layer does not open as a layer.
bool isEntityOnLockedLayer(OdSmartPtr<OdDbEntity> entity);
