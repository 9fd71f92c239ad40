/*
 * Keeps the state of a database object from opening to erasure, along with its XData, extension
 * dictionary and reactors. Object and stub point at each other; the stub carries the erased flags
 * and one counted reference. A change needs write mode, got through OdDbObjectId::openObject or
 * upgradeOpen, which call recordWrite before they set the mode. When the last smart pointer goes,
 * release() calls onClosed(), which ends the mode and, after a write, tells the database and the
 * persistent reactors. The data few objects need sits in m_extras, which is null until something
 * is stored.
 */
#include "OdDbObject.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbDictionary.h"
#include "OdDbFiler.h"
#include "OdDbObjectExtras.h"
#include "OdDbRegAppTable.h"
#include "OdResBuf.h"

VYRX_DEFINE_MEMBERS2(OdDbObject, OdGiDrawable, L"", L"");

namespace
{
// Undo step of handOverTo. Applying it puts the held object back behind the stub and returns an
// entry holding the one it displaced, so undo and redo run the same code.
class OdDbHandOverEntry : public OdDbUndoEntry
{
public:
  OdDbHandOverEntry(OdDbStub* stub, OdDbObjectPtr other) : m_stub(stub), m_other(other) {}
  std::unique_ptr<OdDbUndoEntry> apply(OdDbDatabaseImpl& db) override
  {
    // This pointer keeps the displaced object alive after the stub's reference is released, until
    // the new entry takes it over. Its stub is cleared before the release, so that a count falling
    // to one isn't taken for a close.
    OdDbObjectPtr present(m_stub->object);
    m_other->setStub(m_stub);
    m_other->addRef();
    m_stub->object = m_other.get();
    present->setStub(nullptr);
    present->release(); // the database's reference
    db.fireModified(m_other.get());
    return std::make_unique<OdDbHandOverEntry>(m_stub, present);
  }

private:
  OdDbStub* m_stub;
  OdDbObjectPtr m_other;
};
// Two stubs whose objects were exchanged; applying exchanges them again.
class OdDbSwapIdEntry : public OdDbUndoEntry
{
public:
  OdDbSwapIdEntry(OdDbStub* a, OdDbStub* b) : m_a(a), m_b(b) {}
  std::unique_ptr<OdDbUndoEntry> apply(OdDbDatabaseImpl& db) override
  {
    exchange(m_a, m_b);
    db.fireModified(m_a->object);
    db.fireModified(m_b->object);
    return std::make_unique<OdDbSwapIdEntry>(m_a, m_b);
  }
  // Objects and flags change places while the handles stay with their stubs, so the erased state
  // travels with its object. If handle 2A led to an erased line and 2B to a live circle, 2A then
  // leads to the live circle and 2B to the erased line. The back pointers must follow, or
  // objectId() would give the old id.
  static void exchange(OdDbStub* a, OdDbStub* b)
  {
    std::swap(a->object, b->object);
    std::swap(a->flags, b->flags);
    if (a->object)
      a->object->setStub(a);
    if (b->object)
      b->object->setStub(b);
  }

private:
  OdDbStub* m_a;
  OdDbStub* m_b;
};
} // namespace

OdDbObject::OdDbObject() = default;
OdDbObject::~OdDbObject() = default;

void OdDbObject::addRef()
{
  ++m_refs;
}

// The stub holds one reference, so for an object of a database a count of one means that the last
// smart pointer is gone: opened once, the count is 2, and dropping the pointer makes it 1 and
// closes the object. An object without a stub is simply deleted at zero.
void OdDbObject::release()
{
  const OdInt32 n = --m_refs;
  if (n == 0)
    delete this;
  else if (n == 1 && m_stub && m_stub->object == this && m_openMode != OdDb::kNotOpen)
    onClosed();
}

void OdDbObject::onClosed()
{
  // The old mode is read first because it decides whether anyone is told. It is cleared before the
  // notices, so that a pointer to this object taken and dropped by a listener doesn't close it a
  // second time.
  const bool wasWrite = m_openMode == OdDb::kForWrite;
  m_openMode = OdDb::kNotOpen;
  m_xdataModified = false;
  if (!wasWrite || !m_stub || !m_stub->database)
    return;
  m_stub->database->impl()->fireModified(this);
  // The loop runs over a copy of the list, since a reactor may add or remove reactors while it is
  // being told. Erased reactors open as null and are skipped.
  if (m_extras)
    for (OdDbObjectId r : std::vector<OdDbObjectId>(m_extras->reactors))
      if (OdDbObjectPtr reactor = r.openObject(OdDb::kForNotify))
        reactor->modified(this);
}

OdDbObjectId OdDbObject::objectId() const
{
  return OdDbObjectId(m_stub);
}

OdDbHandle OdDbObject::getDbHandle() const
{
  return m_stub ? OdDbHandle(m_stub->handle) : OdDbHandle();
}

OdDbDatabase* OdDbObject::database() const
{
  return m_stub ? m_stub->database : nullptr;
}

// Sets the link to the owner and nothing in the owner itself.
void OdDbObject::setOwnerId(OdDbObjectId owner)
{
  assertWriteEnabled();
  m_ownerId = owner;
}

// Any open mode, also kForNotify, permits reading; writing needs kForWrite. Without a stub both
// are allowed.
bool OdDbObject::isReadEnabled() const
{
  return !m_stub || m_openMode != OdDb::kNotOpen;
}

bool OdDbObject::isWriteEnabled() const
{
  return !m_stub || m_openMode == OdDb::kForWrite;
}

void OdDbObject::assertReadEnabled() const
{
  if (!isReadEnabled())
    throw OdError(eNotOpenForRead);
}

void OdDbObject::assertWriteEnabled() const
{
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite, OdString(L"Object of class ") + isA()->name() + L" is not open for write");
}

// The state has to be recorded before the mode changes, as undo needs the object as it was before
// the first change.
void OdDbObject::upgradeOpen()
{
  if (!m_stub || m_openMode == OdDb::kForWrite)
    return;
  if (m_stub->database)
    m_stub->database->impl()->recordWrite(this);
  m_openMode = OdDb::kForWrite;
}

// The database is told of the change here because onClosed() sends no notice once the mode is back
// to read.
void OdDbObject::downgradeOpen()
{
  if (m_stub && m_openMode == OdDb::kForWrite)
  {
    m_stub->database->impl()->fireModified(this);
    m_openMode = OdDb::kForRead;
  }
}

// kNeverAdded counts as erased too, although setErasedQuiet() touches kErased alone.
bool OdDbObject::isErased() const
{
  return m_stub && (m_stub->flags & (OdDbStub::kErased | OdDbStub::kNeverAdded));
}

// Changes just the flag, without write check, notices or effect on owned objects; erase() adds
// those.
void OdDbObject::setErasedQuiet(bool erased)
{
  if (!m_stub)
    return;
  if (erased)
    m_stub->flags |= OdDbStub::kErased;
  else
    m_stub->flags &= ~OdUInt32(OdDbStub::kErased);
}

// subErase() may refuse with an error before anything has changed. The flag is set before the
// notices, so listeners already see the new state, and the owned objects follow last. Asking for
// the state the object is already in gives eOk and tells no one.
OdResult OdDbObject::erase(bool erasing)
{
  if (!m_stub || !m_stub->database)
    return eNotInDatabase;
  assertWriteEnabled();
  if (isErased() == erasing)
    return eOk;
  const OdResult res = subErase(erasing);
  if (res != eOk)
    return res;
  setErasedQuiet(erasing);
  if (erasing)
    m_stub->database->impl()->recordErased(objectId());
  m_stub->database->impl()->fireErased(this, erasing);
  if (m_extras)
    for (OdDbObjectId r : std::vector<OdDbObjectId>(m_extras->reactors))
      if (OdDbObjectPtr reactor = r.openObject(OdDb::kForNotify))
        reactor->erased(this, erasing);
  eraseOwned(erasing);
  return eOk;
}

// What the object owns goes with it: its extension dictionary, a dictionary's entries, a
// block's entities. Coming back, only the dictionaries return with their entries (a block's
// entities may have gone on their own before). An owner cycle ends where the objects are
// already marked.
void OdDbObject::eraseOwned(bool erasing)
{
  std::vector<OdDbObjectId> owned;
  if (erasing || isKindOf(OdDbDictionary::desc()))
    ownedObjects(owned);
  // Added in both directions; a null id does no harm, as it opens to a null pointer below.
  if (m_extras)
    owned.push_back(m_extras->extensionDictionary);
  for (OdDbObjectId id : owned)
  {
    // Erased objects must open too, or nothing could be brought back.
    OdDbObjectPtr o = id.openObject(OdDb::kForRead, true);
    // The owner test spares objects that are listed here but belong to another owner.
    if (o && o.get() != this && o->ownerId() == objectId() && o->isErased() != erasing)
    {
      o->upgradeOpen();
      o->erase(erasing);
    }
  }
}

// The stub, and with it id and handle, stays in place while the object behind it is replaced.
// Objects that name this id as their owner therefore need no change.
OdResult OdDbObject::handOverTo(OdDbObject* newObject, bool keepXData, bool keepExtDict)
{
  if (!newObject || newObject == this)
    return eInvalidInput;
  if (!m_stub || !m_stub->database)
    return eNotInDatabase;
  if (newObject->m_stub)
    return eAlreadyInDb;
  assertWriteEnabled();
  OdDbStub* stub = m_stub;
  OdDbDatabaseImpl* db = stub->database->impl();
  // Keeps this object alive through the release() at the end and becomes the undo entry's
  // reference.
  OdDbObjectPtr self(this);

  // The extras are copied, not moved, so that this object still has its own when undo brings it
  // back. If nothing remains after the two filters, the new object gets none.
  std::unique_ptr<OdDbObjectExtras> moved = m_extras ? m_extras->copy() : nullptr;
  if (moved)
  {
    if (!keepXData)
      moved->xdata.clear();
    if (!keepExtDict)
      moved->extensionDictionary = OdDbObjectId();
    if (moved->empty())
      moved.reset();
  }
  newObject->m_extras = std::move(moved);
  newObject->m_ownerId = m_ownerId;
  newObject->m_stub = stub;
  newObject->m_openMode = OdDb::kForWrite;
  // This is the reference the stub holds on its object, apart from the caller's pointers.
  newObject->addRef();
  stub->object = newObject;
  // With the stub gone, the release() below can't be mistaken for a close, which would send a
  // change notice.
  m_stub = nullptr;
  m_openMode = OdDb::kNotOpen;
  db->recordEntry(std::make_unique<OdDbHandOverEntry>(stub, self), true);
  release(); // the database's reference moves to the undo entry
  return eOk;
}

OdResult OdDbObject::swapIdWith(OdDbObjectId otherId, bool, bool)
{
  if (!m_stub || !m_stub->database)
    return eNotInDatabase;
  OdDbStub* other = otherId.stub();
  if (!other || other == m_stub || other->database != m_stub->database || !other->object)
    return eInvalidInput;
  if (!isWriteEnabled() || !other->object->isWriteEnabled())
    return eNotOpenForWrite;
  // exchange() re-points m_stub, so the stub this object started with is kept for the undo entry.
  OdDbStub* mine = m_stub;
  OdDbSwapIdEntry::exchange(mine, other);
  mine->database->impl()->recordEntry(std::make_unique<OdDbSwapIdEntry>(mine, other), true);
  return eOk;
}

// Doesn't check the open mode; that is left to the caller.
OdDbObjectExtras& OdDbObject::extrasForWrite()
{
  if (!m_extras)
    m_extras = std::make_unique<OdDbObjectExtras>();
  return *m_extras;
}

void OdDbObject::copyExtrasFrom(const OdDbObject& other)
{
  m_extras = other.m_extras ? other.m_extras->copy() : nullptr;
}

// An empty name or "*" joins the chains of all applications into one. The result consists of
// copies, so changing it leaves the object untouched; it is null when nothing matches.
OdResBufPtr OdDbObject::xData(const OdString& appName) const
{
  assertReadEnabled();
  if (!m_extras)
    return OdResBufPtr();
  OdResBufPtr head, tail;
  for (const auto& x : m_extras->xdata)
  {
    if (!appName.isEmpty() && appName != L"*" && x.first.iCompare(appName) != 0)
      continue;
    OdResBufPtr chain = x.second->copyChain();
    if (!head)
      head = chain;
    else
      tail->setNext(chain);
    tail = chain->last();
  }
  return head;
}

// Replaces the data of the applications named in the chain and leaves the others alone. An
// application with nothing but its 1001 item loses its data: the chain 1001 "A", 1000 "x", 1001
// "B" sets A and removes B. The chain is split and the names checked before anything is stored, so
// an error leaves the old data as it was.
OdResult OdDbObject::setXData(const OdResBuf* xdata)
{
  assertWriteEnabled();
  // Split the chain into one chain per application.
  std::vector<std::pair<OdString, OdResBufPtr>> parts;
  for (const OdResBuf* p = xdata; p; p = p->next().get())
  {
    if (p->restype() == OdResBuf::kDxfRegAppName)
      parts.emplace_back(p->getString(), OdResBufPtr());
    else if (parts.empty())
      return eInvalidInput;
    OdResBufPtr item = OdResBuf::createObject();
    // copyChain() also copies what follows, so the copy is cut off after its first item.
    OdResBufPtr copy = p->copyChain();
    copy->setNext(nullptr);
    if (!parts.back().second)
      parts.back().second = copy;
    else
      parts.back().second->insert(copy);
  }
  // An object outside a database has no table of registered applications, so its names aren't
  // checked.
  OdDbDatabase* db = database();
  for (const auto& part : parts)
    if (db && OdDbSymbolTable::findRecord(db->getRegAppTableId(), part.first).isNull())
      return eKeyNotFound;
  OdDbObjectExtras& ex = extrasForWrite();
  for (auto& part : parts)
  {
    // Names match without regard to case, and a replaced entry keeps the spelling it was first
    // stored with.
    auto it = std::find_if(ex.xdata.begin(), ex.xdata.end(),
                           [&](const auto& x) { return x.first.iCompare(part.first) == 0; });
    const bool onlyName = !part.second->next();
    if (it != ex.xdata.end())
    {
      if (onlyName)
        ex.xdata.erase(it);
      else
        it->second = part.second;
    }
    else if (!onlyName)
      ex.xdata.emplace_back(part.first, part.second);
  }
  m_xdataModified = true;
  return eOk;
}

std::vector<OdString> OdDbObject::xDataApplications() const
{
  std::vector<OdString> names;
  if (m_extras)
    for (const auto& x : m_extras->xdata)
      names.push_back(x.first);
  return names;
}

OdDbObjectId OdDbObject::extensionDictionary() const
{
  return m_extras ? m_extras->extensionDictionary : OdDbObjectId();
}

// A live dictionary is returned before the write check, so an object open for read can be asked
// too. An erased one is replaced by a new dictionary.
OdDbObjectId OdDbObject::createExtensionDictionary()
{
  OdDbObjectId existing = extensionDictionary();
  if (!existing.isNull() && !existing.isErased())
    return existing;
  assertWriteEnabled();
  OdDbDatabase* db = database();
  if (!db)
    throw OdError(eNotInDatabase);
  OdDbDictionaryPtr dict = OdDbDictionary::createObject();
  // This object becomes the owner, which is what eraseOwned() tests before it erases or restores
  // the dictionary.
  OdDbObjectId id = db->addOdDbObject(dict, objectId());
  extrasForWrite().extensionDictionary = id;
  return id;
}

// Refuses while the dictionary has entries, even if it is erased. If it can no longer be opened at
// all, just the id is dropped.
OdResult OdDbObject::releaseExtensionDictionary()
{
  assertWriteEnabled();
  OdDbObjectId id = extensionDictionary();
  if (id.isNull())
    return eOk;
  OdDbDictionaryPtr dict = id.openObject(OdDb::kForWrite, true);
  if (dict && dict->numEntries() > 0)
    return eInvalidContext;
  if (dict && !dict->isErased())
    dict->erase();
  m_extras->extensionDictionary = OdDbObjectId();
  return eOk;
}

// An id is stored once, so a reactor added twice is told once per change.
void OdDbObject::addPersistentReactor(OdDbObjectId reactor)
{
  assertWriteEnabled();
  auto& list = extrasForWrite().reactors;
  if (std::find(list.begin(), list.end(), reactor) == list.end())
    list.push_back(reactor);
}

void OdDbObject::removePersistentReactor(OdDbObjectId reactor)
{
  assertWriteEnabled();
  if (!m_extras)
    return;
  auto& list = m_extras->reactors;
  list.erase(std::remove(list.begin(), list.end(), reactor), list.end());
}

std::vector<OdDbObjectId> OdDbObject::getPersistentReactors() const
{
  return m_extras ? m_extras->reactors : std::vector<OdDbObjectId>();
}

OdRxObjectPtr OdDbObject::clone() const
{
  OdDbObjectPtr copy = isA()->create();
  copy->copyFrom(this);
  return OdRxObjectPtr(copy.get());
}

// The source writes its fields into a memory buffer and this object reads them back, so a class is
// copied by its own field I/O, and a field it doesn't write isn't carried over. Both must be of
// exactly the same class. The copy filer makes the base class leave out handle, owner, reactors
// and extension dictionary.
void OdDbObject::copyFrom(const OdRxObject* source)
{
  const OdDbObject* src = dynamic_cast<const OdDbObject*>(source);
  if (!src || src->isA() != isA())
    throw OdError(eWrongObjectType);
  OdDbTagBuffer buffer;
  OdDbMemoryFiler out(buffer, src->database(), OdDbDxfFiler::kCopyFiler);
  src->dxfOutFields(&out);
  OdDbMemoryFiler in(buffer, src->database(), OdDbDxfFiler::kCopyFiler);
  dxfInFields(&in);
  // copy() duplicates the chains, so the two objects don't share result buffers.
  if (src->m_extras && !src->m_extras->xdata.empty())
    extrasForWrite().xdata = src->m_extras->copy()->xdata;
}

void OdDbObject::dxfOutFields(OdDbDxfFiler* filer) const
{
  if (filer->filerType() != OdDbDxfFiler::kFileFiler)
    return;
  // The file carries the object's bookkeeping; memory filers keep it apart.
  filer->wrHandle(5, getDbHandle());
  // Reactors and owner both use code 330; the braces of the 102 group tell them apart, the owner
  // being the 330 after the groups.
  if (m_extras && !m_extras->reactors.empty())
  {
    filer->wrLiteral(102, L"{ACAD_REACTORS");
    for (OdDbObjectId r : m_extras->reactors)
      if (!r.isErased())
        filer->wrObjectId(330, r);
    filer->wrLiteral(102, L"}");
  }
  if (m_extras && !m_extras->extensionDictionary.isNull() && !m_extras->extensionDictionary.isErased())
  {
    filer->wrLiteral(102, L"{ACAD_XDICTIONARY");
    filer->wrObjectId(360, m_extras->extensionDictionary);
    filer->wrLiteral(102, L"}");
  }
  filer->wrObjectId(330, m_ownerId);
}

OdResult OdDbObject::dxfInFields(OdDbDxfFiler* filer)
{
  if (filer->filerType() != OdDbDxfFiler::kFileFiler)
    return eOk;
  // The reader has taken handle, owner, reactors and XData before the classes read.
  return eOk;
}
