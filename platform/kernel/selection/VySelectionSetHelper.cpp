/*
 * Turns selected entities into subentity paths, and paths into transforms. Both aperture functions
 * hand a starting id path to addEntries, which walks down through block references and adds a path
 * for each entity it ends at; the aperture, pick point and tolerance arguments take no part.
 * CalculatePathTransform goes along such a path and multiplies the block transforms it meets. The
 * default filter accepts everything but an empty path.
 */
#include "VySelectionSetHelper.h"

#include "CVySelectionSet.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbEntity.h"

bool CVySelectionSetFilter::IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d& xform,
                                    const CVySelectionData& data) const
{
  if (path.objectIds().empty())
    return false;
  // The call is virtual, so a filter that overrides only the id form still decides when it is
  // asked with a path.
  return IsValid(path.objectIds().back(), xform, data);
}

bool CVySelectionSetFilter::IsValid(const OdDbObjectId&, const OdGeMatrix3d&, const CVySelectionData&) const
{
  return true;
}

namespace VySelectionSetHelper
{
bool GetObjectTranform(const OdDbEntity* entity, OdGeMatrix3d& xform)
{
  const OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get();
  if (!reference)
    return false;
  xform = reference->blockTransform();
  return true;
}

bool CalculatePathTransform(const std::vector<OdDbObjectId>& ids, OdGeMatrix3d& xform)
{
  xform = OdGeMatrix3d::kIdentity;
  if (ids.size() < 2)
    return false;
  bool applied = false;
  // The last id is left out because it is the contained entity, not a container: for {A, B, line}
  // the result is A * B, in that order, since the outer transform must be applied last.
  for (size_t i = 0; i + 1 < ids.size(); ++i)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(ids[i].openObject().get());
    OdGeMatrix3d m;
    if (entity && GetObjectTranform(entity.get(), m))
    {
      xform = xform * m;
      applied = true;
    }
  }
  return applied;
}

namespace
{
// The entries of one path: the entity itself, or each entity that a block reference holds.
void addEntries(const std::vector<OdDbObjectId>& prefix, const OdDbEntity* entity, CVySubentPaths& paths, int depth)
{
  const OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get();
  // Depth starts at 0, so references are opened down to depth 16 and one met at depth 17 is listed
  // as an entry itself; this bounds the recursion.
  if (!reference || depth > 16)
  {
    CVySubentPathPtr path = CVySubentPath::createObject();
    path->subentPath().objectIds() = prefix;
    paths.insert({path, CVySubentPaths::Value()});
    return;
  }
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
  if (!block)
    return;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr inner = it->entity();
    if (!inner)
      continue;
    // Each inner entity extends its own copy of the prefix, so siblings do not see each other's
    // ids.
    std::vector<OdDbObjectId> nested = prefix;
    nested.push_back(inner->objectId());
    addEntries(nested, inner.get(), paths, depth + 1);
  }
}
} // namespace

void FilterObjectsByAperture(int, CVyView*, CVySelectionSet* set, int, CVySubentPaths& paths, const OdGePoint3d&,
                             const OdGeTol&, double, bool)
{
  if (!set)
    return;
  for (OdDbObjectId id : set->Ids())
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity)
      addEntries({id}, entity.get(), paths, 0);
  }
}

void FilterObjectByAperture(int, CVyView*, const CVyDetailedSubentPath& path, int, CVySubentPaths& paths,
                            const OdGePoint3d&, const OdGeTol&, double, bool, bool)
{
  if (path.path.isNull() || path.path->objectIds().empty())
    return;
  OdDbEntityPtr entity = OdDbEntity::cast(path.path->lastId().openObject().get());
  if (entity)
    addEntries(path.path->objectIds(), entity.get(), paths, 0);
}
} // namespace VySelectionSetHelper
