/*
 * Keeps the record of an editing session and works out what changed in it. AppendToMap stores each
 * entity copy with a snapshot of its DXF fields; the lists for the close are then computed on
 * demand from that map, the working set and the present state of the objects. Copies of a record
 * share their map entries, which is sound because an entry is constant once it is in the map. Slot
 * keeps such records on a stack owned by the database, one stack per key.
 */
#include "CVyRefEditSettings.h"
#include "CVyDatabase.h"
#include "CVySelectionSet.h"

#include "OdDbMemoryFiler.h"
#include "OdDbObject.h"

#include <algorithm>

// A copy and what it stands for, with the copy's fields as they were made.
struct CVyRefEditSettings::Entry
{
  OdDbObjectId clone;
  OdDbObjectId source;
  bool isEntity = false;
  OdDbTagBuffer fields;
};

namespace
{
void snapshot(const OdDbObjectId& id, OdDbTagBuffer& buffer)
{
  buffer.clear();
  OdDbObjectPtr object = id.openObject();
  // An object that cannot be opened gives an empty snapshot, not the previous content of the
  // buffer.
  if (object.isNull())
    return;
  OdDbMemoryFiler filer(buffer, object->database());
  object->dxfOutFields(&filer);
}

bool sameTags(const OdDbTagBuffer& a, const OdDbTagBuffer& b)
{
  // The string lists are compared whole here, so the loop below only has to compare the tags
  // themselves.
  if (a.tags.size() != b.tags.size() || a.strings != b.strings)
    return false;
  for (size_t i = 0; i < a.tags.size(); ++i)
  {
    const OdDbTagBuffer::Tag &x = a.tags[i], &y = b.tags[i];
    if (x.code != y.code || x.kind != y.kind)
      return false;
    switch (x.kind)
    {
    case OdDbTagBuffer::kDouble:
      // The comparison is exact, without a tolerance, so even the smallest shift of a coordinate
      // counts as a change.
      if (x.d != y.d)
        return false;
      break;
    case OdDbTagBuffer::kId:
      if (x.id != y.id)
        return false;
      break;
    case OdDbTagBuffer::kLiteral:
      // Literals are compared by content, since equal text may sit at different addresses; a null
      // literal equals an empty one.
      if (std::wstring(x.literal ? x.literal : L"") != std::wstring(y.literal ? y.literal : L""))
        return false;
      break;
    default:
      if (x.i != y.i)
        return false;
    }
  }
  return true;
}

bool isLive(const OdDbObjectId& id)
{
  return !id.isNull() && !id.isErased();
}

// The history stack of a session slot: copies of records, newest last.
class RefEditStack : public CVyHistoryStack
{
public:
  bool IsEmpty() const override { return m_records.empty(); }
  // The pointer leads into the vector, so it holds only until the next Push or Pop; copy the
  // record before changing the stack.
  void* Top() override { return m_records.empty() ? nullptr : &m_records.back(); }
  void Push(CVyHistoryItem& item) override
  {
    // The stack stores its own copy, and the caller keeps the item. An item of another type is
    // ignored.
    if (auto* record = dynamic_cast<CVyRefEditSettings*>(&item))
      m_records.push_back(*record);
  }
  void Pop() override
  {
    if (!m_records.empty())
      m_records.pop_back();
  }
  int GetStackDepth() const override { return int(m_records.size()); }

private:
  std::vector<CVyRefEditSettings> m_records;
};
} // namespace

CVyRefEditSettings::CVyRefEditSettings() = default;
CVyRefEditSettings::CVyRefEditSettings(const CVyRefEditSettings& other) = default;
CVyRefEditSettings& CVyRefEditSettings::operator=(const CVyRefEditSettings& other) = default;
CVyRefEditSettings::~CVyRefEditSettings() = default;

void CVyRefEditSettings::AppendToMap(const OdDbObjectId& clone, const OdDbObjectId& source, bool isEntity)
{
  // Keeps one entry per copy: mapping the same copy again replaces its source and takes a fresh
  // snapshot.
  RemoveFromMap(clone);
  auto entry = std::make_shared<Entry>();
  entry->clone = clone;
  entry->source = source;
  entry->isEntity = isEntity;
  // Only entities need a snapshot, because GetModifiedBlockEntities skips the other objects.
  if (isEntity)
    snapshot(clone, entry->fields);
  m_map.push_back(std::move(entry));
}

void CVyRefEditSettings::RemoveFromMap(const OdDbObjectId& clone)
{
  m_map.erase(std::remove_if(m_map.begin(), m_map.end(), [&](const auto& e) { return e->clone == clone; }), m_map.end());
}

OdDbHandle CVyRefEditSettings::GetBlockHandle(const OdDbHandle& cloneHandle) const
{
  for (const auto& e : m_map)
    if (e->clone.getHandle() == cloneHandle)
      return e->source.getHandle();
  return OdDbHandle();
}

bool CVyRefEditSettings::inWorkingSet(const OdDbObjectId& id) const
{
  return m_workingSet && m_workingSet->Contains(id);
}

void CVyRefEditSettings::AppendObject(const OdDbObjectId& id, bool fromDrawing)
{
  if (m_workingSet)
    m_workingSet->Add(id);
  if (fromDrawing && std::find(m_added.begin(), m_added.end(), id) == m_added.end())
    m_added.push_back(id);
}

void CVyRefEditSettings::RemoveObject(const OdDbObjectId& id)
{
  if (m_workingSet)
    m_workingSet->Remove(id);
}

void CVyRefEditSettings::GetClonedEntities(OdDbObjectIdArray& ids) const
{
  ids.clear();
  for (const auto& e : m_map)
    if (e->isEntity)
      ids.push_back(e->clone);
}

void CVyRefEditSettings::GetClonedObjects(OdDbObjectIdArray& ids) const
{
  ids.clear();
  for (const auto& e : m_map)
    if (!e->isEntity)
      ids.push_back(e->clone);
}

void CVyRefEditSettings::GetNewEntitiesInSet(OdDbObjectIdArray& ids) const
{
  GetNonBlockEntitiesInSet(ids);
}

void CVyRefEditSettings::GetNonBlockEntitiesInSet(OdDbObjectIdArray& ids) const
{
  ids.clear();
  if (!m_workingSet)
    return;
  // What is left are live members that no map entry knows, such as entities drawn during the
  // session. Copies of entities and of other objects are both left out.
  for (const OdDbObjectId& id : m_workingSet->Ids())
    if (isLive(id) && std::none_of(m_map.begin(), m_map.end(), [&](const auto& e) { return e->clone == id; }))
      ids.push_back(id);
}

void CVyRefEditSettings::GetModifiedBlockEntities(OdDbObjectIdArray& ids) const
{
  ids.clear();
  for (const auto& e : m_map)
  {
    // Erased copies and those outside the working set belong to GetRemovedBlockEntities, so no
    // copy appears in both lists.
    if (!e->isEntity || !isLive(e->clone) || !inWorkingSet(e->clone))
      continue;
    OdDbTagBuffer now;
    snapshot(e->clone, now);
    if (!sameTags(now, e->fields))
      ids.push_back(e->clone);
  }
}

void CVyRefEditSettings::GetRemovedBlockEntities(OdDbObjectIdArray& ids) const
{
  ids.clear();
  // Without a working set inWorkingSet is false for every id, and all entity copies would be
  // listed as removed; SetWorkingSet has to come first.
  for (const auto& e : m_map)
    if (e->isEntity && (!isLive(e->clone) || !inWorkingSet(e->clone)))
      ids.push_back(e->clone);
}

CVyHistoryStack& CVyRefEditSettings::Slot(CVyDatabase* database, const wchar_t* key)
{
  const CVyString name(key);
  if (CVyHistoryStack* slot = database->GetCommandRecord(name))
    return *slot;
  // The database takes over the new stack, so the reference returned is not the caller's to
  // delete.
  database->SetCommandRecord(name, std::unique_ptr<CVyHistoryStack>(new RefEditStack()));
  return *database->GetCommandRecord(name);
}
