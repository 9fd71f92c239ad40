#pragma once
#include "CVyString.h"

class CVyPropertyCollection;
class OdDbEntity;

// What the property system says about each entity type of the SDK: the type's display name
// and the properties of its own (geometry, text, block name, pattern name, ...).
namespace VyEntityTypeProperties
{
// "Line", "Circle", ...; block references are "Block", "Reference" (from an external
// reference) or "Cloud" (marked with "PE_CLOUD" extended data); dynamic dimensions carry
// "(Dynamic)". Empty for an entity the property system does not name.
CVyString TypeName(const OdDbEntity* entity);
// Appends the properties of the entity's own type.
void AddTypeProperties(const OdDbEntity* entity, CVyPropertyCollection& collection);
} // namespace VyEntityTypeProperties
