#pragma once
#include "CVyViewScene.h"
#include "OdDbObjectId.h"

#include <vector>

class OdDbDatabase;

// The scene of a drawing: every entity of a block (the active space) drawn through the drawing
// interface, with layers, linetypes and the linetype scale of the database. An entity that
// fails to draw is shown as its extents; entities on layers that are off or frozen are left out.
namespace VyDocumentScene
{
// Sets the resolvers of `traits` to read the database's layers and linetypes.
void SetTraitsFrom(OdDbDatabase* database, CVyDisplayTraits& traits);
// Draws the block's entities into the scene; the number of entities drawn as their extents.
// With a fade, every entity but those kept goes that far towards the background.
int DrawBlock(const OdDbObjectId& blockId, CVyViewScene& scene, const CVyDisplayTraits& traits, int fade = 0,
              const std::vector<OdDbObjectId>& kept = {});
} // namespace VyDocumentScene
