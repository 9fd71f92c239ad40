/*
 * Keeps an entity's vertices in order, as loose objects in m_objects while it has no database and
 * as ids in m_ids once it has one. size(), open() and insertAfter() tell the two states apart by
 * whether m_objects is empty, so the lists must not both be filled; objectAdded() moves the
 * vertices from one to the other. New vertices go in through insert(), which insertAfter() and
 * copyVerticesOf() end in. When a memory filer reads the ids back, beginDxfIn() has to come before
 * the dxfIn() calls.
 */
#include "OdDbVertexList.h"
#include "OdDbDatabase.h"
#include "OdDbFiler.h"
#include "OdDbSequenceEnd.h"

#include <algorithm>

OdDbObjectId OdDbVertexList::insert(OdDbEntity* owner, size_t index, OdDbEntity* vertex)
{
  if (!vertex || vertex->database())
    throw OdError(eInvalidInput);
  vertex->setPropertiesFrom(owner, false);
  OdDbDatabase* db = owner->database();
  if (!db)
  {
    index = std::min(index, m_objects.size());
    m_objects.insert(m_objects.begin() + long(index), OdDbObjectPtr(vertex));
    return OdDbObjectId();
  }
  // The index counts the vertices that are not erased: erased ones stay in the list until the
  // entity is brought back, and a vertex appended after them must still come last.
  size_t position = 0;
  // With ids A, B (erased), C, index 1 stops at C, so the new vertex goes between B and C. An
  // append passes size(), here 3, which counts B too; no live vertex reaches that index and the
  // loop runs to the end.
  for (size_t live = 0; position < m_ids.size(); ++position)
  {
    if (m_ids[position].isErased())
      continue;
    if (live++ == index)
      break;
  }
  const OdDbObjectId id = db->addOdDbObject(vertex, owner->objectId());
  m_ids.insert(m_ids.begin() + long(position), id);
  if (m_seqEnd.isNull())
    m_seqEnd = db->addOdDbObject(OdDbSequenceEnd::createObject(), owner->objectId());
  return id;
}

OdDbObjectId OdDbVertexList::insertAfter(OdDbEntity* owner, const OdDbEntity* after, OdDbEntity* vertex)
{
  // Stands when after is null or is not found, which makes insert() append.
  size_t index = size();
  if (after && !m_objects.empty())
  {
    for (size_t i = 0; i < m_objects.size(); ++i)
      if (m_objects[i].get() == after)
        index = i + 1;
  }
  else if (after)
  {
    // Counts as insert() does, without the erased ids, because the index is handed on to it. After
    // C in A, B (erased), C the index is 2, and insert() appends.
    size_t live = 0;
    for (OdDbObjectId id : m_ids)
    {
      if (id.isErased())
        continue;
      ++live;
      if (id == after->objectId())
      {
        index = live;
        break;
      }
    }
  }
  return insert(owner, index, vertex);
}

std::vector<OdDbEntityPtr> OdDbVertexList::open(OdDb::OpenMode mode) const
{
  std::vector<OdDbEntityPtr> out;
  if (!m_objects.empty())
  {
    for (const OdDbObjectPtr& o : m_objects)
      out.push_back(OdDbEntityPtr(o));
    return out;
  }
  for (OdDbObjectId id : m_ids)
    if (OdDbEntityPtr e = OdDbEntityPtr(id.openObject(mode)))
      out.push_back(e);
  return out;
}

OdDbObjectIteratorPtr OdDbVertexList::iterator() const
{
  OdDbObjectIteratorPtr it(new OdDbObjectIterator(m_ids, m_objects, true));
  return it;
}

void OdDbVertexList::clear()
{
  for (OdDbObjectId id : m_ids)
    if (OdDbObjectPtr o = id.openObject(OdDb::kForWrite))
      o->erase();
  m_ids.clear();
  m_objects.clear();
}

void OdDbVertexList::remove(OdDbObjectId id, OdDbEntity* object)
{
  // A loose vertex is matched by its pointer, one in the database by its id.
  for (size_t i = 0; i < m_objects.size(); ++i)
    if (m_objects[i].get() == object)
    {
      m_objects.erase(m_objects.begin() + long(i));
      return;
    }
  for (size_t i = 0; i < m_ids.size(); ++i)
    if (m_ids[i] == id)
    {
      if (OdDbObjectPtr o = id.openObject(OdDb::kForWrite))
        o->erase();
      m_ids.erase(m_ids.begin() + long(i));
      return;
    }
}

void OdDbVertexList::objectAdded(OdDbEntity* owner)
{
  OdDbDatabase* db = owner->database();
  if (!db)
    return;
  std::vector<OdDbObjectPtr> loose;
  // m_objects must be empty from here on, or size() and open() would go on reading the loose
  // objects instead of the ids.
  loose.swap(m_objects);
  for (OdDbObjectPtr& o : loose)
  {
    OdDbEntity* v = static_cast<OdDbEntity*>(o.get());
    v->setPropertiesFrom(owner, false);
    m_ids.push_back(db->addOdDbObject(v, owner->objectId()));
  }
  if (m_seqEnd.isNull() && !loose.empty())
    m_seqEnd = db->addOdDbObject(OdDbSequenceEnd::createObject(), owner->objectId());
}

void OdDbVertexList::copyVerticesOf(OdDbEntity* owner, const OdDbVertexList& other, const OdDbVertexList& previous)
{
  // The clones are made before anything is erased. The previous ids are then put back ahead of
  // clear(), so that it erases this entity's old vertices and not those of the source, whose ids
  // came along with the copied fields.
  std::vector<OdDbEntityPtr> copies;
  for (const OdDbEntityPtr& v : other.open())
    copies.push_back(OdDbEntityPtr(v->clone()));
  // What a copy of another entity held before goes; its own sequence end stays.
  m_ids = previous.m_ids;
  m_objects = previous.m_objects;
  m_seqEnd = previous.m_seqEnd;
  clear();
  for (const OdDbEntityPtr& v : copies)
    append(owner, v);
}

void OdDbVertexList::setErased(bool erasing)
{
  // Vertices erased on their own before are dropped, so that bringing the entity back does
  // not bring them back too.
  if (erasing)
    m_ids.erase(std::remove_if(m_ids.begin(), m_ids.end(), [](OdDbObjectId id) { return id.isErased(); }),
                m_ids.end());
  std::vector<OdDbObjectId> all = m_ids;
  all.push_back(m_seqEnd);
  // The true argument lets erased objects be opened too, which bringing them back needs.
  for (OdDbObjectId id : all)
    if (OdDbObjectPtr o = id.openObject(OdDb::kForWrite, true))
      o->erase(erasing);
}

void OdDbVertexList::propertiesFrom(const OdDbEntity* owner)
{
  for (const OdDbEntityPtr& v : open(OdDb::kForWrite))
    v->setPropertiesFrom(owner, false);
}

void OdDbVertexList::dxfOut(OdDbDxfFiler* f) const
{
  // Undo snapshots and clones carry the ids (a deep clone translates them to the copies).
  if (f->filerType() == OdDbDxfFiler::kFileFiler)
    return;
  for (OdDbObjectId id : m_ids)
    f->wrObjectId(360, id);
  f->wrObjectId(361, m_seqEnd);
}

void OdDbVertexList::beginDxfIn(OdDbDxfFiler* f)
{
  if (f->filerType() == OdDbDxfFiler::kFileFiler)
    return;
  // dxfIn() appends, so ids held from before would stay in front of those read.
  m_ids.clear();
  m_seqEnd = OdDbObjectId();
}

bool OdDbVertexList::dxfIn(OdDbDxfFiler* f, int code)
{
  // False leaves the item unread for the caller; true means its value was taken.
  if (f->filerType() == OdDbDxfFiler::kFileFiler)
    return false;
  switch (code)
  {
  case 360: m_ids.push_back(f->rdObjectId()); return true;
  case 361: m_seqEnd = f->rdObjectId(); return true;
  default: return false;
  }
}

std::vector<OdDbObjectId> OdDbVertexList::followers() const { return m_ids; }

void OdDbVertexList::appendOwned(std::vector<OdDbObjectId>& ids) const
{
  ids.insert(ids.end(), m_ids.begin(), m_ids.end());
  if (!m_seqEnd.isNull())
    ids.push_back(m_seqEnd);
}
