/*
 * Keeps a list of entity ids and ties the group to those entities by persistent reactors: append()
 * registers the group, remove() takes it off, and erased() reacts when an entity goes. The list
 * may hold erased ids, which has() still finds but allEntityIds() leaves out. The name is not
 * stored here: it is the group's key in the dictionary that owns it.
 */
#include "OdDbGroup.h"
#include "OdDbDictionary.h"
#include "OdDbFiler.h"

#include <algorithm>

VYRX_DEFINE_MEMBERS2(OdDbGroup, OdDbObject, L"GROUP", L"");

OdString OdDbGroup::name() const
{
  assertReadEnabled();
  OdDbDictionaryPtr dict = OdDbDictionary::cast(ownerId().openObject().get());
  return dict ? dict->nameAt(objectId()) : OdString();
}

OdResult OdDbGroup::setName(const OdString& name)
{
  assertWriteEnabled();
  OdDbDictionaryPtr dict = OdDbDictionary::cast(ownerId().openObject(OdDb::kForWrite).get());
  if (!dict)
    return eNotInDatabase;
  if (name.isEmpty())
    return eInvalidInput;
  // Finding the group's own id under the name is no clash, so renaming a group to the name it has
  // passes this test.
  const OdDbObjectId other = dict->getAt(name);
  if (!other.isNull() && other != objectId())
    return eDuplicateKey;
  return dict->setName(dict->nameAt(objectId()), name) ? eOk : eInvalidInput;
}

OdString OdDbGroup::description() const { assertReadEnabled(); return m_description; }
void OdDbGroup::setDescription(const OdString& text) { assertWriteEnabled(); m_description = text; }
bool OdDbGroup::isSelectable() const { assertReadEnabled(); return m_selectable; }
void OdDbGroup::setSelectable(bool on) { assertWriteEnabled(); m_selectable = on; }
bool OdDbGroup::isAnonymous() const { assertReadEnabled(); return m_anonymous; }
void OdDbGroup::setAnonymous() { assertWriteEnabled(); m_anonymous = true; }

void OdDbGroup::append(OdDbObjectId entity)
{
  assertWriteEnabled();
  if (entity.isNull())
    throw OdError(eNullObjectId);
  if (database() && entity.database() != database())
    throw OdError(eWrongDatabase, L"A group holds entities of its own drawing");
  if (has(entity))
    return;
  m_entities.push_back(entity);
  // The reactor is recorded by id, so it can be added only when the group already has one.
  if (!objectId().isNull())
    if (OdDbObjectPtr e = entity.openObject(OdDb::kForWrite))
      e->addPersistentReactor(objectId());
}

void OdDbGroup::remove(OdDbObjectId entity)
{
  assertWriteEnabled();
  auto it = std::find(m_entities.begin(), m_entities.end(), entity);
  if (it == m_entities.end())
    return;
  m_entities.erase(it);
  if (OdDbObjectPtr e = entity.openObject(OdDb::kForWrite, true))
    e->removePersistentReactor(objectId());
}

bool OdDbGroup::has(OdDbObjectId entity) const
{
  assertReadEnabled();
  return std::find(m_entities.begin(), m_entities.end(), entity) != m_entities.end();
}

void OdDbGroup::clear()
{
  // Runs over a copy, because remove() erases from m_entities and would invalidate the iterators
  // of this loop.
  for (OdDbObjectId id : std::vector<OdDbObjectId>(m_entities))
    remove(id);
}

// Counts living entities only: three ids of which one is erased give 2.
int OdDbGroup::numEntities() const
{
  return int(allEntityIds().size());
}

std::vector<OdDbObjectId> OdDbGroup::allEntityIds() const
{
  assertReadEnabled();
  std::vector<OdDbObjectId> ids;
  for (OdDbObjectId id : m_entities)
    if (!id.isNull() && !id.isErased())
      ids.push_back(id);
  return ids;
}

void OdDbGroup::erased(const OdDbObject*, bool erasing)
{
  // The list keeps erased entities, so that an undone erase finds its group again. A group
  // whose last entity goes goes with it, named or not: other readers drop empty groups.
  if (!erasing || !database() || isErased() || !allEntityIds().empty())
    return;
  // Erasing is a write, so the group is opened for write first.
  upgradeOpen();
  erase();
}

void OdDbGroup::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbObject::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbGroup");
  f->wrString(300, m_description);
  f->wrInt16(70, m_anonymous ? 1 : 0);
  f->wrInt16(71, m_selectable ? 1 : 0);
  // Files get living entities only. The other filers get the whole list, so an erased entity keeps
  // its place in the group through them.
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  for (OdDbObjectId id : m_entities)
    if (!file || (!id.isNull() && !id.isErased()))
      f->wrObjectId(340, id);
}

OdResult OdDbGroup::dxfInFields(OdDbDxfFiler* f)
{
  OdDbObject::dxfInFields(f);
  // Emptied before the marker is looked for, so a record without group data gives an empty group.
  m_entities.clear();
  if (!f->atSubclassData(L"AcDbGroup"))
    return eOk;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 300: m_description = f->rdString(); break;
    case 70: m_anonymous = f->rdInt() != 0; break;
    case 71: m_selectable = f->rdInt() != 0; break;
    case 340:
    {
      // Ids go straight into the list, without the checks and the reactor of append().
      const OdDbObjectId id = f->rdObjectId();
      if (!id.isNull())
        m_entities.push_back(id);
      break;
    }
    default: break;
    }
  }
  return eOk;
}
