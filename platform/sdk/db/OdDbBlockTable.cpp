/*
 * Keeps a block definition as an ordered list of entity ids with its settings, and lets callers
 * walk, measure and file it. The iterator runs over the ids of a block or over a list given to it,
 * such as the attributes of a reference, and passes over erased entries on request. Measuring asks
 * each entity for its box; a nested reference asks its own block in turn, so contents calls itself
 * through the drawing and keeps its result until the database changes. Undo snapshots also carry
 * the entity list, which files do not.
 */
#include "OdDbBlockTable.h"
#include "OdDbAttributeDefinition.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbEntity.h"
#include "OdDbFiler.h"
#include "OdDbMInsertBlock.h"
#include "OdDbDictionary.h"
#include "OdDbSortentsTable.h"
#include "OdDbValueChecks.h"

#include <mutex>

VYDB_DEFINE_TABLE(OdDbBlockTable, OdDbBlockTableRecord)
VYRX_DEFINE_MEMBERS2(OdDbBlockTableRecord, OdDbSymbolTableRecord, L"BLOCK_RECORD", L"");

const wchar_t* OdDbBlockTableRecord::modelSpaceStr = L"*Model_Space";
const wchar_t* OdDbBlockTableRecord::paperSpaceStr = L"*Paper_Space";

namespace
{
// These bits go out unchanged as group 70 of the block and are read back the same way, so their
// values must stay as they are.
enum
{
  kAnonymous = 1,
  kHasAttributes = 2,
  kXref = 4,
  kOverlay = 8
};
}

OdDbObjectIterator::OdDbObjectIterator(const OdDbBlockTableRecord* block, bool skipErased)
  : m_block(const_cast<OdDbBlockTableRecord*>(block)), m_skipErased(skipErased)
{
  skip(true);
}

// When objects is not empty it is walked instead of ids.
OdDbObjectIterator::OdDbObjectIterator(const std::vector<OdDbObjectId>& ids, const std::vector<OdDbObjectPtr>& objects,
                                       bool skipErased)
  : m_ids(ids), m_objects(objects), m_skipErased(skipErased)
{
  skip(true);
}

// Counts positions, erased entries included, so it is the limit for m_pos and not the number of
// live entities.
long OdDbObjectIterator::count() const
{
  if (m_block)
    return long(m_block->rawEntityIds().size());
  return long(m_objects.empty() ? m_ids.size() : m_objects.size());
}

bool OdDbObjectIterator::erasedAt(long pos) const
{
  if (m_block)
    return m_block->rawEntityIds()[size_t(pos)].isErased();
  return m_objects.empty() ? m_ids[size_t(pos)].isErased() : m_objects[size_t(pos)]->isErased();
}

void OdDbObjectIterator::skip(bool forward)
{
  if (!m_skipErased)
    return;
  // The range is tested before erasedAt uses the position as an index. With three entries and the
  // middle one erased, a step from 0 lands on 1 and moves on to 2. If nothing live is left, the
  // position runs off the end and done becomes true.
  while (m_pos >= 0 && m_pos < count() && erasedAt(m_pos))
    m_pos += forward ? 1 : -1;
}

void OdDbObjectIterator::start(bool atBeginning, bool skipErased)
{
  m_skipErased = skipErased;
  // An empty list started from its end gives -1, which done also takes as finished.
  m_pos = atBeginning ? 0 : count() - 1;
  skip(atBeginning);
}

bool OdDbObjectIterator::done() const
{
  return m_pos < 0 || m_pos >= count();
}

void OdDbObjectIterator::step(bool forward, bool skipErased)
{
  m_skipErased = skipErased;
  m_pos += forward ? 1 : -1;
  skip(forward);
}

OdDbObjectId OdDbObjectIterator::objectId() const
{
  if (done())
    return OdDbObjectId();
  if (!m_block)
    return m_objects.empty() ? m_ids[size_t(m_pos)] : m_objects[size_t(m_pos)]->objectId();
  return m_block->rawEntityIds()[size_t(m_pos)];
}

OdDbEntityPtr OdDbObjectIterator::entity(OdDb::OpenMode mode, bool openErased) const
{
  // Loose objects are handed out as they are; the open mode matters only for those reached through
  // an id.
  if (!m_block && !m_objects.empty())
    return done() ? OdDbEntityPtr() : OdDbEntityPtr(m_objects[size_t(m_pos)]);
  return OdDbEntityPtr(objectId().openObject(mode, openErased));
}

bool OdDbObjectIterator::seek(OdDbObjectId id)
{
  // A match is taken even when it is erased. Without a match the position stays where it was.
  const auto& ids = m_block ? m_block->rawEntityIds() : m_ids;
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == id)
    {
      m_pos = long(i);
      return true;
    }
  return false;
}

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* entity)
{
  if (!entity)
    throw OdError(eNullPtr);
  // An entity can have only one owner, so one that is already in a database is refused before
  // anything changes.
  if (entity->objectId().database())
    throw OdError(eAlreadyInDb);
  assertWriteEnabled();
  OdDbDatabase* db = database();
  if (!db)
    throw OdError(eNotInDatabase);
  OdDbObjectId id = db->addOdDbObject(entity, objectId());
  // Added only after the database has accepted the entity, so a failure there leaves no empty
  // entry in the list.
  m_entities.push_back(id);
  return id;
}

OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased) const
{
  assertReadEnabled();
  OdDbObjectIteratorPtr it(new OdDbObjectIterator(this, skipErased));
  // The constructor has settled at the front; start moves to the end asked for.
  it->start(atBeginning, skipErased);
  return it;
}

std::vector<OdDbObjectId> OdDbBlockTableRecord::entityIds(bool withErased) const
{
  std::vector<OdDbObjectId> ids;
  ids.reserve(m_entities.size());
  for (OdDbObjectId id : m_entities)
    if (withErased || !id.isErased())
      ids.push_back(id);
  return ids;
}

std::vector<OdDbObjectId> OdDbBlockTableRecord::getBlockReferenceIds(bool) const
{
  std::vector<OdDbObjectId> refs;
  OdDbDatabase* db = database();
  if (!db)
    return refs;
  const OdDbObjectId self = objectId();
  // Goes through every object of the database, so the cost grows with the drawing and not with the
  // number of references. Only objects present in memory are seen.
  db->impl()->forEachStub([&](OdDbStub* s) {
    if (!s->object || (s->flags & (OdDbStub::kErased | OdDbStub::kNeverAdded)))
      return;
    if (auto* ent = dynamic_cast<OdDbEntity*>(s->object))
      if (ent->subBlockReference() == self)
        refs.push_back(OdDbObjectId(s));
  });
  return refs;
}

OdGePoint3d OdDbBlockTableRecord::origin() const { assertReadEnabled(); return m_origin; }
void OdDbBlockTableRecord::setOrigin(const OdGePoint3d& p) { odDbCheckFinite(p); assertWriteEnabled(); m_origin = p; }
OdString OdDbBlockTableRecord::comments() const { assertReadEnabled(); return m_comments; }
void OdDbBlockTableRecord::setComments(const OdString& t) { assertWriteEnabled(); m_comments = t; }
OdString OdDbBlockTableRecord::pathName() const { assertReadEnabled(); return m_path; }
void OdDbBlockTableRecord::setPathName(const OdString& p)
{
  assertWriteEnabled();
  m_path = p;
  // The flag follows the path, so a block with a path always reads as an external reference and
  // clearing the path ends that.
  m_flags = OdInt16(p.isEmpty() ? m_flags & ~kXref : m_flags | kXref);
}
bool OdDbBlockTableRecord::isAnonymous() const
{
  assertReadEnabled();
  // A star and at least one more character make a name anonymous, unless it belongs to a layout:
  // "*D12" is anonymous, "*Paper_Space0" is not.
  return (m_flags & kAnonymous) || (m_name.getLength() > 1 && m_name[0] == L'*' && !isLayout());
}
bool OdDbBlockTableRecord::isLayout() const
{
  assertReadEnabled();
  // Only the first 12 characters are compared for paper space, the length of its name, so numbered
  // ones match too. Model space must match whole.
  return m_name.iCompare(modelSpaceStr) == 0 || m_name.left(12).iCompare(paperSpaceStr) == 0;
}
bool OdDbBlockTableRecord::isFromExternalReference() const { assertReadEnabled(); return m_flags & kXref; }
bool OdDbBlockTableRecord::isFromOverlayReference() const { assertReadEnabled(); return m_flags & kOverlay; }
bool OdDbBlockTableRecord::hasAttributeDefinitions() const { assertReadEnabled(); return m_flags & kHasAttributes; }
void OdDbBlockTableRecord::setHasAttributeDefinitions(bool h)
{
  assertWriteEnabled();
  m_flags = OdInt16(h ? m_flags | kHasAttributes : m_flags & ~kHasAttributes);
}
OdDbObjectId OdDbBlockTableRecord::getLayoutId() const { assertReadEnabled(); return m_layout; }
void OdDbBlockTableRecord::setLayoutId(OdDbObjectId l) { assertWriteEnabled(); m_layout = l; }
bool OdDbBlockTableRecord::explodable() const { assertReadEnabled(); return m_explodable; }
void OdDbBlockTableRecord::setExplodable(bool on) { assertWriteEnabled(); m_explodable = on; }
bool OdDbBlockTableRecord::blockScaling() const { assertReadEnabled(); return m_scaleUniformly; }
void OdDbBlockTableRecord::setBlockScaling(bool u) { assertWriteEnabled(); m_scaleUniformly = u; }
OdInt16 OdDbBlockTableRecord::blockInsertUnits() const { assertReadEnabled(); return m_insertUnits; }
void OdDbBlockTableRecord::setBlockInsertUnits(OdInt16 u) { assertWriteEnabled(); m_insertUnits = u; }

namespace
{
// Measuring may run on workers too; a block measured inside another takes the lock again.
std::recursive_mutex s_measuring;

// How many entities an entity of a block shows: those of the blocks a reference shows, once
// for each cell of an array.
double entitiesShownBy(const OdDbEntity* e)
{
  const OdDbBlockReference* ref = OdDbBlockReference::cast(e).get();
  if (!ref)
    return 1;
  const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(ref->blockTableRecord().openObject().get());
  double cells = 1;
  // Multiplied as a double, so large arrays do not overflow.
  if (const OdDbMInsertBlock* array = OdDbMInsertBlock::cast(e).get())
    cells = double(array->rows()) * array->columns();
  // The reference counts as one itself: an array of 10 rows and 20 columns over a block of 5
  // entities gives 1 + 200 * 5 = 1001.
  return 1 + (block ? cells * block->contents().entities : 0);
}
} // namespace

OdDbBlockTableRecord::Contents OdDbBlockTableRecord::contents() const
{
  assertReadEnabled();
  // Held through the whole measurement, because m_measuring and the kept result are shared between
  // threads.
  std::lock_guard<std::recursive_mutex> lock(s_measuring);
  const OdDbDatabase* db = database();
  // Any change in the database makes the kept result old, which also covers changes in nested
  // blocks. Zero, as without a database, means the result is never reused.
  const OdUInt64 stamp = db ? db->impl()->m_changes : 0;
  // True only when this block is reached again from inside its own measurement, since other
  // threads wait at the lock. The empty answer ends the circle.
  if (m_measuring)
    return Contents();
  if (stamp != 0 && stamp == m_contentsStamp)
    return m_contents;
  m_measuring = true;
  Contents measured;
  try
  {
    for (OdDbObjectIteratorPtr it = newIterator(); !it->done(); it->step())
    {
      OdDbEntityPtr e = it->entity();
      const OdDbAttributeDefinition* def = e ? OdDbAttributeDefinition::cast(e.get()).get() : nullptr;
      if (!e || (def && !def->isConstant()))
        continue; // shown through the attributes of each reference
      OdGeExtents3d part;
      if (e->getGeomExtents(part) == eOk)
        measured.extents.addExt(part);
      // Counted even when the entity has no extents, since the number stands for the work of going
      // through them.
      measured.entities += entitiesShownBy(e.get());
    }
  }
  catch (...)
  {
    // If the flag stayed set, every later call would return empty contents.
    m_measuring = false;
    throw;
  }
  m_measuring = false;
  m_contents = measured;
  // The stamp is the one taken at the start. If the database changed during the measurement, the
  // next call measures again.
  m_contentsStamp = stamp;
  return measured;
}

void OdDbBlockTableRecord::setBeginEndHandles(OdDbHandle begin, OdDbHandle end)
{
  m_beginHandle = begin;
  m_endHandle = end;
}

void OdDbBlockTableRecord::subObjectAdded()
{
  // The BLOCK and ENDBLK items of a file need handles of their own.
  OdDbDatabase* db = database();
  if (!db)
    return;
  // A handle read from a file is kept unless some object already has it. Otherwise the next free
  // one is taken, and the seed moves on so that the end item gets a different one.
  if (m_beginHandle.isNull() || db->getOdDbObjectId(m_beginHandle).stub())
    m_beginHandle = db->impl()->m_handseed++;
  if (m_endHandle.isNull() || db->getOdDbObjectId(m_endHandle).stub())
    m_endHandle = db->impl()->m_handseed++;
}

void OdDbBlockTableRecord::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbSymbolTableRecord::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbBlockTableRecord");
  f->wrString(2, m_name);
  f->wrObjectId(340, m_layout);
  f->wrInt16(70, m_insertUnits);
  f->wrInt16(280, m_explodable ? 1 : 0);
  f->wrInt16(281, m_scaleUniformly ? 1 : 0);
  // A file holds these fields in the separate BLOCK item, so only other filers get them together
  // with the record.
  if (f->filerType() != OdDbDxfFiler::kFileFiler)
    dxfOutBlockBegin(f);
  // A snapshot keeps the list of entities too: a block may be emptied and refilled (a
  // dimension recomputing its picture), and undo must give back the entities it had.
  if (f->filerType() == OdDbDxfFiler::kUndoFiler)
  {
    f->wrSubclassMarker(L"VyEntityList");
    for (OdDbObjectId id : m_entities)
      f->wrObjectId(331, id);
  }
}

OdResult OdDbBlockTableRecord::dxfInFields(OdDbDxfFiler* f)
{
  OdDbSymbolTableRecord::dxfInFields(f);
  if (f->atSubclassData(L"AcDbBlockTableRecord"))
    while (!f->atEOF())
    {
      switch (f->nextItem())
      {
      case 2: readName(f); break;
      case 340: m_layout = f->rdObjectId(); break;
      case 70: m_insertUnits = f->rdInt16(); break;
      case 280: m_explodable = f->rdInt() != 0; break;
      case 281: m_scaleUniformly = f->rdInt() != 0; break;
      default: break;
      }
    }
  if (f->filerType() != OdDbDxfFiler::kFileFiler)
    dxfInBlockBegin(f);
  // The entity list is read only from an undo snapshot; with any other filer m_entities stays as
  // it is.
  if (f->filerType() == OdDbDxfFiler::kUndoFiler && f->atSubclassData(L"VyEntityList"))
  {
    // The snapshot replaces the list, so entities appended since then drop out of it.
    m_entities.clear();
    while (!f->atEOF())
      if (f->nextItem() == 331)
        m_entities.push_back(f->rdObjectId());
  }
  return eOk;
}

void OdDbBlockTableRecord::dxfOutBlockBegin(OdDbDxfFiler* f) const
{
  f->wrSubclassMarker(L"AcDbBlockBegin");
  f->wrString(2, m_name);
  f->wrInt16(70, m_flags);
  f->wrPoint3d(10, m_origin);
  // The name goes out a second time under group 3; the reader takes it from group 2 alone.
  f->wrString(3, m_name);
  f->wrString(1, m_path);
  if (!m_comments.isEmpty() || f->filerType() != OdDbDxfFiler::kFileFiler)
    f->wrString(4, m_comments);
}

void OdDbBlockTableRecord::dxfInBlockBegin(OdDbDxfFiler* f)
{
  if (!f->atSubclassData(L"AcDbBlockBegin"))
    return;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 2: readName(f); break;
    case 70: m_flags = f->rdInt16(); break;
    case 10: m_origin = f->rdPoint3d(); break;
    // Stored without setPathName, because the external reference flag comes with group 70.
    case 1: m_path = f->rdString(); break;
    case 4: m_comments = f->rdString(); break;
    default: break;
    }
  }
}

void OdDbBlockTableRecord::ownedObjects(std::vector<OdDbObjectId>& ids) const
{
  // Erased entities are listed too, as they still belong to the block.
  ids.insert(ids.end(), m_entities.begin(), m_entities.end());
}

OdDbSortentsTablePtr OdDbBlockTableRecord::getSortentsTable(bool createIfNotFound)
{
  OdDbObjectId dictId = extensionDictionary();
  // An erased dictionary counts as none. Without leave to create one, the record is not changed.
  if ((dictId.isNull() || dictId.isErased()) && !createIfNotFound)
    return OdDbSortentsTablePtr();
  if (dictId.isNull() || dictId.isErased())
  {
    // The caller may hold the record open for reading only, and creating the dictionary changes
    // it.
    upgradeOpen();
    dictId = createExtensionDictionary();
  }
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictId.openObject(OdDb::kForWrite).get());
  if (!dict)
    return OdDbSortentsTablePtr();
  // The cast gives null both for a missing entry and for an object of another class; the steps
  // below tell the two apart.
  if (OdDbSortentsTablePtr table = OdDbSortentsTable::cast(dict->getAt(L"ACAD_SORTENTS", OdDb::kForWrite).get()))
    return table;
  if (!createIfNotFound)
    return OdDbSortentsTablePtr();
  // A table this build does not know (kept as a proxy) gives way to a real one.
  if (OdDbObjectPtr old = dict->getAt(L"ACAD_SORTENTS", OdDb::kForWrite))
  {
    // The old entry gives up its key before it is erased, so the new table can take the same name.
    dict->remove(L"ACAD_SORTENTS");
    old->erase();
  }
  OdDbSortentsTablePtr table = OdDbSortentsTable::createObject();
  // The table needs to know its block, so this is set before the dictionary takes it in.
  table->setBlockId(objectId());
  dict->setAt(L"ACAD_SORTENTS", table);
  return table;
}
