/*
 * Maps names to object ids in the order they were entered, comparing names without regard to case.
 * Entries of erased objects stay in the list and are passed over by name lookups, counting and
 * iteration, so they show again if the erase is undone. Lookups need the dictionary open for read
 * and changes need it open for write. The field functions file the entries as pairs of name and
 * id, for drawing files as well as for undo.
 */
#include "OdDbDictionary.h"
#include "OdDbDatabase.h"
#include "OdDbFiler.h"
#include "OdDbStub.h"

#include <algorithm>

VYRX_DEFINE_MEMBERS2(OdDbDictionary, OdDbObject, L"DICTIONARY", L"");

OdDbDictionaryIterator::OdDbDictionaryIterator(std::vector<std::pair<OdString, OdDbObjectId>> entries)
  : m_entries(std::move(entries))
{
  // The iterator owns a copy of the entries, so later changes to the dictionary do not disturb it.
  // It starts on the first entry that is not erased.
  skipErased();
}

void OdDbDictionaryIterator::skipErased()
{
  while (m_pos < m_entries.size() && m_entries[m_pos].second.isErased())
    ++m_pos;
}

bool OdDbDictionaryIterator::next()
{
  ++m_pos;
  skipErased();
  return !done();
}

OdString OdDbDictionaryIterator::name() const
{
  return done() ? OdString() : m_entries[m_pos].first;
}

OdDbObjectId OdDbDictionaryIterator::objectId() const
{
  return done() ? OdDbObjectId() : m_entries[m_pos].second;
}

OdDbObjectPtr OdDbDictionaryIterator::getObject(OdDb::OpenMode mode) const
{
  return objectId().openObject(mode);
}

long OdDbDictionary::find(const OdString& name) const
{
  // An erased entry does not hide a later one of the same name, as the search goes on past it.
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].first.iCompare(name) == 0 && !m_entries[i].second.isErased())
      return long(i);
  return -1;
}

OdDbObjectId OdDbDictionary::getAt(const OdString& name) const
{
  assertReadEnabled();
  const long i = find(name);
  return i < 0 ? OdDbObjectId() : m_entries[size_t(i)].second;
}

OdDbObjectPtr OdDbDictionary::getAt(const OdString& name, OdDb::OpenMode mode) const
{
  return getAt(name).openObject(mode);
}

bool OdDbDictionary::has(const OdString& name) const
{
  return !getAt(name).isNull();
}

bool OdDbDictionary::has(OdDbObjectId id) const
{
  assertReadEnabled();
  for (const auto& e : m_entries)
    if (e.second == id && !id.isErased())
      return true;
  return false;
}

OdString OdDbDictionary::nameAt(OdDbObjectId id) const
{
  assertReadEnabled();
  // Unlike has(), this also finds the name of an erased object. An id that is not here gives an
  // empty name.
  for (const auto& e : m_entries)
    if (e.second == id)
      return e.first;
  return OdString();
}

OdDbObjectId OdDbDictionary::setAt(const OdString& name, OdDbObject* object)
{
  if (!object)
    throw OdError(eNullPtr);
  if (name.isEmpty())
    throw OdError(eInvalidInput, L"A dictionary entry needs a name");
  assertWriteEnabled();
  OdDbObjectId id = object->objectId();
  // An object not yet in a database is added with this dictionary as its owner; one that has an id
  // keeps the owner it has.
  if (id.isNull())
  {
    OdDbDatabase* db = database();
    if (!db)
      throw OdError(eNotInDatabase);
    id = db->addOdDbObject(object, objectId());
  }
  // Entries of erased objects are dropped when the name is taken again.
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].first.iCompare(name) == 0)
    {
      // Erased entries match here too, unlike in find(). Setting "walls" over "Walls" changes the
      // id but keeps the old spelling and position.
      m_entries[i].second = id;
      return id;
    }
  m_entries.emplace_back(name, id);
  return id;
}

OdResult OdDbDictionary::remove(const OdString& name)
{
  assertWriteEnabled();
  const long i = find(name);
  if (i < 0)
    return eKeyNotFound;
  m_entries.erase(m_entries.begin() + i);
  return eOk;
}

OdResult OdDbDictionary::remove(OdDbObjectId id)
{
  assertWriteEnabled();
  // Removes the first entry with this id, erased or not, whereas removal by name skips erased
  // ones. The object itself is left alone.
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].second == id)
    {
      m_entries.erase(m_entries.begin() + long(i));
      return eOk;
    }
  return eKeyNotFound;
}

bool OdDbDictionary::setName(const OdString& oldName, const OdString& newName)
{
  assertWriteEnabled();
  const long i = find(oldName);
  // A new name that finds the same entry is allowed, so "door" can become "Door".
  if (i < 0 || newName.isEmpty() || (find(newName) >= 0 && find(newName) != i))
    return false;
  m_entries[size_t(i)].first = newName;
  return true;
}

int OdDbDictionary::numEntries() const
{
  assertReadEnabled();
  int n = 0;
  for (const auto& e : m_entries)
    if (!e.second.isErased())
      ++n;
  return n;
}

OdDbDictionaryIteratorPtr OdDbDictionary::newIterator(OdRx::DictIterType type) const
{
  assertReadEnabled();
  std::vector<std::pair<OdString, OdDbObjectId>> entries = m_entries;
  if (type == OdRx::kDictSorted)
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
      // Names equal but for case are ordered by the exact comparison, which keeps the sequence
      // independent of the order of entry.
      const int c = a.first.iCompare(b.first);
      return c != 0 ? c < 0 : a.first.compare(b.first) < 0;
    });
  return OdDbDictionaryIteratorPtr(new OdDbDictionaryIterator(std::move(entries)));
}

void OdDbDictionary::setHardOwner(bool hard)
{
  assertWriteEnabled();
  m_hardOwner = hard;
}

void OdDbDictionary::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbObject::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbDictionary");
  if (m_hardOwner)
    f->wrInt16(280, 1);
  f->wrInt16(281, m_cloning);
  // Undo and copy filers get the whole list, so restoring a state also restores entries whose
  // objects are erased.
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  for (const auto& e : m_entries)
  {
    if (file && (e.second.isErased() || !e.second.stub()->object || e.second.stub()->object->isA()->dxfName().isEmpty()))
      continue; // entries of objects a file does not carry
    f->wrString(3, e.first);
    f->wrObjectId(m_hardOwner ? 360 : 350, e.second);
  }
}

OdResult OdDbDictionary::dxfInFields(OdDbDxfFiler* f)
{
  OdDbObject::dxfInFields(f);
  // Restoring a saved state reads into a dictionary that is already filled, so the old entries
  // must go first.
  m_entries.clear();
  if (!f->atSubclassData(L"AcDbDictionary"))
    return eOk;
  OdString name;
  bool haveName = false;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 280: m_hardOwner = f->rdInt() != 0; break;
    case 281: m_cloning = f->rdInt16(); break;
    case 3: name = f->rdString(); haveName = true; break;
    case 350:
    case 360:
      // An id counts only after a name, and uses that name up: a second id without a new name is
      // skipped, and a null id drops its entry.
      if (haveName)
      {
        OdDbObjectId id = f->rdObjectId();
        if (!id.isNull())
          m_entries.emplace_back(name, id);
        haveName = false;
      }
      break;
    default: break;
    }
  }
  return eOk;
}

void OdDbDictionary::ownedObjects(std::vector<OdDbObjectId>& ids) const
{
  for (const auto& e : m_entries)
  {
    OdDbObjectPtr obj = e.second.openObject(OdDb::kForRead, true);
    // An entry may point at an object owned elsewhere, so the object's own owner id decides.
    if (obj && obj->ownerId() == objectId())
      ids.push_back(e.second);
  }
}
