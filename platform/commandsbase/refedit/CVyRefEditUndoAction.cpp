/*
 * Replays the opening and closing of an editing session by moving its record between three stacks
 * of the database: open, closed, and opening undone. Opening and closing share two mirrored
 * helpers, open and close, and undo and redo only choose the helper and the stack. Each helper
 * also brings the application names, the working set, the object states, the working space and the
 * fade in line with the move. The action keeps its own list of working-set ids, because close
 * empties the document's set.
 */
#include "CVyRefEditUndoAction.h"
#include "CVyApplicationServices.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyRefEditSettings.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"

namespace
{
const wchar_t* const kOpen = L"REFEDIT";
const wchar_t* const kClosed = L"REFEDITUNDO";
// The open session's record waits here while its opening is undone.
const wchar_t* const kUndoneOpenings = L"REFEDITREDO";

CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

void moveTop(CVyDatabase* database, const wchar_t* from, const wchar_t* to)
{
  CVyHistoryStack& source = CVyRefEditSettings::Slot(database, from);
  auto* top = static_cast<CVyRefEditSettings*>(source.Top());
  if (!top)
    return;
  // The copy must be made before Pop, which destroys the record that top points to.
  CVyRefEditSettings record(*top);
  source.Pop();
  CVyRefEditSettings::Slot(database, to).Push(record);
}

void markSession(CVyDatabase* database, bool on, bool pattern)
{
  auto* record = static_cast<CVyRefEditSettings*>(CVyRefEditSettings::Slot(database, kOpen).Top());
  if (!on)
  {
    // Switching off resets the states of the whole database and needs no record, so it works with
    // an empty stack too.
    database->ResetObjectStates();
    return;
  }
  if (!record)
    return;
  database->SetObjectState(record->GetBlockId(), 8, 0);
  if (pattern)
    database->SetObjectState(record->GetBlockReferenceId(), 1, 0);
}
} // namespace

CVyRefEditUndoAction::CVyRefEditUndoAction(CVyDocument* document, bool opening, const CVyString& componentName,
                                           const CVyString& blockEditName, const OdDbObjectIdArray& workingSet)
  : m_document(document), m_opening(opening), m_componentName(componentName), m_blockEditName(blockEditName),
    m_workingSet(workingSet)
{
}

void CVyRefEditUndoAction::Record(CVyDocument* document, bool opening, const CVyString& componentName,
                                  const CVyString& blockEditName, const OdDbObjectIdArray& workingSet)
{
  if (!document || !document->GetDatabase())
    return;
  // The action holds a plain pointer to the document and does not own it, so the document has to
  // outlive the undo history.
  document->GetDatabase()->recordUndoAction(
    std::make_shared<CVyRefEditUndoAction>(document, opening, componentName, blockEditName, workingSet));
}

void CVyRefEditUndoAction::open(OdDbDatabase* db, const wchar_t* fromKey)
{
  auto* database = static_cast<CVyDatabase*>(db);
  // The record has to be on the open stack first: markSession and the working space below both
  // read it from there.
  moveTop(database, fromKey, kOpen);
  app()->SetRefEditName(m_componentName);
  app()->SetBlockEditingName(m_blockEditName);
  if (CVySelectionSet* set = m_document->GetWorkingSet())
  {
    // Refilled from the ids given at recording, so whatever the set holds now is dropped.
    set->Clear();
    for (const OdDbObjectId& id : m_workingSet)
      set->Add(id);
  }
  markSession(database, true, m_componentName == CVyString(L"EDITPATTERN"));
  if (auto* record = static_cast<CVyRefEditSettings*>(CVyRefEditSettings::Slot(database, kOpen).Top()))
    m_document->SetWorkingSpace(record->GetSpace());
  m_document->SetInPlaceFade(app()->GetInt(L"REFEDITFADE"));
}

void CVyRefEditUndoAction::close(OdDbDatabase* db, const wchar_t* toKey)
{
  auto* database = static_cast<CVyDatabase*>(db);
  markSession(database, false, false);
  // This has to run before moveTop, while the record with the pattern's reference is still on the
  // open stack.
  if (m_componentName == CVyString(L"EDITPATTERN"))
    if (auto* record = static_cast<CVyRefEditSettings*>(CVyRefEditSettings::Slot(database, kOpen).Top()))
      database->SetObjectState(record->GetBlockReferenceId(), 0, 1);
  moveTop(database, kOpen, toKey);
  app()->SetRefEditName(CVyString());
  app()->SetBlockEditingName(CVyString());
  if (CVySelectionSet* set = m_document->GetWorkingSet())
    set->Clear();
  m_document->SetWorkingSpace(OdDbObjectId());
  m_document->SetInPlaceFade(0);
}

void CVyRefEditUndoAction::undo(OdDbDatabase* database)
{
  // Undoing an opening parks the record under REFEDITREDO, and redo fetches it from there. Undoing
  // a closing fetches it from REFEDITUNDO, and redo puts it back. The separate keys keep an undone
  // opening from being mistaken for a closed session.
  if (m_opening)
    close(database, kUndoneOpenings);
  else
    open(database, kClosed);
}

void CVyRefEditUndoAction::redo(OdDbDatabase* database)
{
  if (m_opening)
    open(database, kUndoneOpenings);
  else
    close(database, kClosed);
}
