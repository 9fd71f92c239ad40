/*
 * Keeps a block's draw order as pairs of entity and sort handle, storing a pair only where the key
 * differs from the entity's own handle. Queries go through sortedEntries, which joins those pairs
 * with the block's present entities and sorts by key. The move methods all end in moveTo, which
 * hands the same keys out again in the new order. The free functions at the end answer for callers
 * that may have no table at all.
 */
#include "OdDbSortentsTable.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbFiler.h"

#include <algorithm>

VYRX_DEFINE_MEMBERS2(OdDbSortentsTable, OdDbObject, L"SORTENTSTABLE", L"");

OdDbObjectId OdDbSortentsTable::blockId() const
{
  assertReadEnabled();
  return m_block;
}

void OdDbSortentsTable::setBlockId(OdDbObjectId block)
{
  assertWriteEnabled();
  m_block = block;
}

// Every entity of the block with its sort handle, in draw order.
std::vector<OdDbSortentsTable::Entry> OdDbSortentsTable::sortedEntries() const
{
  std::vector<Entry> out;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_block.openObject().get());
  // Without an open block there is nothing to order, so the table reads as empty even if it holds
  // entries.
  if (!block)
    return out;
  for (OdDbObjectId id : block->entityIds())
  {
    // The entity's own handle is the default key. Should the table list an entity twice, the later
    // entry wins, and entries for entities outside the block are never looked at.
    OdDbHandle key = id.getHandle();
    for (const Entry& e : m_entries)
      if (e.first == id)
        key = e.second;
    out.emplace_back(id, key);
  }
  // The sort is stable, so entities with equal keys stay in the block's own order.
  std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.second < b.second; });
  return out;
}

std::vector<OdDbObjectId> OdDbSortentsTable::getFullDrawOrder() const
{
  assertReadEnabled();
  std::vector<OdDbObjectId> ids;
  for (const Entry& e : sortedEntries())
    ids.push_back(e.first);
  return ids;
}

OdResult OdDbSortentsTable::moveAbove(const std::vector<OdDbObjectId>& ids, OdDbObjectId target)
{
  return moveTo(ids, target, 1);
}

OdResult OdDbSortentsTable::moveBelow(const std::vector<OdDbObjectId>& ids, OdDbObjectId target)
{
  return moveTo(ids, target, -1);
}

OdResult OdDbSortentsTable::moveToTop(const std::vector<OdDbObjectId>& ids)
{
  return moveTo(ids, OdDbObjectId(), 2);
}

OdResult OdDbSortentsTable::moveToBottom(const std::vector<OdDbObjectId>& ids)
{
  return moveTo(ids, OdDbObjectId(), -2);
}

// side: 1 above the target, -1 below it, 2 on top of all, -2 under all.
OdResult OdDbSortentsTable::moveTo(const std::vector<OdDbObjectId>& ids, OdDbObjectId target, int side)
{
  assertWriteEnabled();
  std::vector<Entry> order = sortedEntries();
  // Ids given twice do no harm, since the list is only asked whether it holds an entity; the order
  // of the moved ones comes from the table, not from ids.
  auto listed = [&](OdDbObjectId id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  auto inBlock = [&](OdDbObjectId id) {
    return std::any_of(order.begin(), order.end(), [&](const Entry& e) { return e.first == id; });
  };
  const bool relative = side == 1 || side == -1;
  // A target among the moved entities would not be found in rest below, so it is refused before
  // anything changes.
  if (relative && (target.isNull() || listed(target) || !inBlock(target)))
    return eInvalidInput;
  if (!std::all_of(ids.begin(), ids.end(), inBlock))
    return eInvalidInput;
  // The keys stay the same set; the entities take them in their new order.
  std::vector<OdDbHandle> keys;
  for (const Entry& e : order)
    keys.push_back(e.second);
  std::vector<Entry> moved, rest;
  for (const Entry& e : order)
    (listed(e.first) ? moved : rest).push_back(e);
  // For entities A, B, C with keys 10, 11, 12, moving A to the top makes the order B, C, A, and
  // they then take 10, 11 and 12 in turn.
  std::vector<Entry>::iterator at = side == 2 ? rest.end() : rest.begin();
  if (relative)
  {
    at = std::find_if(rest.begin(), rest.end(), [&](const Entry& e) { return e.first == target; });
    if (side == 1)
      ++at;
  }
  rest.insert(at, moved.begin(), moved.end());
  m_entries.clear();
  // An entity whose key equals its own handle needs no entry, because sortedEntries falls back to
  // that handle. Entries for entities no longer in the block drop out here too.
  for (size_t i = 0; i < rest.size(); ++i)
    if (rest[i].first.getHandle() != keys[i])
      m_entries.emplace_back(rest[i].first, keys[i]);
  return eOk;
}

void OdDbSortentsTable::getRelativeDrawOrder(std::vector<OdDbObjectId>& ids, bool) const
{
  assertReadEnabled();
  const std::vector<OdDbObjectId> order = getFullDrawOrder();
  auto rank = [&](OdDbObjectId id) {
    // An id outside the block ranks as order.size(), past every real place, and the stable sort
    // keeps such ids in the sequence they came in.
    return std::find(order.begin(), order.end(), id) - order.begin();
  };
  std::stable_sort(ids.begin(), ids.end(), [&](OdDbObjectId a, OdDbObjectId b) { return rank(a) < rank(b); });
}

OdDbObjectId vyGetTop(const OdDbSortentsTable* table, const std::vector<OdDbObjectId>& ids)
{
  if (ids.empty())
    return OdDbObjectId();
  // Sorting happens on a copy. With no table the sequence of the ids themselves decides, so the
  // last one counts as the top.
  std::vector<OdDbObjectId> sorted = ids;
  if (table)
    table->getRelativeDrawOrder(sorted);
  return sorted.back();
}

OdDbObjectId vyGetBottom(const OdDbSortentsTable* table, const std::vector<OdDbObjectId>& ids)
{
  if (ids.empty())
    return OdDbObjectId();
  std::vector<OdDbObjectId> sorted = ids;
  if (table)
    table->getRelativeDrawOrder(sorted);
  return sorted.front();
}

std::vector<OdDbObjectId> odDbDrawOrder(const OdDbBlockTableRecord* block)
{
  if (!block)
    return {};
  const OdDbObjectId dictId = block->extensionDictionary();
  // The dictionary is opened for reading only if it is there and not erased; whenever a step of
  // this chain gives null, the block's own order is used.
  if (!dictId.isNull() && !dictId.isErased())
    if (OdDbDictionaryPtr dict = OdDbDictionary::cast(dictId.openObject().get()))
      if (OdDbSortentsTablePtr table = OdDbSortentsTable::cast(dict->getAt(L"ACAD_SORTENTS", OdDb::kForRead).get()))
        return table->getFullDrawOrder();
  return block->entityIds();
}

void OdDbSortentsTable::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbObject::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbSortentsTable");
  f->wrObjectId(330, m_block);
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  for (const Entry& e : m_entries)
  {
    if (file && (e.first.isNull() || e.first.isErased()))
      continue;
    // The entity goes before its key, as dxfInFields attaches each key to the entity read last.
    f->wrObjectId(331, e.first);
    f->wrHandle(5, e.second);
  }
}

OdResult OdDbSortentsTable::dxfInFields(OdDbDxfFiler* f)
{
  OdDbObject::dxfInFields(f);
  m_entries.clear();
  if (!f->atSubclassData(L"AcDbSortentsTable"))
    return eOk;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 330: m_block = f->rdObjectId(); break;
    case 331: m_entries.emplace_back(f->rdObjectId(), OdDbHandle()); break;
    case 5:
    {
      const OdDbHandle key(f->rdString());
      // A key that comes before the first entity has nothing to belong to and is dropped.
      if (!m_entries.empty())
        m_entries.back().second = key;
      break;
    }
    default: break;
    }
  }
  // An entity named without a sort handle keeps its own.
  for (Entry& e : m_entries)
    if (e.second.isNull())
      e.second = e.first.getHandle();
  return eOk;
}

OdResult OdDbSortentsTable::setRelativeDrawOrder(const std::vector<OdDbObjectId>& ids)
{
  std::vector<OdDbObjectId> order = getFullDrawOrder();
  std::vector<size_t> places;
  std::vector<OdDbObjectId> given;
  for (const OdDbObjectId& id : ids)
  {
    // Ids outside the block and repeats are passed over, which keeps places and given equally
    // long.
    const auto it = std::find(order.begin(), order.end(), id);
    if (it != order.end() && std::find(given.begin(), given.end(), id) == given.end())
    {
      places.push_back(size_t(it - order.begin()));
      given.push_back(id);
    }
  }
  std::sort(places.begin(), places.end());
  for (size_t i = 0; i < places.size(); ++i)
    order[places[i]] = given[i];
  return given.empty() ? eOk : moveToTop(order);
}
