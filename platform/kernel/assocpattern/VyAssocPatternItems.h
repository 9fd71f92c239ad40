#pragma once
#include "OdDbObjectId.h"
#include "OdGeMatrix3d.h"

#include <vector>

class OdDbBlockReference;
class OdDbDatabase;
struct CVyAssocPatternParams;

// The items of a pattern and the blocks they live in.
namespace VyAssocPatternItems
{
// The item transforms in the pattern block's coordinates, in the order of the item
// references. A path pattern's count and distance become those its method gives. False when
// the parameters make no items (a path that is gone or has no length, bad values) or more
// than the limit allows.
bool Compute(const OdDbBlockReference* pattern, CVyAssocPatternParams& params, std::vector<OdGeMatrix3d>& items);
// Replaces the pattern block's item references by those of the parameters and stores the
// parameters; false, with nothing changed, when Compute refuses.
bool Regenerate(OdDbBlockReference* pattern, CVyAssocPatternParams& params);
// A new anonymous block of the database.
OdDbObjectId NewAnonymousBlock(OdDbDatabase* database);
// A new anonymous block holding copies of the block's entities.
OdDbObjectId CopyBlock(OdDbObjectId block);
// Deep-clones the entities into the block and transforms the clones.
std::vector<OdDbObjectId> CloneInto(const std::vector<OdDbObjectId>& ids, OdDbObjectId block,
                                    const OdGeMatrix3d& transform);
// Erases the block with its entities.
void EraseBlock(OdDbObjectId block);
} // namespace VyAssocPatternItems
