/*
 * Copies a selection to one or more offsets from a base point. Execute gathers the entities and
 * settings into a Run, which asks for the base point, then for the placements, and creates the
 * copies in PlaceCopies. The Run lasts for one Execute, while the placement memory it is given
 * belongs to the command. Handles, classes and offsets collect in the Run's values and become one
 * recorded action only when the whole command ends normally.
 */
#include "VyCommandCopy.h"

#include "CVyApplicationServices.h"
#include "CVyAssocPatternUtils.h"
#include "CVyCommandContext.h"
#include "CVyCommandState.h"
#include "CVyCopyCommands.h"
#include "CVyCustomActionData.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "OdDbEntity.h"
#include "VyCommandUtils.h"
#include "VyConstraintsHelper.h"
#include "VySelectionSetTransform.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandCopy", text, comment));
}

constexpr int kActionKind = 2;

} // namespace

struct CVyCommandCopy::Run : CVyCopyPlacement
{
  Run(CVyCommandCopy* command, CVyCommandContext* context, CVyUserIO* io, CVyDocument* document,
      CVyDatabase* database, const std::vector<OdDbObjectId>& ids, CVyActionRecorder* recorder)
    : CVyCopyPlacement("CVyCommandCopy", io, document, database, ids, command->m_memory), command(command),
      context(context), recorder(recorder), record(recorder && recorder->TakesRecord())
  {
  }

  void PlaceCopies(const std::vector<OdGeVector3d>& offsets) override;
  int PromptLayer() override { return command->PromptAssignToActiveLayer(context); }

  CVyCommandCopy* command;
  CVyCommandContext* context;
  // Filled once in Execute and passed along with the plain entities; pattern copies do not use it.
  std::vector<OdDbObjectId> viewports;
  CVyActionRecorder* recorder;
  bool record;
  std::vector<CVyCustomActionData> values;
  bool assign = false;
  // Points to a local of Execute and must be set before Placements runs, since PlaceCopies uses it
  // without a test.
  VyConstraints::Helper* constraints = nullptr;
};

CVyCommandCopy::CVyCommandCopy() : CVyCommandReset(this)
{
  AddFlags(2);
}

OdString CVyCommandCopy::localName() const
{
  return tr("COPY", "Command Name: Needs to be unique and all uppercase.");
}

void CVyCommandCopy::ResetToDefaults(CVyCommandContext*)
{
  SetAssignToActiveLayer(false);
}

void CVyCommandCopy::Run::PlaceCopies(const std::vector<OdGeVector3d>& offsets)
{
  OdDbBlockTableRecordPtr target = GetActiveBlockTableRecord(context);
  // Without a current layer there is nothing to assign to. The flag belongs to the Run, so it
  // stays off for later placements as well.
  if (m_database->getCLAYER().isNull())
    assign = false;
  const OdGePlane plane = m_io->GetWorkingPlane();
  CVyAssocPatternUtils* patterns = CVyAssocPatternUtils::Get();
  CVyRecordSwitchOff switchOff(recorder);
  // Opened once per call and not per offset, so a row of copies handed over together shares one
  // undo record.
  m_database->startUndoRecord();
  VyCommandUtils::TransactionScope transaction(m_database);
  for (const OdGeVector3d& element : offsets)
  {
    // The offset is stored as a point measured from the origin: a move by (5, 0, 0) is recorded as
    // the point (5, 0, 0).
    if (record)
      values.push_back(CVyCustomActionData(OdGePoint3d::kOrigin + element, true));
    // Associative patterns and their items need their own copy routine, so the ids are split
    // first. If the pattern utilities are not available, entity stays null and every id counts as
    // plain.
    std::vector<OdDbObjectId> plain, patternIds;
    for (OdDbObjectId id : m_ids)
    {
      OdDbEntityPtr entity = patterns ? OdDbEntity::cast(id.openObject().get()) : OdDbEntityPtr();
      const bool isPattern = entity && (patterns->IsAssocPattern(entity.get()) || patterns->IsAssocPatternItem(entity.get()));
      (isPattern ? patternIds : plain).push_back(id);
    }
    if (!plain.empty())
      CVyCopyCommands::CopyEntities(m_database, plain, element, target.get(), viewports, plane, assign);
    if (!patternIds.empty())
      patterns->CopyPatterns(m_database, target.get(), patternIds, element, assign);
  }
  // Ended explicitly so that the constraints are calculated after the transaction, not inside it.
  transaction.End();
  constraints->Calculate();
}

int CVyCommandCopy::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!document || !database)
    return kVyError;
  io->PrintMessage(CVyString(
    tr("Active settings: Copy on active layer = %1").toQString().arg((GetAssignToActiveLayer() ? tr("On") : tr("Off")).toQString())));
  const unsigned short state = document->GetCommandState()->DrawingFlags();

  CVyHighlightIdArray selection(document);
  const int selected = GetVySelectionSetIds(context, selection, tr("Specify entities"), 0x69, {});
  CVyActionRecorder* recorder = document->GetActionRecorder();
  Run run(this, context, io, document, database.get(), selection.ids(), recorder);
  // Handles and classes go in before any placement, so they precede the offsets in the recorded
  // action.
  if (run.record)
    VyCommandUtils::AppendHandlesAndClasses(selection.ids(), run.values);
  CVyUtils::GetNonRectViewports(selection.ids(), run.viewports, true);
  selection.highlighter()->Highlight(true);
  if (selected != kVyNormal)
    return selected;
  if (selection.isEmpty())
    return kVyNormal;

  // A script or command-line-only state forces a single copy whatever COPYMODE says. Otherwise
  // COPYMODE 1 gives a single copy and any other value, such as 0, repeated ones.
  const bool interactive = !(state & CVyCommandState::kDrawingScript) && !(state & CVyCommandState::kDrawingCommandLineOnly);
  run.multiple = interactive && GetVySystemServices()->GetApplicationServices()->GetInt(L"COPYMODE") != 1;
  VyConstraints::Helper constraints(document, 5);
  run.constraints = &constraints;

  int result = run.BasePoint(IsActiveLayerFeatureEnabled());
  if (result != kVyNormal)
    return result;
  // Read only after BasePoint, so that a change made through PromptLayer during that prompt still
  // takes effect.
  run.assign = GetAssignToActiveLayer();
  {
    // The inner scope closes the undo block before the result is looked at, so it also ends when
    // the placements are cancelled.
    VyCommandUtils::UndoBlock block(database.get());
    result = run.Placements();
  }
  if (result != kVyNormal)
    return result;
  if (run.record)
    recorder->addAction(kActionKind, run.values);
  return kVyNormal;
}
