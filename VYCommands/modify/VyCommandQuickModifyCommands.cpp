/*
 * Runs the prompt loop that lets one selection be changed several times in a row. After the
 * selection and a first base point, each keyword is passed to its operation, which pushes the
 * steps that take it back onto m_operationSteps; closeOperation then files them as one history
 * entry for Undo. The ids and m_basePoint carry over from one operation to the next, and after a
 * Copy the ids name the newest copies.
 */
#include "VyCommandQuickModifyCommands.h"

#include "CVyBasePointTracker.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "VyCommandUtils.h"

#include <QCoreApplication>

#include <memory>
#include <optional>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandQuickModifyCommands", text);
}

CVyString option(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandQuickModifyCommands", text,
                                               "Command Option: Upper- and Lowercase letters are relevant."));
}

// The selection and base point from before each Copy that is in the history.
struct CopyMemory
{
  // Needed because copy() replaces the caller's ids with those of the new entities.
  std::vector<OdDbObjectId> ids;
  OdGePoint3d basePoint;
};
} // namespace

void CVyCommandQuickModifyCommands::closeOperation(bool copy)
{
  if (m_operationSteps.empty())
    return;
  m_operationHistory.push_back({m_operationSteps, copy});
  m_operationSteps.clear();
}

int CVyCommandQuickModifyCommands::handleQuickModify(CVyCommandContext* ctx)
{
  CVyUserIO* io = GetVyUserIO(ctx);
  if (!io)
    return kVyError;
  OdDbDatabasePtr database(ctx->getDocument()->GetDatabase());
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(ctx));
  int result = io->GetSelection(1, set.get(), 0x7f1ff, CVyString(), CVyString(), 0, 0, 0, 0x79, 0);
  if (result == kVyNone)
    return kVyNormal;
  if (result != kVyNormal)
    return result;
  Ids ids = set->Ids();
  // The ids last put into the selection set. The set is rewritten below only when a Copy or its
  // undo has made ids differ from these.
  Ids written = ids;
  if (ids.empty())
    return kVyNormal;

  for (;;)
  {
    io->SetInputFlags(0);
    result = io->GetPoint(io->FormatPrompt(CVyString(tr("Specify base point"))), nullptr, m_basePoint);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyNormal)
      break;
    io->PrintMessage(CVyString(tr("Invalid point.")));
  }
  clear();
  m_operationHistory.clear();
  // This step is not closed here. It joins the first operation that is closed, unless Copy's own
  // Undo takes it back before, and as the oldest step it is undone last.
  m_operationSteps.push_back({Step::kBasePoint, m_basePoint});

  CVyBasePointTracker marker(m_basePoint, ctx->getDocument());
  // The marker has to be the last tracker in the list, because the operations look for it there.
  Trackers trackers{&marker};
  std::vector<CopyMemory> copies;
  // Closed on every way out, also when an SDK error leaves an operation.
  const VyCommandUtils::UndoBlock block(database.get());
  for (;;)
  {
    if (ids != written)
    {
      set->SetIdList(ids, false, true);
      written = ids;
    }
    const CVyKeywordArray keywords{L"_Base",   option("Base"),   L"_Copy", option("Copy"),  L"_Move",
                                   option("Move"), L"_Rotate", option("Rotate"), L"_Scale", option("Scale"),
                                   L"_Undo",   option("Undo"),   L"_eXit", option("eXit")};
    io->SetInputFlagsAndKeywords(0, keywords);
    const CVyString prompt = io->FormatOptionsPrompt(option("eXit"), CVyString());
    io->SetInputFlagsAndKeywords(0, keywords);
    CVyString answer;
    result = io->GetKeyword(prompt, L"_eXit", answer);
    // Copy, Move, Rotate and Scale set this to false. Setting it back before the keyword is
    // handled makes undoHandler take a whole history entry instead of loose steps.
    m_betweenOperations = true;
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyNormal)
      continue;
    if (answer.EqualsNoCase(L"_BASE"))
    {
      if (base(ctx, trackers) == kVyNormal)
        closeOperation(false);
    }
    else if (answer.EqualsNoCase(L"_COPY"))
    {
      // Saved before the call, since copy() overwrites ids when it ends normally.
      copies.push_back({ids, m_basePoint});
      OdGePoint3d point = m_basePoint;
      const int copied = copy(ctx, ids, point, trackers);
      if (copied == kVyNormal)
        m_basePoint = point;
      // Copies made before an input error are an operation too; without any the memory goes.
      if (m_operationSteps.empty())
        copies.pop_back();
      else
        closeOperation(true);
    }
    else if (answer.EqualsNoCase(L"_MOVE"))
    {
      // The operation works on a local point, so a cancelled Move leaves the base point as it was.
      OdGePoint3d point = m_basePoint;
      if (move(ctx, ids, point, trackers) == kVyNormal)
      {
        m_basePoint = point;
        closeOperation(false);
      }
    }
    else if (answer.EqualsNoCase(L"_ROTATE"))
    {
      if (rotate(ctx, ids, m_basePoint, trackers) == kVyNormal)
        closeOperation(false);
    }
    else if (answer.EqualsNoCase(L"_SCALE"))
    {
      if (scale(ctx, ids, m_basePoint, trackers) == kVyNormal)
        closeOperation(false);
    }
    else if (answer.EqualsNoCase(L"_UNDO"))
    {
      // Read before undoHandler, which removes the entry. After a Copy and a Move, the first Undo
      // finds the Move and leaves copies alone; the second finds the Copy and restores its
      // selection.
      const bool wasCopy = !m_operationHistory.empty() && m_operationHistory.back().copy;
      if (undoHandler(ctx, false) == kVyNormal && wasCopy && !copies.empty())
      {
        ids = copies.back().ids;
        m_basePoint = copies.back().basePoint;
        copies.pop_back();
      }
    }
    else if (answer.EqualsNoCase(L"_EXIT"))
      return kVyNormal;
    else
      return kVyError;
    marker.SetPoint(m_basePoint);
  }
}
