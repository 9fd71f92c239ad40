#pragma once

class OdDbEntity;

// What the layer of an entity lets selection do with it. An entity whose layer cannot be
// opened counts as on a layer that is on, thawed and unlocked.
namespace VyLayerStates
{
// Frozen: neither drawn nor found by any selection.
bool IsOnFrozenLayer(const OdDbEntity* entity);
// Off: not drawn; picks and windows pass over it, ALL takes it.
bool IsOnOffLayer(const OdDbEntity* entity);
// Locked: drawn and found, but not changed by commands that change or erase entities.
bool IsOnLockedLayer(const OdDbEntity* entity);
} // namespace VyLayerStates
