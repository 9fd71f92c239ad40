#include "OdDbDatabase.h"
#include "OdDbDatabaseImpl.h"

namespace
{
bool isEmpty(const OdDbUndoRecord& r)
{
  return r.entries.empty();
}

// Index of the newest record with changes, or -1.
long newestWithChanges(const std::vector<OdDbUndoRecord>& stack)
{
  for (long i = long(stack.size()) - 1; i >= 0; --i)
    if (!isEmpty(stack[size_t(i)]))
      return i;
  return -1;
}
} // namespace

void OdDbDatabase::startUndoRecord()
{
  OdDbDatabaseImpl& d = *m_impl;
  d.m_undoActive = true;
  // An empty record without a mark is no step of its own: reuse it.
  if (!d.m_needNewRecord && !d.m_undo.empty() && isEmpty(d.m_undo.back()) && !d.m_undo.back().mark)
  {
    d.m_currentSerial = ++d.m_serialCounter;
    return;
  }
  d.m_needNewRecord = true;
  d.currentRecord();
}

bool OdDbDatabase::hasUndo() const
{
  return newestWithChanges(m_impl->m_undo) >= 0;
}

void OdDbDatabase::undo()
{
  OdDbDatabaseImpl& d = *m_impl;
  const long top = newestWithChanges(d.m_undo);
  const long floor = d.m_blockDepth > 0 ? long(d.m_blockStart) : 0;
  if (d.m_blockDepth > 0 && top < floor)
    throw OdError(eUndoGroupStart, L"Start of an undo group reached");
  if (top < 0)
    throw OdError(eNoUndoRecord, L"Nothing to undo");
  OdDbUndoRecord record = std::move(d.m_undo[size_t(top)]);
  d.m_undo.resize(size_t(top));
  OdDbUndoRecord inverse;
  d.applyRecord(record.entries, &inverse.entries);
  d.m_redo.push_back(std::move(inverse));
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
  OdDbUndoRecord record = std::move(d.m_redo.back());
  d.m_redo.pop_back();
  OdDbUndoRecord inverse;
  d.applyRecord(record.entries, &inverse.entries);
  d.m_undo.push_back(std::move(inverse));
  d.m_currentSerial = ++d.m_serialCounter;
  d.m_needNewRecord = true;
}

void OdDbDatabase::clearUndo()
{
  OdDbDatabaseImpl& d = *m_impl;
  d.m_undo.clear();
  d.m_redo.clear();
  d.m_needNewRecord = true;
  d.m_blockStart = 0;
}

void OdDbDatabase::blockUndoRecording(bool begin)
{
  OdDbDatabaseImpl& d = *m_impl;
  if (begin)
  {
    if (d.m_blockDepth++ > 0)
      return;
    startUndoRecord();
    d.m_blockStart = d.m_undo.size() - 1;
    return;
  }
  if (d.m_blockDepth == 0 || --d.m_blockDepth > 0)
    return;
  // The records of the block become one step.
  if (d.m_blockStart < d.m_undo.size())
  {
    OdDbUndoRecord merged;
    merged.mark = d.m_undo[d.m_blockStart].mark;
    for (size_t i = d.m_blockStart; i < d.m_undo.size(); ++i)
      for (auto& e : d.m_undo[i].entries)
        merged.entries.push_back(std::move(e));
    d.m_undo.resize(d.m_blockStart);
    d.m_undo.push_back(std::move(merged));
  }
  d.m_needNewRecord = true;
}

bool OdDbDatabase::isUndoBlockStarted() const
{
  return m_impl->m_blockDepth > 0;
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
    const size_t top = d.m_undo.size() - 1;
    if (d.m_blockDepth > 0 && top < d.m_blockStart)
      throw OdError(eUndoGroupStart, L"Start of an undo group reached");
    const bool mark = d.m_undo[top].mark;
    if (isEmpty(d.m_undo[top]))
    {
      d.m_undo.pop_back();
      d.m_needNewRecord = true;
    }
    else
    {
      d.m_undo[top].mark = false;
      undo();
    }
    if (mark)
      return;
  }
}

void OdDbDatabase::disableUndoRecording(bool disable)
{
  m_impl->m_undoDisabled = disable;
}

bool OdDbDatabase::isUndoRecordingDisabled() const
{
  return m_impl->m_undoDisabled;
}

int OdDbDatabase::numUndoRecords() const
{
  int n = 0;
  for (const auto& r : m_impl->m_undo)
    if (!isEmpty(r))
      ++n;
  return n;
}

void OdDbDatabase::startTransaction()
{
  OdDbDatabaseImpl& d = *m_impl;
  d.m_transactions.emplace_back();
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
  if (!d.m_transactions.empty())
    for (auto& e : entries)
      d.m_transactions.back().push_back(std::move(e));
}

void OdDbDatabase::abortTransaction()
{
  OdDbDatabaseImpl& d = *m_impl;
  if (d.m_transactions.empty())
    throw OdError(eNoActiveTransactions);
  OdDbUndoEntries entries = std::move(d.m_transactions.back());
  d.m_transactions.pop_back();
  d.m_txSerials.pop_back();
  d.applyRecord(entries, nullptr);
}

int OdDbDatabase::numActiveTransactions() const
{
  return int(m_impl->m_transactions.size());
}
