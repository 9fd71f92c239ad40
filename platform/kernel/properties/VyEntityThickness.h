#pragma once

class OdDbEntity;

// The thickness of the entity kinds that have one: text, lines, polylines, circles and arcs,
// points, traces and shapes.
namespace VyEntityThickness
{
bool Has(const OdDbEntity* entity);
// False for a kind without a thickness; `thickness` is then left as it was.
bool Get(const OdDbEntity* entity, double& thickness);
bool Set(OdDbEntity* entity, double thickness);
} // namespace VyEntityThickness
