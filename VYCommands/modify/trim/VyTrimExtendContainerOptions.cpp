// The options of the segment prompt of TRIM and EXTEND: Project, Edge, eRase and Undo.
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "OdDbEntity.h"
#include "VyTrimExtendContainer.h"

#include <QCoreApplication>
#include <memory>

namespace
{
// The class name is the translation context for the strings here. The comment goes to Qt as the
// disambiguation, which is part of the lookup: a plain "None" and the "None" of the projection
// group are separate entries and may be translated differently.
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyTrimExtendContainer", text, comment));
}

// These texts are lookup keys as well as hints for translators. Changing a letter here detaches
// the existing translations of the keywords that use them.
const char* const kProjectionComment = "[GROUP PROJECTION] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kEdgeComment = "[GROUP EDGE] Command Option: Upper- and Lowercase letters are relevant.";
} // namespace

CVyString CVyTrimExtendContainer::projectionTypeToString() const
{
  if (m_projectionType == Projection::kView)
    return tr("View");
  // A value other than kView and kCcs reads as None.
  return m_projectionType == Projection::kCcs ? tr("CCS") : tr("None");
}

CVyString CVyTrimExtendContainer::edgeModeToString() const
{
  return m_bExtendBoundaries ? tr("Extend") : tr("None");
}

// Returns the result of GetKeyword. The projection type changes only on kVyNormal, so a cancelled
// prompt keeps the old one. Keywords come in pairs: the global name is compared with the answer,
// the translated one is shown to the user.
int CVyTrimExtendContainer::selectProjectionType()
{
  CVyUserIO* io = GetVyUserIO(m_pContext);
  CVyKeywordArray keywords{L"_CCS", tr("CCS", kProjectionComment), L"_None", tr("None", kProjectionComment),
                           L"_View", tr("View", kProjectionComment)};
  // Counts pairs in the order listed above: CCS 0, None 1, View 2. Reordering the list without
  // changing this line would offer the wrong default.
  const int index = m_projectionType == Projection::kCcs ? 0 : m_projectionType == Projection::kView ? 2 : 1;
  const CVyKeywordArray::Keyword byDefault = keywords.At(index);
  io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt = io->FormatOptionsPrompt(byDefault.local, tr("Specify projection option"));
  // UCS is understood without being offered.
  keywords.Add(L"_UCS", tr("UCS", kProjectionComment));
  io->SetInputFlagsAndKeywords(0, keywords);
  CVyString answer;
  const int result = io->GetKeyword(prompt, byDefault.global, answer);
  if (result != kVyNormal)
    return result;
  // Starting from the current type keeps it when the answer matches none of the names below.
  Projection::Type chosen = m_projectionType;
  if (answer.equalNoCase(L"_None"))
    chosen = Projection::kNone;
  else if (answer.equalNoCase(L"_UCS") || answer.equalNoCase(L"_CCS"))
    chosen = Projection::kCcs;
  else if (answer.equalNoCase(L"_View"))
    chosen = Projection::kView;
  m_projectionType = chosen;
  if (m_currentProjectionItem)
    m_currentProjectionItem->SetValue(chosen);
  return result;
}

int CVyTrimExtendContainer::selectEdgeMode()
{
  CVyUserIO* io = GetVyUserIO(m_pContext);
  const CVyKeywordArray keywords{L"_Extend", tr("Extend", kEdgeComment), L"_No extend", tr("No extend", kEdgeComment)};
  // Pair 0 is Extend and pair 1 is No extend, so the default offered is the mode in force.
  const CVyKeywordArray::Keyword byDefault = keywords.At(m_bExtendBoundaries ? 0 : 1);
  io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt = io->FormatOptionsPrompt(byDefault.local, tr("Specify edge option"));
  CVyString answer;
  const int result = io->GetKeyword(prompt, byDefault.global, answer);
  if (result != kVyNormal)
    return result;
  // A global keyword with a blank is reported by its first word.
  if (answer.equalNoCase(L"_Extend"))
    setExtendBoundaries(true);
  else if (answer.equalNoCase(L"_No extend") || answer.equalNoCase(L"_No"))
    setExtendBoundaries(false);
  return result;
}

int CVyTrimExtendContainer::executeErase()
{
  CVyUserIO* io = GetVyUserIO(m_pContext);
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(m_pContext));
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  io->SetEnterHint(tr("Enter to exit"));
  const CVyString prompt = io->FormatPrompt(tr("Specify entities"));
  const int result = io->GetSelection(prompt, set.get());
  if (result != kVyNormal)
    return result;
  // Opened after the selection has succeeded, so a cancelled prompt leaves no undo record, and
  // before the first change, so the loss of edges and the erasing belong to the same step.
  startUndoRecord();
  for (const OdDbObjectId& id : set->Ids())
  {
    // The cast gives null when the id cannot be opened or is not an entity; such ids are passed
    // over.
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity)
      continue;
    // An erased entity must not stay listed as an edge, so it leaves both the boundary and the
    // selection set, where there is one, before it is erased.
    m_boundary.RemovePath(id);
    if (m_pBoundarySelectionSet)
      m_pBoundarySelectionSet->Remove(id);
    // The object was opened for reading, and erase needs write access.
    entity->upgradeOpen();
    entity->erase();
  }
  return result;
}

int CVyTrimExtendContainer::executeUndo()
{
  CVyDatabase* database = m_pContext->getDocument()->GetDatabase();
  // The counter keeps Undo inside the running command: at 0 it stops, even if the database could
  // still undo work done earlier.
  if (!database->hasUndo() || m_undoCounter == 0)
  {
    GetVyUserIO(m_pContext)->PrintMessage(tr("Command has been completely undone."));
    return kVyNormal;
  }
  // The drawing first: when its undo fails, edges and count still match it.
  database->undo();
  if (!m_undoSnapshots.empty())
  {
    // The pointer leads into the last element of the vector, so the pop has to wait until
    // ResetSelection has used it.
    m_boundary.ResetSelection(&m_undoSnapshots.back());
    m_undoSnapshots.pop_back();
  }
  decUndoCounter();
  return kVyNormal;
}

// False means there is nothing to project onto: no view, no view coordinates, or projection None.
// The plane is then left as it was, so a caller must test the result before using it.
bool CVyTrimExtendContainer::hasProjectionPlane(OdGePlane& plane) const
{
  CVyView* view = getView();
  if (!view)
    return false;
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  if (m_projectionType == Projection::kView)
  {
    OdGeVector3d direction;
    if (!CVyUtils::GetViewCoords(view, direction, origin, xAxis, yAxis))
      return false;
  }
  else if (m_projectionType == Projection::kCcs)
    m_pContext->getDocument()->GetDatabase()->GetUcs(origin, xAxis, yAxis);
  else
    return false;
  plane.set(origin, xAxis, yAxis);
  return true;
}
