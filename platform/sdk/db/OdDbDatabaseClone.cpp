/*
 * Copies objects inside a drawing or into another one. cloneObject records a source's fields as
 * tags, creates an empty counterpart and enters the pair in the id mapping; for a copy into
 * another drawing, resolveReferences then brings along what the recorded hard references need.
 * Last, translate reads the tags into the counterparts with their ids passed through the mapping,
 * which must by then hold the whole set. The steps share the mapping's pending list: cloneObject
 * fills it, translate empties it, and rollBack uses it to erase counterparts after a failure.
 * Copying a whole drawing bypasses cloneObject and fills the list itself.
 */
#include "OdDbBlockTable.h"
#include "OdDbClone.h"
#include "OdDbDatabase.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbDictionary.h"
#include "OdDbEntity.h"
#include "OdDbObjectExtras.h"
#include "OdDbSymbolTable.h"
#include "OdGeMatrix3d.h"
#include "OdRxEventReactor.h"

#include <algorithm>
#include <cwctype>
#include <unordered_set>

namespace
{
// References under these codes do not pull their object along in resolveReferences. In another
// drawing they come out null unless something else caused the object to be cloned.
bool isSoftPointer(int code)
{
  return code >= 330 && code <= 339;
}

// DXF codes 350 to 359 are soft owners and 360 to 369 hard owners; both make the object named a
// candidate child in cloneObject.
bool isOwnerReference(int code)
{
  return code >= 350 && code <= 369;
}

// The context must be the cloner that translate hands to the filer together with this function;
// any other pointer would be misread by the cast.
OdDbObjectId xlateCallback(void* ctx, OdDbObjectId id)
{
  return static_cast<const OdDbCloner*>(ctx)->xlate(id);
}

// "name" becomes "$0$name", "$1$name"... (with a prefix of the origin's file for external
// references) until the table or dictionary of the destination has no such entry.
template <class Has>
OdString mangledName(const OdString& name, const OdString& prefix, Has has)
{
  for (int n = 0;; ++n)
  {
    // With a prefix of "site" and "site$0$Wall" already taken, the second round yields
    // "site$1$Wall".
    OdString candidate = prefix + OdString::format(L"$%d$", n) + name;
    if (!has(candidate))
      return candidate;
  }
}

// "xref$0$name" or "$0$name" gives "name"; other names stay.
OdString unmangledName(const OdString& name)
{
  const std::wstring s(name.c_str());
  const size_t first = s.find(L'$');
  if (first == std::wstring::npos)
    return name;
  // In "xref$12$Wall" the signs are at 4 and 7, the digits between them are checked, and what
  // follows position 7 is returned. "A$b$C" fails the digit check and "A$$C" has nothing between
  // the signs, so both stay whole. One level is removed per call: "a$0$b$0$c" gives "b$0$c".
  const size_t second = s.find(L'$', first + 1);
  if (second == std::wstring::npos || second == first + 1)
    return name;
  for (size_t i = first + 1; i < second; ++i)
    if (!std::iswdigit(s[i]))
      return name;
  return OdString(s.substr(second + 1).c_str());
}

// Layout blocks are excluded even if they count as anonymous, so that cloneObject matches them by
// name like ordinary records.
bool isAnonymousBlock(const OdDbObject* object)
{
  const OdDbBlockTableRecord* block = dynamic_cast<const OdDbBlockTableRecord*>(object);
  return block && block->isAnonymous() && !block->isLayout();
}

// "*U7" of the origin becomes the first "*U<n>" the table does not hold (erased records count).
OdString freeAnonymousName(const OdDbSymbolTable& table, const OdString& name)
{
  OdString prefix = L"*U";
  // The letter after the first character is kept, so "*D12" is renumbered among the "*D" names; a
  // name without a letter there falls back to "*U".
  if (name.getLength() > 1 && std::iswalpha(name[1]))
    prefix = name.left(2);
  for (int n = 1;; ++n)
  {
    const OdString candidate = prefix + OdString::format(L"%d", n);
    if (table.getAt(candidate, true).isNull())
      return candidate;
  }
}

OdString fileBaseName(const OdDbDatabase* db)
{
  std::wstring path(db ? db->getFilename().c_str() : L"");
  // The folder goes first, so that a dot in a folder name is not taken for the extension.
  // "C:\jobs.old\site.v2.dwg" gives "site.v2"; a null database or an empty name gives "xref".
  const size_t slash = path.find_last_of(L"/\\");
  if (slash != std::wstring::npos)
    path = path.substr(slash + 1);
  const size_t dot = path.rfind(L'.');
  if (dot != std::wstring::npos)
    path = path.substr(0, dot);
  return OdString(path.empty() ? L"xref" : path.c_str());
}
} // namespace

// With wblock set, name clashes follow the mapping's duplicate mode instead of the rules for
// cloning within one drawing. With exact set, translate does not register XData applications.
OdDbCloner::OdDbCloner(OdDbIdMapping& mapping, bool wblock, bool exact) : m_map(mapping), m_wblock(wblock), m_exact(exact) {}

// Pairs the fixed tables and records of both drawings, so that references to them land on the
// destination's own. It has to run before the cloning: cloneObject then returns these counterparts
// instead of copying them, and the climb through owners in resolve finds a mapped table to stop
// at.
void OdDbCloner::mapStandardObjects()
{
  OdDbDatabase* from = m_map.origDb();
  OdDbDatabase* to = m_map.destDb();
  if (!from || !to || from == to)
    return;
  const std::pair<OdDbObjectId, OdDbObjectId> pairs[] = {
    {from->getBlockTableId(), to->getBlockTableId()},
    {from->getLayerTableId(), to->getLayerTableId()},
    {from->getLinetypeTableId(), to->getLinetypeTableId()},
    {from->getTextStyleTableId(), to->getTextStyleTableId()},
    {from->getDimStyleTableId(), to->getDimStyleTableId()},
    {from->getUCSTableId(), to->getUCSTableId()},
    {from->getViewTableId(), to->getViewTableId()},
    {from->getViewportTableId(), to->getViewportTableId()},
    {from->getRegAppTableId(), to->getRegAppTableId()},
    {from->getNamedObjectsDictionaryId(), to->getNamedObjectsDictionaryId()},
    {from->getModelSpaceId(), to->getModelSpaceId()},
    {from->getPaperSpaceId(), to->getPaperSpaceId()},
    {from->getLayerZeroId(), to->getLayerZeroId()},
    {from->getLayerDefpointsId(false), to->getLayerDefpointsId(false)},
    {from->getLinetypeByLayerId(), to->getLinetypeByLayerId()},
    {from->getLinetypeByBlockId(), to->getLinetypeByBlockId()},
    {from->getRegAppAcadId(), to->getRegAppAcadId()},
  };
  for (const auto& p : pairs)
  {
    OdDbIdPair existing(p.first);
    // A pair the mapping holds already wins, and an object missing on either side is left
    // unmapped. The first false marks the value as not cloned.
    if (!p.first.isNull() && !p.second.isNull() && !m_map.compute(existing))
      m_map.assign(OdDbIdPair(p.first, p.second, false, false, true));
  }
}

// Decides what happens when the owner already has an entry of the source's name. A null result
// means the caller creates a new object under the changed name; an id with replace unset means the
// source is now mapped to the existing record; an id with replace set means the caller refills
// that record. The owner must be a symbol table or a dictionary, because the name test uses one or
// the other.
OdDbObjectId OdDbCloner::mapDuplicate(OdDbObjectId source, OdDbObjectId existing, OdDbObject* owner,
                                      OdString& name, bool primary, bool& replace)
{
  // A primary record cloned within its own drawing cannot keep its name.
  OdDb::DuplicateRecordCloning drc = m_wblock ? m_map.duplicateRecordCloning()
                                    : primary ? OdDb::kDrcMangleName
                                              : OdDb::kDrcIgnore;
  OdDbSymbolTable* table = dynamic_cast<OdDbSymbolTable*>(owner);
  OdDbDictionary* dict = dynamic_cast<OdDbDictionary*>(owner);
  auto has = [&](const OdString& n) { return table ? table->has(n) : dict->has(n); };
  OdDbObjectPtr present = existing.openObject();
  OdDbObjectPtr src = source.openObject();
  switch (drc)
  {
  case OdDb::kDrcReplace:
    // Only a different object of the same class can be refilled with the source's fields.
    // Otherwise the case falls out of the switch and the existing record is used as it is.
    if (present && src && existing != source && present->isA() == src->isA())
    {
      // No pair is entered here; cloneObject does that once it has emptied the record.
      replace = true;
      return existing;
    }
    break;
  case OdDb::kDrcMangleName:
    name = mangledName(name, OdString(), has);
    return OdDbObjectId();
  case OdDb::kDrcXrefMangleName:
    name = mangledName(name, fileBaseName(m_map.origDb()), has);
    return OdDbObjectId();
  default: break;
  }
  // Ignoring the duplicate still needs a pair, so that references to the source reach the existing
  // record, whose content is not touched.
  m_map.assign(OdDbIdPair(source, existing, false, primary, true));
  return existing;
}

// Clones one object and, by recursion, what it owns. The result is the new id, the id the source
// was already mapped to, or null when the source does not open. The clone stays without its fields
// until translate runs.
OdDbObjectId OdDbCloner::cloneObject(OdDbObjectId source, OdDbObjectId destOwner, bool primary)
{
  // The pair is entered before the children are visited, so a source met again, even by way of its
  // own children, ends here.
  OdDbIdPair known(source);
  if (m_map.compute(known))
    return known.value();
  OdDbObjectPtr src = source.openObject();
  if (!src)
    return OdDbObjectId();
  OdDbDatabase* dest = m_map.destDb();
  OdDbObjectPtr owner = destOwner.openObject(OdDb::kForWrite);
  OdDbSymbolTable* table = dynamic_cast<OdDbSymbolTable*>(owner.get());
  OdDbDictionary* dict = dynamic_cast<OdDbDictionary*>(owner.get());
  OdDbBlockTableRecord* block = dynamic_cast<OdDbBlockTableRecord*>(owner.get());

  // Records and dictionary entries are kept by name in their owner.
  OdString name;
  OdDbObjectId existing;
  bool anonymous = false;
  if (table)
  {
    auto rec = dynamic_cast<OdDbSymbolTableRecord*>(src.get());
    // A record goes only into a table of its own kind: a layer offered to the linetype table
    // throws before anything is created.
    if (!rec || !src->isKindOf(table->recordClass()))
      throw OdError(eWrongObjectType, OdString(L"Cannot clone ") + src->isA()->name() + L" into " + table->isA()->name());
    name = rec->getName();
    existing = table->getAt(name);
    if (isAnonymousBlock(src.get()))
    {
      // An anonymous block belongs to what shows it: it is never the destination's block of
      // the same name, but a new one under the next free name of its kind.
      name = freeAnonymousName(*table, name);
      existing = OdDbObjectId();
      anonymous = true;
    }
  }
  else if (dict)
  {
    // A dictionary entry's name is kept by the dictionary, so it is read from the source's owner,
    // which is opened even if erased. A source whose owner is no dictionary gets "*".
    OdDbDictionaryPtr srcDict = OdDbDictionary::cast(src->ownerId().openObject(OdDb::kForRead, true).get());
    name = srcDict ? srcDict->nameAt(source) : OdString();
    if (name.isEmpty())
      name = L"*";
    existing = dict->getAt(name);
  }
  const OdString sourceName = name;
  if (m_wblock && m_map.duplicateRecordCloning() == OdDb::kDrcUnmangleName && (table || dict) && !anonymous)
  {
    // "xref$0$name" comes back as "name", onto the destination's record of that name if any.
    name = unmangledName(name);
    // The lookup is repeated under the shortened name. A hit returns right here, so in this mode a
    // clash never gets as far as mapDuplicate.
    existing = table ? table->getAt(name) : dict->getAt(name);
    if (!existing.isNull())
    {
      m_map.assign(OdDbIdPair(source, existing, false, primary, true));
      return existing;
    }
  }
  bool replace = false;
  if (!existing.isNull())
  {
    OdDbObjectId mapped = mapDuplicate(source, existing, owner.get(), name, primary, replace);
    if (!mapped.isNull() && !replace)
      return mapped;
  }

  OdDbClonePending p;
  p.source = source;
  {
    OdDbMemoryFiler out(p.fields, src->database(), OdDbDxfFiler::kCopyFiler);
    // The source is read now, before the destination changes, but its tags are read back only in
    // translate, when the ids in them can be mapped.
    src->dxfOutFields(&out);
  }
  // The tags still carry the source's name, so a changed one is kept for translate to set again.
  // The flag is tested as well because sourceName was taken after an anonymous block got its new
  // name, and the two compare equal.
  if (name != sourceName || anonymous)
    p.newName = name;
  OdDbObjectId id;
  if (replace)
  {
    // The record keeps its id, so what refers to it in the destination stays valid. A block loses
    // its old entities first, since the source's own arrive below as children and would otherwise
    // join them.
    id = existing;
    if (auto oldBlock = OdDbBlockTableRecord::cast(existing.openObject(OdDb::kForWrite).get()))
    {
      for (OdDbObjectId e : oldBlock->entityIds())
        if (OdDbObjectPtr old = e.openObject(OdDb::kForWrite))
          old->erase();
      oldBlock->clearEntityIds();
    }
  }
  else
  {
    OdDbObjectPtr clone = src->isA()->create();
    // An owner that is neither table, dictionary nor block is linked to the clone only by the
    // owner id passed here.
    id = dest->addOdDbObject(clone, destOwner);
    if (table)
    {
      // Named at once, so that later clones of this operation see the name taken.
      static_cast<OdDbSymbolTableRecord*>(clone.get())->setName(name);
      table->appendRecordId(id);
    }
    else if (dict)
      dict->setAt(name, clone);
    else if (block)
      block->appendEntityId(id);
  }
  m_map.assign(OdDbIdPair(source, id, true, primary, !destOwner.isNull()));
  p.clone = id; // filled even when a reactor deletes the pair
  // rollBack erases only objects created here; a replaced record belongs to the destination and is
  // not erased.
  p.created = !replace;

  // What the object owns comes along, owned by the clone.
  std::vector<OdDbObjectId> owned;
  // Children come from three places: the object's own list, the owner codes among its tags, and
  // the extension dictionary. The same id can turn up in more than one, hence the set below.
  src->ownedObjects(owned);
  for (const auto& t : p.fields.tags)
    if (t.kind == OdDbTagBuffer::kId && isOwnerReference(t.code) && t.id)
      owned.push_back(OdDbObjectId(t.id));
  const OdDbObjectId extDict = src->extensionDictionary();
  if (!extDict.isNull() && !extDict.isErased())
    owned.push_back(extDict);
  // Parents enter the list ahead of their children, which lets rollBack erase children first by
  // walking backwards. The entry is moved away here, so the loop below must not use it.
  m_map.pending().push_back(std::move(p));
  std::unordered_set<OdDbObjectId> seen;
  for (OdDbObjectId child : owned)
    if (seen.insert(child).second && !child.isErased())
    {
      OdDbObjectPtr c = child.openObject();
      // A tag may name an object that belongs to another owner. Such an object is not a child and
      // is left to resolveReferences, which puts it under its real owner's counterpart.
      if (c && c->ownerId() == source)
        cloneObject(child, id, false);
    }
  return id;
}

void OdDbCloner::resolve(OdDbObjectId ref)
{
  // A hard reference takes its object along, into the counterpart of its owner, which comes
  // along first: the chain of owners up to one that is mapped, cloned from the top down. A
  // chain that comes back to itself (a damaged drawing) has no top and takes nothing.
  std::vector<OdDbObjectId> chain;
  std::unordered_set<OdDbObjectId> seen;
  for (OdDbObjectId id = ref;;)
  {
    OdDbIdPair known(id);
    // A reference that is null, already mapped or from a third drawing ends the climb at once with
    // an empty chain, and nothing is cloned.
    if (id.isNull() || m_map.compute(known) || id.database() != m_map.origDb())
      break;
    OdDbObjectPtr obj = id.openObject();
    if (!obj || !seen.insert(id).second)
      return;
    const OdDbObjectId owner = obj->ownerId();
    // Tables are not cloned; they are expected in the mapping from mapStandardObjects. For a hard
    // reference to a layer, the chain is just that layer, and its table is the mapped owner it
    // goes into.
    if (owner.isNull() || obj->isKindOf(OdDbSymbolTable::desc()))
      break;
    chain.push_back(id);
    id = owner;
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
  {
    const OdDbObjectId owner = it->openObject()->ownerId();
    const OdDbObjectId destOwner = m_map.lookup(owner);
    OdDbIdPair again(*it);
    // Looked up afresh for each link, because cloning a dictionary may already have brought its
    // entries along. If the dictionary was instead mapped to one the destination has, its entries
    // did not come and the needed one is cloned here. A link whose owner got no counterpart is
    // passed over.
    if (!destOwner.isNull() && !m_map.compute(again))
      cloneObject(*it, destOwner, false);
  }
}

// Works through the list while it grows: a cloned layer is appended, and its own linetype
// reference is then followed in turn. The position is a member, so a further call goes on where
// the last one stopped.
void OdDbCloner::resolveReferences()
{
  auto& pending = m_map.pending();
  for (; m_resolved < pending.size(); ++m_resolved)
  {
    // The ids are copied out first, because resolve may append to the list and move the very tags
    // being read.
    std::vector<OdDbObjectId> refs;
    for (const auto& t : pending[m_resolved].fields.tags)
      if (t.kind == OdDbTagBuffer::kId && t.id && !isSoftPointer(t.code))
        refs.push_back(OdDbObjectId(t.id));
    for (OdDbObjectId r : refs)
      resolve(r);
  }
}

// An unmapped id that belongs to the destination stays, so a copy within one drawing keeps using
// the same layers and styles. An unmapped id from another drawing becomes null, since it has no
// meaning there.
OdDbObjectId OdDbCloner::xlate(OdDbObjectId id) const
{
  if (id.isNull())
    return id;
  OdDbIdPair pair(id);
  if (m_map.compute(pair))
    return pair.value();
  return id.database() == m_map.destDb() ? id : OdDbObjectId();
}

void OdDbCloner::rollBack()
{
  // Taking the list over leaves the mapping's own empty, so a second call finds nothing to undo.
  // Pairs that point to records the destination already had are not on the list and stay.
  std::vector<OdDbClonePending> pending;
  pending.swap(m_map.pending());
  m_resolved = 0;
  // Backwards, so that what a clone owns is erased before the clone itself.
  for (auto it = pending.rbegin(); it != pending.rend(); ++it)
  {
    m_map.del(it->source);
    if (it->created)
      if (OdDbObjectPtr o = it->clone.openObject(OdDb::kForWrite))
        o->erase();
  }
}

// Fills every clone on the list, including those that earlier calls with deferred translation left
// in the same mapping. By now the mapping should be complete, because an id without a pair is
// settled for good here.
void OdDbCloner::translate()
{
  std::vector<OdDbClonePending> pending;
  pending.swap(m_map.pending());
  m_resolved = 0;
  OdDbDatabase* dest = m_map.destDb();
  for (auto& p : pending)
  {
    // Erased objects are opened too, so a source or clone erased in the meantime is still handled;
    // a pair with either side unavailable is skipped.
    OdDbObjectPtr clone = p.clone.openObject(OdDb::kForWrite, true);
    OdDbObjectPtr src = p.source.openObject(OdDb::kForRead, true);
    if (!clone || !src)
      continue;
    OdDbMemoryFiler in(p.fields, dest, OdDbDxfFiler::kCopyFiler);
    in.setIdTranslator(&xlateCallback, this);
    clone->dxfInFields(&in);
    // Reading the fields has just put the source's name back. Dictionary entries need no such
    // step, as they were entered under their new name at creation.
    if (!p.newName.isEmpty())
      if (auto rec = OdDbSymbolTableRecord::cast(clone.get()))
        rec->setName(p.newName);
    // The whole-drawing wblock adds its clones without an owner, since the owner may not have been
    // created yet, and asks for it to be set here.
    if (p.translateOwner)
      clone->setOwnerId(xlate(src->ownerId()));

    // XData, extension dictionary and persistent reactors follow the clone.
    if (const OdDbObjectExtras* ex = src->extras())
    {
      OdDbObjectExtras& out = clone->extrasForWrite();
      out.xdata.clear();
      for (const auto& x : ex->xdata)
      {
        // XData needs its application registered in the drawing that holds it. An exact copy
        // brings the registration records along as objects.
        if (dest != src->database() && !m_exact)
          dest->registerApp(x.first);
        // The chain is copied so that changing handles below leaves the source's XData alone.
        OdResBufPtr chain = x.second ? x.second->copyChain() : OdResBufPtr();
        // Handles in XData follow the objects they name when those were cloned.
        for (OdResBuf* item = chain.get(); item; item = item->next().get())
          if (item->kind() == OdResBuf::kHandle && src->database())
          {
            // If handle 2F names an object whose clone has handle 8A, the item becomes 8A; a
            // handle whose object was not cloned keeps its value.
            const OdDbObjectId named = src->database()->getOdDbObjectId(item->getHandle());
            const OdDbObjectId cloned = named.isNull() ? OdDbObjectId() : m_map.lookup(named);
            if (!cloned.isNull())
              item->setHandle(cloned.getHandle());
          }
        out.xdata.emplace_back(x.first, chain);
      }
      out.extensionDictionary = xlate(ex->extensionDictionary);
      out.reactors.clear();
      for (OdDbObjectId r : ex->reactors)
      {
        OdDbIdPair pair(r);
        // Only reactors with a counterpart are kept. xlate would not do here: within one drawing
        // it returns unmapped ids unchanged, and the clone would be tied to the source's reactors.
        if (m_map.compute(pair) && !pair.value().isNull())
          out.reactors.push_back(pair.value());
      }
    }
    clone->subObjectAdded();
  }
}

// ---------------------------------------------------------------------------------------------

namespace
{
void checkMapping(OdDbIdMapping& mapping, OdDbDatabase* origin, OdDbObjectId owner)
{
  if (owner.isNull())
    throw OdError(eNullObjectId, L"A clone needs an owner");
  // A mapping without a destination takes it from the owner; one that has a destination must agree
  // with the owner.
  if (!mapping.destDb())
    mapping.setDestDb(owner.database());
  if (mapping.destDb() != owner.database())
    throw OdError(eWrongDatabase, L"The owner is not in the destination database of the id mapping");
  // Pending clones are translated against one origin, so the mapping can change to another only
  // after they have been translated or rolled back.
  if (mapping.origDb() && mapping.origDb() != origin && !mapping.pending().empty())
    throw OdError(eWrongDatabase, L"The id mapping holds clones of another database");
  mapping.setOrigDb(origin);
}

// The first event fires while the clones are still empty and the mapping can still be altered; the
// last one fires when the fields are in.
void finishClone(OdDbCloner& cloner, OdDbIdMapping& mapping)
{
  odrxFireEvent([&](OdRxEventReactor* r) { r->beginDeepCloneXlation(mapping); });
  cloner.translate();
  odrxFireEvent([&](OdRxEventReactor* r) { r->endDeepClone(mapping); });
}

void checkSources(const OdDbObjectIdArray& ids, OdDbDatabase* origin)
{
  // Checked before cloning starts, so a wrong list creates nothing. Null ids pass.
  for (OdDbObjectId id : ids)
    if (!id.isNull() && id.database() != origin)
      throw OdError(eWrongDatabase, L"An object to clone is not in this database");
}
} // namespace

void OdDbDatabase::deepCloneObjects(const OdDbObjectIdArray& ids, OdDbObjectId owner, OdDbIdMapping& mapping,
                                    bool deferXlation)
{
  checkMapping(mapping, this, owner);
  if (mapping.destDb() != this)
    throw OdError(eWrongDatabase, L"A deep clone stays in its database; use wblockCloneObjects");
  checkSources(ids, this);
  // Hard references are not resolved here, because xlate leaves ids of the same drawing as they
  // are.
  OdDbCloner cloner(mapping, false);
  odrxFireEvent([&](OdRxEventReactor* r) { r->beginDeepClone(this, mapping); });
  try
  {
    for (OdDbObjectId id : ids)
      cloner.cloneObject(id, owner, true);
    // With deferred translation the clones wait, without their fields, for a later call on this
    // mapping that does not defer.
    if (!deferXlation)
      finishClone(cloner, mapping);
    else
      mapping.holdOrigin(this);
  }
  catch (...)
  {
    cloner.rollBack();
    throw;
  }
}

void OdDbDatabase::wblockCloneObjects(const OdDbObjectIdArray& ids, OdDbObjectId owner, OdDbIdMapping& mapping,
                                      OdDb::DuplicateRecordCloning drc, bool deferXlation)
{
  checkMapping(mapping, this, owner);
  checkSources(ids, this);
  mapping.setDuplicateRecordCloning(drc);
  // If the owner lies in this same drawing, the names follow the rules of a deep clone and the
  // duplicate mode passed in has no effect on them.
  OdDbCloner cloner(mapping, mapping.destDb() != this);
  odrxFireEvent([&](OdRxEventReactor* r) { r->beginDeepClone(mapping.destDb(), mapping); });
  cloner.mapStandardObjects();
  odrxFireEvent([&](OdRxEventReactor* r) { r->beginWblockObjects(this, mapping); });
  try
  {
    for (OdDbObjectId id : ids)
      cloner.cloneObject(id, owner, true);
    if (mapping.destDb() != this)
      cloner.resolveReferences();
    if (!deferXlation)
      finishClone(cloner, mapping);
    else
      mapping.holdOrigin(this);
  }
  catch (...)
  {
    cloner.rollBack();
    throw;
  }
}

OdDbDatabasePtr OdDbDatabase::wblock(const OdDbObjectIdArray& ids, const OdGePoint3d& basePoint)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->setAppServices(appServices());
  // Copied before the base point is set below, which would otherwise be overwritten by this
  // drawing's value.
  db->impl()->m_sysVars = m_impl->m_sysVars;
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcWblock, db.get());
  wblockCloneObjects(ids, db->getModelSpaceId(), *mapping, OdDb::kDrcIgnore);
  db->setINSBASE(basePoint);
  db->updateExt(); // the extents of what was taken, not of this drawing
  return db;
}

OdDbDatabasePtr OdDbDatabase::wblock()
{
  // An exact copy: every live object with its handle, references translated.
  OdDbDatabasePtr db(new OdDbDatabase(false));
  db->setAppServices(appServices());
  OdDbDatabaseImpl& to = *db->impl();
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcWblock, db.get());
  mapping->setOrigDb(this);
  auto& pending = mapping->pending();
  // The clones stay open until their fields are in: closing an object may make it work with
  // the drawing (a dimension draws its block), which is whole only then.
  std::vector<OdDbObjectPtr> open;
  // Stubs without an object, erased objects and those never added are left out, so references to
  // them have no pair and come out null.
  m_impl->forEachStub([&](OdDbStub* s) {
    if (!s->object || (s->flags & (OdDbStub::kErased | OdDbStub::kNeverAdded)))
      return;
    OdDbClonePending p;
    p.source = OdDbObjectId(s);
    OdDbMemoryFiler out(p.fields, this, OdDbDxfFiler::kCopyFiler);
    OdDbObjectPtr(p.source.openObject())->dxfOutFields(&out);
    OdDbObjectPtr clone = s->object->isA()->create();
    // The handle is carried over, so handles in XData and elsewhere name the same objects in the
    // copy.
    p.clone = db->addOdDbObject(clone, OdDbObjectId(), OdDbHandle(s->handle));
    open.push_back(clone);
    p.translateOwner = true;
    mapping->assign(OdDbIdPair(p.source, p.clone, true, true, true));
    pending.push_back(std::move(p));
  });
  OdDbCloner cloner(*mapping, true, true);
  // cloneObject is not used here, so the blocks' entity lists are rebuilt by hand, in the source's
  // order. An entity that was left out translates to null and is not appended.
  for (const auto& p : pending)
  {
    auto srcBlock = OdDbBlockTableRecord::cast(p.source.openObject().get());
    auto block = OdDbBlockTableRecord::cast(p.clone.openObject(OdDb::kForWrite).get());
    if (!srcBlock || !block)
      continue;
    for (OdDbObjectId e : srcBlock->rawEntityIds())
      if (OdDbObjectId c = cloner.xlate(e))
        block->appendEntityId(c);
    block->setBeginEndHandles(srcBlock->beginHandle(), srcBlock->endHandle());
  }
  cloner.translate();
  const OdDbDatabaseImpl& from = *m_impl;
  // The ids the database itself holds go through the same translation as the fields of the
  // objects.
  auto x = [&](OdDbObjectId id) { return cloner.xlate(id); };
  to.m_blockTable = x(from.m_blockTable);
  to.m_layerTable = x(from.m_layerTable);
  to.m_linetypeTable = x(from.m_linetypeTable);
  to.m_textStyleTable = x(from.m_textStyleTable);
  to.m_dimStyleTable = x(from.m_dimStyleTable);
  to.m_ucsTable = x(from.m_ucsTable);
  to.m_viewTable = x(from.m_viewTable);
  to.m_viewportTable = x(from.m_viewportTable);
  to.m_regAppTable = x(from.m_regAppTable);
  to.m_nod = x(from.m_nod);
  to.m_modelSpace = x(from.m_modelSpace);
  to.m_paperSpace = x(from.m_paperSpace);
  to.m_layer0 = x(from.m_layer0);
  to.m_ltByLayer = x(from.m_ltByLayer);
  to.m_ltByBlock = x(from.m_ltByBlock);
  to.m_ltContinuous = x(from.m_ltContinuous);
  to.m_styleStandard = x(from.m_styleStandard);
  to.m_dimStyleStandard = x(from.m_dimStyleStandard);
  to.m_regAppAcad = x(from.m_regAppAcad);
  to.m_sysVars = from.m_sysVars;
  open.clear();
  // The higher seed wins: with 0x40 in the copy and 0x2A0 here, the copy goes on from 0x2A0 and
  // does not hand out a handle already in use.
  to.m_handseed = std::max(to.m_handseed, from.m_handseed);
  to.m_version = from.m_version;
  return db;
}

OdDbObjectId OdDbDatabase::insert(const OdString& blockName, OdDbDatabase* source, bool preserveSourceDatabase)
{
  if (!source || source == this)
    throw OdError(eInvalidInput, L"A drawing is inserted into another drawing");
  if (!OdDbSymbolTableRecord::isValidName(blockName))
    throw OdError(eInvalidInput, OdString(L"Invalid block name: ") + blockName);
  // The new definition holds the source's drawing; a block of that name that exists already
  // stays as it is, and the new one takes the next free name.
  OdDbBlockTablePtr table = getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdString name = blockName;
  // If "Door" is taken, "Door_1" is tried, then "Door_2", until a name is free.
  for (int n = 1; table->has(name); ++n)
    name = blockName + OdString::format(L"_%d", n);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  // The source's insertion base becomes the origin of the block, so a reference places the drawing
  // by that point.
  block->setOrigin(source->getINSBASE());
  const OdDbObjectId blockId = table->add(block);
  // The table and the block are released before the cloning, which opens the block again for
  // writing.
  table = nullptr;
  block = nullptr;

  OdDbBlockTableRecordPtr ms = source->getModelSpaceId().safeOpenObject();
  const OdDbObjectIdArray ids = ms->entityIds();
  ms = nullptr;
  odrxFireEvent([&](OdRxEventReactor* r) { r->beginInsert(this, name, source); });
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcInsert, this);
  try
  {
    source->wblockCloneObjects(ids, blockId, *mapping, OdDb::kDrcIgnore);
  }
  catch (...)
  {
    // The clones have already been rolled back by wblockCloneObjects; the empty definition made
    // above is left to remove here.
    OdDbObjectPtr(blockId.openObject(OdDb::kForWrite))->erase();
    throw;
  }
  odrxFireEvent([&](OdRxEventReactor* r) { r->endInsert(this); });
  (void)preserveSourceDatabase; // the source is always left as it was
  return blockId;
}

void OdDbDatabase::insert(const OdGeMatrix3d& xform, OdDbDatabase* source, bool preserveSourceDatabase)
{
  if (!source || source == this)
    throw OdError(eInvalidInput, L"A drawing is inserted into another drawing");
  OdDbBlockTableRecordPtr ms = source->getModelSpaceId().safeOpenObject();
  const OdDbObjectIdArray ids = ms->entityIds();
  ms = nullptr;
  odrxFireEvent([&](OdRxEventReactor* r) { r->beginInsert(this, OdString(), source); });
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcInsert, this);
  source->wblockCloneObjects(ids, getModelSpaceId(), *mapping, OdDb::kDrcIgnore);
  odrxFireEvent([&](OdRxEventReactor* r) { r->endInsert(this); });
  if (xform.isEqualTo(OdGeMatrix3d::kIdentity))
    return;
  // The entities are found through the mapping and moved only after translation, as their geometry
  // is not there earlier. A source without an entity counterpart is skipped.
  for (OdDbObjectId id : ids)
    if (OdDbEntityPtr e = OdDbEntity::cast(mapping->lookup(id).openObject(OdDb::kForWrite).get()))
      e->transformBy(xform);
  (void)preserveSourceDatabase;
}

// Clones this object under the given owner and translates at once. The result is null if nothing
// was cloned, and may be an object the owner already had when a name clashed.
OdDbObjectPtr OdDbObject::deepClone(OdDbIdMapping& mapping, OdDbObject* owner, bool primary) const
{
  OdDbDatabase* db = database();
  if (!db || !owner || !owner->database())
    throw OdError(eNotInDatabase);
  checkMapping(mapping, db, owner->objectId());
  OdDbCloner cloner(mapping, mapping.destDb() != db);
  const OdDbObjectId id = cloner.cloneObject(objectId(), owner->objectId(), primary);
  finishClone(cloner, mapping);
  return id.openObject(OdDb::kForWrite);
}

// Differs from deepClone in pairing the standard objects first and bringing hard references along,
// which a clone in another drawing needs to have its layers and styles there.
OdDbObjectPtr OdDbObject::wblockClone(OdDbIdMapping& mapping, OdDbObject* owner, bool primary) const
{
  OdDbDatabase* db = database();
  if (!db || !owner || !owner->database())
    throw OdError(eNotInDatabase);
  checkMapping(mapping, db, owner->objectId());
  OdDbCloner cloner(mapping, mapping.destDb() != db);
  cloner.mapStandardObjects();
  const OdDbObjectId id = cloner.cloneObject(objectId(), owner->objectId(), primary);
  cloner.resolveReferences();
  finishClone(cloner, mapping);
  return id.openObject(OdDb::kForWrite);
}
