/*
 * Turns down a pick whose object is a block reference. A path is judged by its last id alone, and
 * an empty path is refused.
 */
#include "VyNonBlockReferenceSelectionSetFilter.h"

#include "OdDbBlockReference.h"

bool CVyNonBlockReferenceSelectionSetFilter::IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d& xform,
                                                     const CVySelectionData& data) const
{
  if (path.objectIds().empty())
    return false;
  return IsValid(path.objectIds().back(), xform, data);
}

bool CVyNonBlockReferenceSelectionSetFilter::IsValid(const OdDbObjectId& id, const OdGeMatrix3d&,
                                                     const CVySelectionData&) const
{
  OdDbObjectPtr object = id.openObject();
  // An object that cannot be opened passes the filter.
  return !object || !object->isKindOf(OdDbBlockReference::desc());
}
