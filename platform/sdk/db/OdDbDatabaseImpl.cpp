/*
 * Keeps the drawing's objects by handle and records their changes so that they can be reverted.
 * Stubs live in a pool and are reached through a vector sorted by handle, with a side map for
 * those made out of order. Changes pass through the record functions, which save earlier states
 * into the newest undo record and, where it applies, into the innermost transaction. Applying a
 * record walks it from back to front, and each entry gives back its own inverse, from which redo
 * is built. While that runs, m_applying keeps the record functions from saving anything.
 */
#include "OdDbDatabaseImpl.h"
#include "OdDbObject.h"

#include <algorithm>

OdDbDatabaseImpl::OdDbDatabaseImpl(OdDbDatabase* owner) : m_self(owner) {}

OdDbDatabaseImpl::~OdDbDatabaseImpl() = default;

OdDbStub* OdDbDatabaseImpl::newStub(OdUInt64 handle)
{
  // Growing a deque at its end leaves its elements where they are, so pointers to earlier stubs
  // stay good.
  m_stubPool.emplace_back();
  OdDbStub* s = &m_stubPool.back();
  s->database = m_self;
  s->handle = handle;
  // Handles mostly come in rising order; the others wait to be merged.
  if (m_byHandle.empty() || m_byHandle.back()->handle < handle)
  {
    m_lastAdded = m_byHandle.size();
    m_byHandle.push_back(s);
  }
  else
  {
    // The map ignores a second stub for the same handle, so a caller looks the handle up first, as
    // add() does.
    m_lateStubs.emplace(handle, s);
    // With 10000 sorted stubs the merge waits for more than 1250 late ones; up to 2048 sorted
    // stubs the limit is 256. As a merge costs time for the whole vector, the batch grows with it.
    if (m_lateStubs.size() > std::max<size_t>(256, m_byHandle.size() / 8))
      mergeLateStubs();
  }
  if (handle >= m_handseed && handle + 1 != 0)
    m_handseed = handle + 1; // never wrapping round to the handles in use
  return s;
}

void OdDbDatabaseImpl::mergeLateStubs() const
{
  if (m_lateStubs.empty())
    return;
  auto& all = m_byHandle;
  const size_t before = all.size();
  // The map runs in handle order, so the appended tail is sorted, as inplace_merge needs both
  // halves to be.
  for (const auto& late : m_lateStubs)
    all.push_back(late.second);
  m_lateStubs.clear();
  std::inplace_merge(all.begin(), all.begin() + std::ptrdiff_t(before), all.end(),
                     [](const OdDbStub* a, const OdDbStub* b) { return a->handle < b->handle; });
  // The merge shifts positions, so the remembered indexes no longer point at the stubs they were
  // kept for.
  m_lastFound[0] = m_lastFound[1] = 0;
  m_lastAdded = all.size() - 1;
}

// Whether `handle` falls strictly between the stub made last and the one after it, so that no
// stub has it and a new one goes right after the last.
bool OdDbDatabaseImpl::inGapAfterLastAdded(OdUInt64 handle) const
{
  // With 50 made last and 900 after it, 51 to 899 are in the gap. Just the sorted vector is looked
  // at: a late stub may still have the handle, so findStub asks lateStub as well.
  const size_t k = m_lastAdded;
  return k < m_byHandle.size() && m_byHandle[k]->handle < handle &&
         (k + 1 == m_byHandle.size() || handle < m_byHandle[k + 1]->handle);
}

OdDbStub* OdDbDatabaseImpl::lateStub(OdUInt64 handle) const
{
  if (m_lateStubs.empty())
    return nullptr;
  auto it = m_lateStubs.find(handle);
  return it == m_lateStubs.end() ? nullptr : it->second;
}

OdDbStub* OdDbDatabaseImpl::findStub(OdUInt64 handle) const
{
  // Late stubs lie below the last sorted one, so a handle above that needs no look at the map.
  if (m_byHandle.empty() || m_byHandle.back()->handle < handle)
    return nullptr; // files give their handles mostly in rising order
  // Lookups come in runs, often two at once: objects in handle order, each naming its owner.
  for (size_t* slot : {&m_lastFound[0], &m_lastFound[1]})
    for (size_t k : {*slot, *slot + 1})
      if (k < m_byHandle.size() && m_byHandle[k]->handle == handle)
      {
        *slot = k;
        return m_byHandle[k];
      }
  // Files that name a few high handles early add the rest just below them, one after another.
  if (inGapAfterLastAdded(handle))
    return lateStub(handle);
  auto it = std::lower_bound(m_byHandle.begin(), m_byHandle.end(), handle,
                             [](const OdDbStub* a, OdUInt64 h) { return a->handle < h; });
  if (it == m_byHandle.end() || (*it)->handle != handle)
    return lateStub(handle);
  // Objects 100, 101, 102 side by side, each naming owner 20, need a binary search for 100 and one
  // for 20. After that one slot steps along the objects and the other stays on the owner.
  m_lastFound[1] = m_lastFound[0];
  m_lastFound[0] = size_t(it - m_byHandle.begin());
  return *it;
}

OdDbStub* OdDbDatabaseImpl::peekStub(OdUInt64 handle) const
{
  auto it = std::lower_bound(m_byHandle.begin(), m_byHandle.end(), handle,
                             [](const OdDbStub* a, OdUInt64 h) { return a->handle < h; });
  return it != m_byHandle.end() && (*it)->handle == handle ? *it : lateStub(handle);
}

OdDbObjectId OdDbDatabaseImpl::add(OdDbObject* object, OdDbObjectId owner, OdUInt64 handle)
{
  OdDbStub* stub = nullptr;
  // Zero asks for the next handle from the seed. For a given handle, a stub without an object is
  // filled rather than replaced, so ids already pointing at it reach the new object; one that has
  // an object makes the call throw before the new object is touched.
  if (handle == 0)
    stub = newStub(m_handseed);
  else
  {
    stub = findStub(handle);
    if (stub && stub->object)
      throw OdError(eDuplicateKey, OdString(L"Handle in use: ") + OdDbHandle(handle).ascii());
    if (!stub)
      stub = newStub(handle);
  }
  object->m_ownerId = owner;
  object->setStub(stub);
  // The database's own reference, given up in takeBack or releaseAllObjects.
  object->addRef();
  stub->object = object;
  // Also clears the kNeverAdded that takeBack leaves on a stub, since its handle can be used
  // again.
  stub->flags = 0;
  // The caller usually goes on filling the object it just added.
  object->setOpenMode(object->numRefs() > 1 ? OdDb::kForWrite : OdDb::kNotOpen);
  // Recorded ahead of subObjectAdded, so that whatever that call adds comes later in the record
  // and is reverted first.
  recordAdded(stub);
  object->subObjectAdded();
  fireAppended(object);
  return OdDbObjectId(stub);
}

void OdDbDatabaseImpl::takeBack(OdDbObject* object)
{
  // Once taken back, the object has no stub, so a second call does nothing.
  OdDbStub* stub = object->stub();
  if (!stub || stub->object != object)
    return;
  ++m_changes;
  for (OdDbDatabaseReactor* r : m_reactors)
    r->goingToDeleteObject(m_self, object);
  // The stub itself stays in the table, so ids that point at it still find a stub, but no object.
  // The release comes last because it may destroy the object.
  stub->object = nullptr;
  stub->flags = OdDbStub::kNeverAdded;
  object->setStub(nullptr);
  object->setOpenMode(OdDb::kNotOpen);
  object->release();
}

void OdDbDatabaseImpl::releaseAllObjects()
{
  // Undo and transaction entries point at stubs, so they go before the pool does.
  m_erased.clear();
  m_undo.clear();
  m_redo.clear();
  m_transactions.clear();
  // Without the merge, objects of late stubs would be passed over by both loops.
  mergeLateStubs();
  // Reactors hear of the objects in a pass of its own, while none has been released yet.
  for (OdDbStub* s : m_byHandle)
    if (OdDbObject* o = s->object)
      for (OdDbDatabaseReactor* r : m_reactors)
        r->goingToDeleteObject(m_self, o);
  for (OdDbStub* s : m_byHandle)
  {
    if (OdDbObject* o = s->object)
    {
      // Emptied before the release, so that nothing run by the object's destruction can reach it
      // through its stub.
      s->object = nullptr;
      o->setStub(nullptr);
      o->release();
    }
  }
  m_byHandle.clear();
  m_lastFound[0] = m_lastFound[1] = 0;
  m_lastAdded = 0;
  // The pool owns the stubs, so it is emptied after the lists that point into it.
  m_stubPool.clear();
}

// ---------------------------------------------------------------------------------------------
// Undo bookkeeping

bool OdDbDatabaseImpl::isRecording() const
{
  // An open transaction records even with undo off or disabled, because aborting it needs the old
  // states.
  return !m_applying && ((m_undoActive && !m_undoDisabled) || !m_transactions.empty());
}

OdDbUndoRecord& OdDbDatabaseImpl::currentRecord()
{
  if (m_needNewRecord || m_undo.empty())
  {
    m_undo.emplace_back();
    // A fresh serial makes the stamps on all stubs out of date at once, without visiting them. The
    // reference returned holds until m_undo grows or shrinks.
    m_currentSerial = ++m_serialCounter;
    m_needNewRecord = false;
  }
  return m_undo.back();
}

void OdDbDatabaseImpl::recordEntry(std::unique_ptr<OdDbUndoEntry> entry, bool forTransaction)
{
  // Transactions follow object states only; header and hand-over changes go to undo.
  if (m_applying || !m_undoActive || m_undoDisabled)
    return;
  // A new change means the redo records no longer fit the drawing.
  m_redo.clear();
  currentRecord().entries.push_back(std::move(entry));
}

void OdDbDatabaseImpl::recordTransactionEntry(std::unique_ptr<OdDbUndoEntry> entry)
{
  if (!m_applying && !m_transactions.empty())
    m_transactions.back().push_back(std::move(entry));
}

void OdDbDatabaseImpl::recordWrite(OdDbObject* object)
{
  ++m_changes;
  if (!isRecording() || object->isUndoRecordingDisabled())
    return;
  OdDbStub* stub = object->stub();
  if (!stub || stub->object != object)
    return;
  if (m_undoActive && !m_undoDisabled)
  {
    // Fetched before the serials are compared, since opening a record changes m_currentSerial. The
    // first write in record 7 stamps the stub with 7 and saves its state; later writes find 7 and
    // save nothing, as undo needs the oldest state.
    OdDbUndoRecord& rec = currentRecord();
    if (stub->undoSerial != m_currentSerial)
    {
      stub->undoSerial = m_currentSerial;
      m_redo.clear();
      rec.entries.push_back(OdDbObjectStateEntry::capture(stub, true));
    }
  }
  // Transactions have serials of their own, so an object already saved for undo is saved again for
  // the innermost transaction.
  if (!m_transactions.empty() && stub->txSerial != m_txSerials.back())
  {
    stub->txSerial = m_txSerials.back();
    m_transactions.back().push_back(OdDbObjectStateEntry::capture(stub, true));
  }
}

void OdDbDatabaseImpl::recordAdded(OdDbStub* stub)
{
  if (!isRecording())
    return;
  if (m_undoActive && !m_undoDisabled)
  {
    OdDbUndoRecord& rec = currentRecord();
    // Stamped as if saved: later writes in this record need no state, because reverting the
    // addition covers them.
    stub->undoSerial = m_currentSerial;
    m_redo.clear();
    rec.entries.push_back(OdDbObjectStateEntry::capture(stub, false));
  }
  if (!m_transactions.empty())
  {
    stub->txSerial = m_txSerials.back();
    m_transactions.back().push_back(OdDbObjectStateEntry::capture(stub, false));
  }
}

void OdDbDatabaseImpl::applyRecord(OdDbUndoEntries& entries, OdDbUndoEntries* inverses)
{
  const bool was = m_applying;
  m_applying = true;
  OdDbUndoEntries done;
  try
  {
    // Entries 1, 2, 3 give the inverses 3', 2', 1'. Applied from back to front in their turn,
    // these replay the changes in their first order.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    {
      ++m_changes;
      done.push_back((*it)->apply(*this));
    }
  }
  catch (...)
  {
    // What was reverted before the failure is put back, so the record still fits the drawing.
    for (auto it = done.rbegin(); it != done.rend(); ++it)
    {
      // A failure here is swallowed so that the remaining entries are still put back and the first
      // exception is the one the caller gets.
      try
      {
        (*it)->apply(*this);
      }
      catch (...)
      {
      }
    }
    m_applying = was;
    throw;
  }
  m_applying = was;
  if (inverses)
    for (auto& e : done)
      inverses->push_back(std::move(e));
}

// ---------------------------------------------------------------------------------------------
// Object states

namespace
{
// Opens an object for the length of a capture or a restore: its fields are read and written
// through the same checks as any caller's, whatever the object's own open state is.
class OpenedFor
{
public:
  OpenedFor(OdDbObject* object, OdDb::OpenMode mode) : m_object(object), m_was(object->openMode())
  {
    // The mode is only ever raised: an object open for write stays so during a capture, and the
    // destructor restores the former mode.
    if (m_was == OdDb::kNotOpen || (mode == OdDb::kForWrite && m_was == OdDb::kForRead))
      m_object->setOpenMode(mode);
  }
  ~OpenedFor() { m_object->setOpenMode(m_was); }
  OpenedFor(const OpenedFor&) = delete;
  OpenedFor& operator=(const OpenedFor&) = delete;

private:
  OdDbObject* m_object;
  OdDb::OpenMode m_was;
};
} // namespace

std::unique_ptr<OdDbObjectStateEntry> OdDbObjectStateEntry::capture(OdDbStub* stub, bool existed)
{
  auto e = std::make_unique<OdDbObjectStateEntry>();
  e->m_stub = stub;
  e->m_exists = existed;
  // An entry for an addition needs no fields, since reverting it just flags the stub.
  if (!existed)
    return e;
  OdDbObject* o = stub->object;
  e->m_flags = stub->flags;
  e->m_owner = o->ownerId();
  const OpenedFor open(o, OdDb::kForRead);
  OdDbMemoryFiler filer(e->m_fields, stub->database, OdDbDxfFiler::kUndoFiler);
  o->dxfOutFields(&filer);
  if (o->extras() && !o->extras()->empty())
    e->m_extras = o->extras()->copy();
  return e;
}

std::unique_ptr<OdDbUndoEntry> OdDbObjectStateEntry::apply(OdDbDatabaseImpl& db)
{
  OdDbObject* o = m_stub->object;
  // Both are read before the flags are overwritten, as they decide the inverse and which
  // notification is sent.
  const bool existsNow = !(m_stub->flags & OdDbStub::kNeverAdded);
  const bool erasedNow = (m_stub->flags & OdDbStub::kErased) != 0;
  std::unique_ptr<OdDbObjectStateEntry> inverse = capture(m_stub, existsNow);
  if (!m_exists)
  {
    // The object is kept, hidden behind the flag, so that redo can bring it back under the same
    // stub.
    m_stub->flags |= OdDbStub::kNeverAdded;
    if (existsNow)
      db.fireUnAppended(o, true);
    return inverse;
  }
  // Flags saved while the object existed replace the present ones whole, which also clears
  // kNeverAdded when an addition is redone.
  m_stub->flags = m_flags;
  o->m_ownerId = m_owner;
  {
    const OpenedFor open(o, OdDb::kForWrite);
    OdDbMemoryFiler filer(m_fields, m_stub->database, OdDbDxfFiler::kUndoFiler);
    o->dxfInFields(&filer);
  }
  // Copied, not moved: applyRecord leaves the record in place if another entry fails, and this one
  // may then be applied again.
  std::unique_ptr<OdDbObjectExtras> extras = m_extras ? m_extras->copy() : nullptr;
  o->swapExtras(extras);
  // Undoing an erase finds erasedNow true and a saved flag without it, so reactors are told erased
  // = false.
  if (!existsNow)
    db.fireUnAppended(o, false);
  else if (erasedNow != ((m_flags & OdDbStub::kErased) != 0))
    db.fireErased(o, !erasedNow);
  else
    db.fireModified(o);
  return inverse;
}

// ---------------------------------------------------------------------------------------------
// Notifications

void OdDbDatabaseImpl::fireAppended(const OdDbObject* o)
{
  ++m_changes;
  m_dbmod |= 1;
  // The loop runs over a copy, so a reactor may add or remove reactors from its callback without
  // breaking the iteration; the functions below do the same.
  for (OdDbDatabaseReactor* r : std::vector<OdDbDatabaseReactor*>(m_reactors))
    r->objectAppended(m_self, o);
}

void OdDbDatabaseImpl::fireModified(const OdDbObject* o)
{
  ++m_changes;
  m_dbmod |= 1;
  for (OdDbDatabaseReactor* r : std::vector<OdDbDatabaseReactor*>(m_reactors))
    r->objectModified(m_self, o);
}

void OdDbDatabaseImpl::fireErased(const OdDbObject* o, bool erased)
{
  ++m_changes;
  m_dbmod |= 1;
  for (OdDbDatabaseReactor* r : std::vector<OdDbDatabaseReactor*>(m_reactors))
    r->objectErased(m_self, o, erased);
}

void OdDbDatabaseImpl::fireUnAppended(const OdDbObject* o, bool unappended)
{
  ++m_changes;
  m_dbmod |= 1;
  for (OdDbDatabaseReactor* r : std::vector<OdDbDatabaseReactor*>(m_reactors))
  {
    if (unappended)
      r->objectUnAppended(m_self, o);
    else
      r->objectReAppended(m_self, o);
  }
}

void OdDbDatabaseImpl::fireSysVarChanged(const OdString& name)
{
  // A different bit from the 1 set by object changes. m_changes stays as it is, since it follows
  // the objects and not the header.
  m_dbmod |= 4;
  for (OdDbDatabaseReactor* r : std::vector<OdDbDatabaseReactor*>(m_reactors))
    r->headerSysVarChanged(m_self, name);
}
