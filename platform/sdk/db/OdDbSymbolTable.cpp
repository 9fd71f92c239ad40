/*
 * Keeps named records in a table that finds them by name without regard to case. The table's list
 * of ids holds the order and the membership; a name index beside it is built at the first lookup
 * and then kept in step by appending, removing and renaming. A record that changes its name
 * reports the old and the new one to its owner table, which moves the index entry. Iterators walk
 * a copy of the list, and filers other than files carry the list itself as ids.
 */
#include "OdDbSymbolTable.h"
#include "OdDbDatabase.h"
#include "OdDbFiler.h"
#include "OdDbStub.h"

#include <QCoreApplication>

#include <cwctype>
#include <string>
#include <unordered_map>

VYRX_DEFINE_MEMBERS(OdDbSymbolTableRecord, OdDbObject);
VYRX_DEFINE_MEMBERS(OdDbSymbolTable, OdDbObject);

// Accepts 1 to 255 characters. The asterisk is among the refused ones, so setName strips a leading
// one before asking.
bool OdDbSymbolTableRecord::isValidName(const OdString& name)
{
  if (name.isEmpty() || name.getLength() > 255)
    return false;
  static const wchar_t bad[] = L"<>/\\\":;?*=`";
  for (int i = 0; i < name.getLength(); ++i)
  {
    const wchar_t c = name[i];
    if (c < 32 || std::wcschr(bad, c))
      return false;
  }
  return true;
}

// Read without opening the record, which would count it in and out: several threads that write
// a drawing ask for the same names at once.
OdString OdDbSymbolTableRecord::nameOf(OdDbObjectId record)
{
  // An erased record still gives its name here, which lets getAt find erased matches; an undone
  // append gives an empty one.
  const OdDbStub* s = record.stub();
  if (!s || !s->object || (s->flags & OdDbStub::kNeverAdded))
    return OdString();
  const OdDbSymbolTableRecord* rec = dynamic_cast<const OdDbSymbolTableRecord*>(s->object);
  return rec ? rec->m_name : OdString();
}

OdString OdDbSymbolTableRecord::getName() const
{
  assertReadEnabled();
  return m_name;
}

void OdDbSymbolTableRecord::setName(const OdString& name)
{
  // Anonymous blocks ("*U12") and the spaces keep their leading asterisk.
  const bool anonymous = !name.isEmpty() && name[0] == L'*';
  // "*U12" is checked as "U12". A lone "*" leaves nothing to check and would fail, so the length
  // test lets it through.
  if (!isValidName(anonymous ? name.mid(1) : name) && !(anonymous && name.getLength() == 1))
    throw OdError(eInvalidInput, OdString(L"Invalid symbol name: ") + name);
  assertWriteEnabled();
  if (OdDbSymbolTablePtr table = ownerId().openObject())
  {
    OdDbObjectId other = table->getAt(name);
    // Finding the record itself is no conflict, so a name can be changed in case only, such as
    // "wall" to "Wall".
    if (!other.isNull() && other != objectId())
      throw OdError(eDuplicateKey, OdString(L"Duplicate record name: ") + name);
  }
  rename(name);
}

void OdDbSymbolTableRecord::readName(OdDbDxfFiler* filer)
{
  OdString name = filer->rdString();
  // A file's name that holds control characters (a damaged byte) could not be given again.
  if (filer->filerType() == OdDbDxfFiler::kFileFiler)
  {
    std::wstring mended(name.c_str());
    for (wchar_t& c : mended)
      if (c < 32)
        c = L'_';
    if (OdString(mended.c_str()) != name)
    {
      filer->repaired(OdString(QCoreApplication::translate("OdDbSymbolTableRecord", "its name held control characters; it is \"%1\"")
                                 .arg(QString::fromWCharArray(mended.c_str()))));
      name = OdString(mended.c_str());
    }
  }
  // Unlike setName, this looks for no other record of the same name, so two records can end up
  // sharing one; getAt settles which of them is found.
  rename(name);
}

void OdDbSymbolTableRecord::rename(const OdString& name)
{
  if (name == m_name)
    return;
  // The index holds the record under its old name, so that name has to outlive the assignment for
  // the table to find the entry.
  const OdString before = m_name;
  m_name = name;
  if (!objectId().isNull())
    if (auto table = OdDbSymbolTable::cast(ownerId().openObject(OdDb::kForRead, true).get()))
      table->recordRenamed(objectId(), before, m_name);
}

bool OdDbSymbolTableRecord::isDependent() const
{
  // A bar in first place does not count: "plan|wall" is dependent, "|wall" is not.
  return m_name.find(L'|') > 0;
}

void OdDbSymbolTableRecord::setFlags(OdInt16 flags)
{
  assertWriteEnabled();
  m_flags = flags;
}

void OdDbSymbolTableRecord::dxfOutFields(OdDbDxfFiler* filer) const
{
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbSymbolTableRecord");
}

OdResult OdDbSymbolTableRecord::dxfInFields(OdDbDxfFiler* filer)
{
  return OdDbObject::dxfInFields(filer);
}

OdDbSymbolTableIterator::OdDbSymbolTableIterator(std::vector<OdDbObjectId> ids, bool skipErased)
  : m_ids(std::move(ids)), m_skipErased(skipErased)
{
  skip(true);
}

// Moves on in the direction of travel until a record that is not erased, or past either end, where
// done becomes true.
void OdDbSymbolTableIterator::skip(bool forward)
{
  if (!m_skipErased)
    return;
  while (m_pos >= 0 && m_pos < long(m_ids.size()) && m_ids[size_t(m_pos)].isErased())
    m_pos += forward ? 1 : -1;
}

void OdDbSymbolTableIterator::start(bool atBeginning, bool skipErased)
{
  m_skipErased = skipErased;
  // With no records the backward start is -1 and the forward start equals the size, so done is
  // true at once either way.
  m_pos = atBeginning ? 0 : long(m_ids.size()) - 1;
  skip(atBeginning);
}

bool OdDbSymbolTableIterator::done() const
{
  return m_pos < 0 || m_pos >= long(m_ids.size());
}

void OdDbSymbolTableIterator::step(bool forward, bool skipErased)
{
  m_skipErased = skipErased;
  m_pos += forward ? 1 : -1;
  skip(forward);
}

OdDbObjectId OdDbSymbolTableIterator::getRecordId() const
{
  return done() ? OdDbObjectId() : m_ids[size_t(m_pos)];
}

OdDbSymbolTableRecordPtr OdDbSymbolTableIterator::getRecord(OdDb::OpenMode mode, bool openErased) const
{
  return getRecordId().openObject(mode, openErased);
}

// An id that is not in the list leaves the position alone. Erased records are not skipped here, so
// the iterator can come to stand on one.
bool OdDbSymbolTableIterator::seek(OdDbObjectId id)
{
  for (size_t i = 0; i < m_ids.size(); ++i)
    if (m_ids[i] == id)
    {
      m_pos = long(i);
      return true;
    }
  return false;
}

// The records by their names without regard to case (as OdString::iCompare compares them):
// each record of the table under the name it has now.
class OdDbSymbolTable::NameIndex
{
public:
  static std::wstring keyOf(const OdString& name)
  {
    std::wstring key(name.c_str());
    for (wchar_t& c : key)
      c = wchar_t(std::towupper(wint_t(c)));
    return key;
  }
  // One key can hold several ids, as when an erased record and a live one share a name.
  void add(OdDbObjectId id, const OdString& name) { m_byName[keyOf(name)].push_back(id); }
  // False means the id was not filed under this name; callers use that to tell whether the index
  // still matches the records.
  bool remove(OdDbObjectId id, const OdString& name)
  {
    auto it = m_byName.find(keyOf(name));
    if (it == m_byName.end())
      return false;
    std::vector<OdDbObjectId>& ids = it->second;
    auto at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end())
      return false;
    ids.erase(at);
    if (ids.empty())
      m_byName.erase(it);
    return true;
  }
  const std::vector<OdDbObjectId>* find(const OdString& name) const
  {
    auto it = m_byName.find(keyOf(name));
    return it == m_byName.end() ? nullptr : &it->second;
  }

private:
  std::unordered_map<std::wstring, std::vector<OdDbObjectId>> m_byName;
};

OdDbSymbolTable::OdDbSymbolTable() = default;
// Defined here because NameIndex is complete only in this place, and destroying the index needs
// the complete type.
OdDbSymbolTable::~OdDbSymbolTable() = default;

// Built from the record list on first use. Until then appending, removing and renaming have no
// index to maintain, so filling a table costs no index work before the first lookup.
OdDbSymbolTable::NameIndex& OdDbSymbolTable::index() const
{
  if (!m_index)
  {
    m_index = std::make_unique<NameIndex>();
    for (OdDbObjectId id : m_records)
      m_index->add(id, OdDbSymbolTableRecord::nameOf(id));
  }
  return *m_index;
}

void OdDbSymbolTable::recordRenamed(OdDbObjectId id, const OdString& before, const OdString& after) const
{
  // A record not filed under its old name is not added either. One renamed before it joins the
  // table is thus not entered early; appendRecordId files it under the name it has by then.
  if (m_index && m_index->remove(id, before))
    m_index->add(id, after);
}

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErased) const
{
  assertReadEnabled();
  if (name.isEmpty())
    return OdDbObjectId(); // records without names (text styles of shape files) are found by id only
  const std::vector<OdDbObjectId>* found = index().find(name);
  if (!found)
    return OdDbObjectId();
  std::vector<OdDbObjectId> matches;
  // The key only narrows the search: iCompare decides whether the names are equal, and an id that
  // does not open is passed over.
  for (OdDbObjectId id : *found)
    if (OdDbObjectPtr(id.openObject(OdDb::kForRead, true)) && OdDbSymbolTableRecord::nameOf(id).iCompare(name) == 0)
      matches.push_back(id);
  if (matches.size() > 1)
  {
    // Only a damaged file gives a name twice: the table's order decides, as it always did.
    std::vector<OdDbObjectId> ordered;
    for (OdDbObjectId id : m_records)
      if (std::find(matches.begin(), matches.end(), id) != matches.end())
        ordered.push_back(id);
    matches.swap(ordered);
  }
  OdDbObjectId erasedMatch;
  for (OdDbObjectId id : matches)
  {
    if (!id.isErased())
      return id;
    // A live record wins wherever it stands among the matches. Among erased ones alone, the last
    // in table order is given.
    if (getErased)
      erasedMatch = id;
  }
  return erasedMatch;
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& name, OdDb::OpenMode mode, bool openErased) const
{
  return getAt(name, openErased).openObject(mode, openErased);
}

bool OdDbSymbolTable::has(const OdString& name) const
{
  return !getAt(name).isNull();
}

bool OdDbSymbolTable::has(OdDbObjectId id) const
{
  assertReadEnabled();
  if (id.isNull() || id.isErased())
    return false;
  // Looks only at the records sharing this one's name instead of the whole table. Nameless records
  // are found too, since the index files them under an empty key, although getAt refuses an empty
  // name.
  const std::vector<OdDbObjectId>* found = index().find(OdDbSymbolTableRecord::nameOf(id));
  return found && std::find(found->begin(), found->end(), id) != found->end();
}

// All the checks run before the database takes the record, so a refused record leaves the list and
// the index as they were.
OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record)
{
  if (!record)
    throw OdError(eNullPtr);
  if (!record->isKindOf(recordClass()))
    throw OdError(eWrongObjectType, OdString(L"A ") + record->isA()->name() + L" cannot go into " + isA()->name());
  if (record->objectId().database())
    throw OdError(eAlreadyInDb);
  const OdString name = record->getName();
  const bool anonymous = !name.isEmpty() && name[0] == L'*';
  if (!anonymous && !OdDbSymbolTableRecord::isValidName(name))
    throw OdError(eInvalidInput, OdString(L"Invalid symbol name: ") + name);
  if (!getAt(name).isNull())
    throw OdError(eDuplicateKey, OdString(L"Duplicate record name: ") + name);
  assertWriteEnabled();
  OdDbDatabase* db = database();
  if (!db)
    throw OdError(eNotInDatabase);
  OdDbObjectId id = db->addOdDbObject(record, objectId());
  // Comes after the database has given the id, because the index reads the name through it.
  appendRecordId(id);
  return id;
}

void OdDbSymbolTable::appendRecordId(OdDbObjectId id)
{
  m_records.push_back(id);
  if (m_index)
    m_index->add(id, OdDbSymbolTableRecord::nameOf(id));
}

void OdDbSymbolTable::removeRecordId(OdDbObjectId id)
{
  m_records.erase(std::remove(m_records.begin(), m_records.end(), id), m_records.end());
  // If the entry is not under the present name, for example because nameOf gives an empty string
  // for an undone append, the index is dropped and the next lookup builds it anew from the list.
  if (m_index && !m_index->remove(id, OdDbSymbolTableRecord::nameOf(id)))
    m_index.reset();
}

OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipErased) const
{
  assertReadEnabled();
  // The iterator gets its own copy of the ids, so records appended or removed later do not disturb
  // a walk under way.
  OdDbSymbolTableIteratorPtr it(new OdDbSymbolTableIterator(m_records, skipErased));
  it->start(atBeginning, skipErased);
  return it;
}

std::vector<OdDbObjectId> OdDbSymbolTable::recordIds(bool withErased) const
{
  std::vector<OdDbObjectId> ids;
  for (OdDbObjectId id : m_records)
    if (withErased || !id.isErased())
      ids.push_back(id);
  return ids;
}

OdDbObjectId OdDbSymbolTable::findRecord(OdDbObjectId tableId, const OdString& name)
{
  OdDbSymbolTablePtr table = tableId.openObject();
  return table ? table->getAt(name) : OdDbObjectId();
}

void OdDbSymbolTable::dxfOutFields(OdDbDxfFiler* filer) const
{
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbSymbolTable");
  if (filer->filerType() == OdDbDxfFiler::kFileFiler)
  {
    filer->wrInt16(70, OdInt16(recordIds().size()));
    return;
  }
  // Erased records are written too, so the list comes back with the same members and order.
  for (OdDbObjectId id : m_records)
    filer->wrObjectId(360, id);
}

OdResult OdDbSymbolTable::dxfInFields(OdDbDxfFiler* filer)
{
  OdDbObject::dxfInFields(filer);
  if (filer->filerType() == OdDbDxfFiler::kFileFiler)
    return eOk; // the reader adds the records that follow
  m_records.clear();
  // The index describes the list just cleared, so it must go with it.
  m_index.reset();
  if (!filer->atSubclassData(L"AcDbSymbolTable"))
    return eOk;
  while (!filer->atEOF())
    if (filer->nextItem() == 360)
      m_records.push_back(filer->rdObjectId());
  return eOk;
}

void OdDbSymbolTable::ownedObjects(std::vector<OdDbObjectId>& ids) const
{
  // Erased records count as owned as well.
  ids.insert(ids.end(), m_records.begin(), m_records.end());
}
