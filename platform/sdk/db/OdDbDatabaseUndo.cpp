/*
 * Groups recorded changes into the steps that are undone and redone, and runs nested transactions
 * over the same kind of entries. Changes gather in the newest record until m_needNewRecord asks
 * for another. Blocks and command groups remember the index in m_undo where they began, and
 * closing one merges the records from there on into a single step. Undo applies the newest record
 * and puts its inverse on the redo list; redo goes the other way. Transactions keep entries and
 * serials on two stacks that must grow and shrink together.
 */
#include "OdDbDatabase.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbUndoRecordName.h"

#include <algorithm>

namespace
{
// The records of m_undo from `start` on become one step.
void mergeFrom(std::vector<OdDbUndoRecord>& stack, size_t start)
{
  // Happens when undo has already taken back all that the block held.
  if (start >= stack.size())
    return;
  OdDbUndoRecord merged;
  // The mark comes from the first record and the name from the first that has one: unnamed,
  // "Move", "Copy" become one step named "Move". Entries keep their order, since they are reverted
  // from the back.
  merged.mark = stack[start].mark;
  for (size_t i = start; i < stack.size(); ++i)
  {
    if (merged.name.isEmpty())
      merged.name = stack[i].name;
    for (auto& e : stack[i].entries)
      merged.entries.push_back(std::move(e));
  }
  stack.resize(start);
  stack.push_back(std::move(merged));
}

// Index of the newest open block (not a command group), or -1.
long newestBlock(const std::vector<OdDbDatabaseImpl::UndoBlock>& blocks)
{
  for (long i = long(blocks.size()) - 1; i >= 0; --i)
    if (!blocks[size_t(i)].command)
      return i;
  return -1;
}
} // namespace

void OdDbDatabase::startUndoRecord()
{
  OdDbDatabaseImpl& d = *m_impl;
  d.m_undoActive = true;
  d.m_needNewRecord = true;
  // Opened at once rather than at the first change, so that callers can name it or take its index.
  d.currentRecord();
}

void odDbStartNamedUndoRecord(OdDbDatabase* db, const OdString& name)
{
  db->startUndoRecord();
  OdDbDatabaseImpl& d = *db->impl();
  d.currentRecord().name = name;
}

OdString odDbNewestUndoRecordName(const OdDbDatabase* db)
{
  const OdDbDatabaseImpl& d = *db->impl();
  return d.m_undo.empty() ? OdString() : d.m_undo.back().name;
}

void OdDbDatabase::beginOwnUndoRecord()
{
  OdDbDatabaseImpl& d = *m_impl;
  // Put aside rather than copied: a change during the work would clear the list.
  d.m_own.redo = std::move(d.m_redo);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  d.m_redo.clear();
  d.m_own.undoActive = d.m_undoActive;
  d.m_own.needNewRecord = d.m_needNewRecord;
  // Records from this index on belong to the work. m_own holds one saved state, so these calls do
  // not nest.
  d.m_own.undoSize = d.m_undo.size();
  startUndoRecord();
}

void OdDbDatabase::rollbackOwnUndoRecord()
{
  OdDbDatabaseImpl& d = *m_impl;
  while (d.m_undo.size() > d.m_own.undoSize)
  {
    // No inverse is kept, so the work cannot be redone. The old redo list fits again afterwards,
    // because the drawing is back where it was.
    d.applyRecord(d.m_undo.back().entries, nullptr);
    d.m_undo.pop_back();
  }
  d.m_redo = std::move(d.m_own.redo);
  d.m_own.redo.clear();
  d.m_undoActive = d.m_own.undoActive;
  d.m_needNewRecord = d.m_own.needNewRecord;
}

bool OdDbDatabase::hasUndo() const
{
  return !m_impl->m_undo.empty();
}

void OdDbDatabase::undo()
{
  OdDbDatabaseImpl& d = *m_impl;
  if (!d.m_blocks.empty())
  {
    // Inside a block or group its first record is a step only when it holds changes.
    const size_t floor = d.m_blocks.back().start;
    // For a block starting at index 4, undo runs with six records; with five it runs if record 4
    // holds changes, and with four it throws.
    if (d.m_undo.size() <= floor || (d.m_undo.size() == floor + 1 && d.m_undo[floor].entries.empty()))
      throw OdError(eUndoGroupStart, L"Start of an undo group reached");
  }
  if (d.m_undo.empty())
    throw OdError(eNoUndoRecord, L"Nothing to undo");
  OdDbUndoRecord inverse;
  // Applied before it is popped, so a failure leaves the record on the list.
  d.applyRecord(d.m_undo.back().entries, &inverse.entries);
  d.m_undo.pop_back();
  d.m_redo.push_back(std::move(inverse));
  // The next change must not join the older record that is now the newest.
  d.m_needNewRecord = true;
}

bool OdDbDatabase::hasRedo() const
{
  return !m_impl->m_redo.empty();
}

void OdDbDatabase::redo()
{
  OdDbDatabaseImpl& d = *m_impl;
  if (d.m_redo.empty())
    throw OdError(eNoRedoRecord, L"Nothing to redo");
  OdDbUndoRecord inverse;
  // Entries are applied with m_applying set, so the changes made here do not clear the rest of the
  // redo list.
  d.applyRecord(d.m_redo.back().entries, &inverse.entries);
  d.m_redo.pop_back();
  d.m_undo.push_back(std::move(inverse));
  // The record was pushed without currentRecord, so the serial is moved on here.
  d.m_currentSerial = ++d.m_serialCounter;
  d.m_needNewRecord = true;
}

void OdDbDatabase::clearUndo()
{
  OdDbDatabaseImpl& d = *m_impl;
  d.m_undo.clear();
  d.m_redo.clear();
  d.m_needNewRecord = true;
  // Open blocks go on, from the start of the history.
  for (auto& b : d.m_blocks)
    b.start = 0;
}

void OdDbDatabase::blockUndoRecording(bool begin)
{
  OdDbDatabaseImpl& d = *m_impl;
  if (begin)
  {
    // A record just started, with nothing in it yet, is where the block starts: "start a
    // record, then open a block" is one step.
    const bool fresh = !d.m_needNewRecord && !d.m_undo.empty() && d.m_undo.back().entries.empty();
    // With m_needNewRecord false, changes go into the record that is already there; recording just
    // has to be on.
    if (fresh)
      d.m_undoActive = true;
    else
      startUndoRecord();
    d.m_blocks.push_back({d.m_undo.size() - 1, false});
    return;
  }
  // Only the newest block closes, and never across the command group it was opened in.
  if (d.m_blocks.empty() || d.m_blocks.back().command)
    return;
  mergeFrom(d.m_undo, d.m_blocks.back().start);
  d.m_blocks.pop_back();
  d.m_needNewRecord = true;
}

bool OdDbDatabase::isUndoBlockStarted() const
{
  return newestBlock(m_impl->m_blocks) >= 0;
}

void OdDbDatabase::beginCommandUndo()
{
  OdDbDatabaseImpl& d = *m_impl;
  ++d.m_commandSerial;
  startUndoRecord();
  d.m_blocks.push_back({d.m_undo.size() - 1, true});
}

void OdDbDatabase::endCommandUndo(bool revert)
{
  OdDbDatabaseImpl& d = *m_impl;
  // Looks past blocks still open inside the group for the newest command group.
  long group = long(d.m_blocks.size()) - 1;
  while (group >= 0 && !d.m_blocks[size_t(group)].command)
    --group;
  if (group < 0)
    return;
  const size_t start = d.m_blocks[size_t(group)].start;
  if (revert)
  {
    // Newest first, as undo would; what is reverted cannot be redone.
    while (d.m_undo.size() > start)
    {
      d.applyRecord(d.m_undo.back().entries, nullptr);
      d.m_undo.pop_back();
    }
  }
  else
    mergeFrom(d.m_undo, start);
  // Drops the group together with blocks left open inside it, whose records were merged or
  // reverted along with it.
  d.m_blocks.resize(size_t(group));
  d.m_needNewRecord = true;
  // Recording stays on until the outermost group ends; plain blocks still open do not keep it on.
  const bool outermost = std::none_of(d.m_blocks.begin(), d.m_blocks.end(),
                                      [](const OdDbDatabaseImpl::UndoBlock& b) { return b.command; });
  if (outermost)
    d.m_undoActive = false;
}

void OdDbDatabase::setUndoMark()
{
  OdDbDatabaseImpl& d = *m_impl;
  d.m_undoActive = true;
  d.currentRecord().mark = true;
}

int OdDbDatabase::getUNDOMARKS() const
{
  int n = 0;
  for (const auto& r : m_impl->m_undo)
    if (r.mark)
      ++n;
  return n;
}

void OdDbDatabase::undoBack()
{
  OdDbDatabaseImpl& d = *m_impl;
  while (!d.m_undo.empty())
  {
    // Read first, because undo() removes the record. The marked record is undone too; without a
    // mark the whole history goes, unless undo() throws at the start of an open block.
    const bool mark = d.m_undo.back().mark;
    undo();
    if (mark)
      return;
  }
}

void OdDbDatabase::disableUndoRecording(bool disable)
{
  // Open transactions go on recording, as isRecording shows.
  m_impl->m_undoDisabled = disable;
}

bool OdDbDatabase::isUndoRecordingDisabled() const
{
  return m_impl->m_undoDisabled;
}

int OdDbDatabase::numUndoRecords() const
{
  return int(m_impl->m_undo.size());
}

void OdDbDatabase::startTransaction()
{
  OdDbDatabaseImpl& d = *m_impl;
  d.m_transactions.emplace_back();
  // Drawn from the same counter as undo serials, and new for each transaction, so the first write
  // to an object inside it is saved even if an outer one has its state.
  d.m_txSerials.push_back(++d.m_serialCounter);
}

void OdDbDatabase::endTransaction()
{
  OdDbDatabaseImpl& d = *m_impl;
  if (d.m_transactions.empty())
    throw OdError(eNoActiveTransactions);
  // An inner transaction's saved states belong to the outer one now.
  OdDbUndoEntries entries = std::move(d.m_transactions.back());
  d.m_transactions.pop_back();
  d.m_txSerials.pop_back();
  // The outer transaction may hold an older state of the same object; it lies nearer the front, is
  // applied last and so wins. When the outermost ends, its entries are simply dropped.
  if (!d.m_transactions.empty())
    for (auto& e : entries)
      d.m_transactions.back().push_back(std::move(e));
}

void OdDbDatabase::abortTransaction()
{
  OdDbDatabaseImpl& d = *m_impl;
  if (d.m_transactions.empty())
    throw OdError(eNoActiveTransactions);
  // Taken off the stacks first, so the transaction is closed even if reverting throws.
  OdDbUndoEntries entries = std::move(d.m_transactions.back());
  d.m_transactions.pop_back();
  d.m_txSerials.pop_back();
  d.applyRecord(entries, nullptr);
}

int OdDbDatabase::numActiveTransactions() const
{
  return int(m_impl->m_transactions.size());
}

void OdDbDatabaseImpl::recordErased(OdDbObjectId id)
{
  if (m_applying || !m_erasedRecording)
    return;
  // The list is cleared at the first erase of a new command group, not at its start: a group that
  // erases nothing leaves the previous list standing.
  if (m_erasedSerial != m_commandSerial)
  {
    m_erased.clear();
    m_erasedSerial = m_commandSerial;
  }
  m_erased.push_back(id);
}

const std::vector<OdDbObjectId>& OdDbDatabase::erasedObjects() const
{
  return m_impl->m_erased;
}

void OdDbDatabase::setErasedObjectsRecording(bool on)
{
  m_impl->m_erasedRecording = on;
}

bool OdDbDatabase::isErasedObjectsRecording() const
{
  return m_impl->m_erasedRecording;
}

namespace
{
// The host's step in the undo record; applying it the other way gives the entry for the way back.
class OdDbUndoActionEntry : public OdDbUndoEntry
{
public:
  OdDbUndoActionEntry(std::shared_ptr<OdDbDatabase::UndoAction> action, bool undoing)
    : m_action(std::move(action)), m_undoing(undoing)
  {
  }
  std::unique_ptr<OdDbUndoEntry> apply(OdDbDatabaseImpl& db) override
  {
    if (m_undoing)
      m_action->undo(db.m_self);
    else
      m_action->redo(db.m_self);
    // Undo calls the action's undo and gets an entry that will call redo, and so on in turn. The
    // action is shared between them, not copied.
    return std::make_unique<OdDbUndoActionEntry>(m_action, !m_undoing);
  }

private:
  std::shared_ptr<OdDbDatabase::UndoAction> m_action;
  bool m_undoing;
};
} // namespace

void OdDbDatabase::recordUndoAction(std::shared_ptr<UndoAction> action)
{
  // A null action is ignored. The entry goes to undo alone, so aborting a transaction does not run
  // it.
  if (action)
    m_impl->recordEntry(std::make_unique<OdDbUndoActionEntry>(std::move(action), true), false);
}
