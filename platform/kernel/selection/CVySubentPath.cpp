/*
 * Resolves a path of object ids to the entity it selects or to the nested one at its end, and
 * keeps the edge sets with their weighted count. For a path of block reference, inner reference
 * and line with index 0, selectedId gives the outer reference and lastId the line.
 */
#include "CVySubentPath.h"

#include "OdDbEntity.h"
#include "OdError.h"
#include "VySelectionSetHelper.h"

OdSmartPtr<CVySubentPath> CVySubentPath::createObject()
{
  return OdSmartPtr<CVySubentPath>(new CVySubentPath());
}

// With one id and index 0, the selected and the last id are the same.
OdSmartPtr<CVySubentPath> CVySubentPath::of(const OdDbObjectId& id)
{
  OdSmartPtr<CVySubentPath> path = createObject();
  path->m_path.objectIds().push_back(id);
  return path;
}

OdDbObjectId CVySubentPath::selectedId() const
{
  const std::vector<OdDbObjectId>& ids = m_path.objectIds();
  if (ids.empty())
    return OdDbObjectId();
  if (m_index < 0 || m_index >= static_cast<int>(ids.size()))
    throw OdError(eInvalidIndex);
  return ids[m_index];
}

OdDbObjectId CVySubentPath::lastId() const
{
  const std::vector<OdDbObjectId>& ids = m_path.objectIds();
  return ids.empty() ? OdDbObjectId() : ids.back();
}

OdSmartPtr<OdDbEntity> CVySubentPath::subentPtr(int type, OdGeMatrix3d*, const OdGeTol*, bool, bool*, bool*) const
{
  const OdDbObjectId id = type == 2 ? lastId() : selectedId();
  if (id.isNull())
    return OdSmartPtr<OdDbEntity>();
  OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(id.openObject().get());
  OdGeMatrix3d toWorld;
  // Without a path transform the opened entity itself is returned, so a caller cannot count on
  // having a copy.
  if (type != 2 || !entity || !VySelectionSetHelper::CalculatePathTransform(objectIds(), toWorld))
    return entity;
  // A nested entity is handed out where it is seen: a copy in world coordinates.
  OdSmartPtr<OdDbEntity> copy;
  // A failed copy gives null, not the entity at its untransformed place.
  if (entity->getTransformedCopy(toWorld, copy) != eOk)
    return OdSmartPtr<OdDbEntity>();
  return copy;
}

std::pair<CVySubentPaths::CVySubentPathsIterator, bool> CVySubentPaths::insert(
  const std::pair<CVySubentPathPtr, Value>& entry)
{
  // The second member of the result is always true. Appending can move the entries, so iterators
  // obtained earlier must not be used afterwards.
  m_entries.push_back(entry);
  m_count += weight(m_entries.back());
  return {m_entries.end() - 1, true};
}

CVySubentPaths::CVySubentPathsIterator CVySubentPaths::erase(CVySubentPathsIterator position)
{
  // The weight is read before the entry is gone. Entries with three curves and with none count 3 +
  // 1 = 4; erasing the first leaves 1.
  m_count -= weight(*position);
  return m_entries.erase(position);
}

void CVySubentPaths::clear()
{
  m_entries.clear();
  m_count = 0;
}
