/*
 * Runs the dialog-driven pattern command. Execute gathers the usable sources, puts what the run
 * shares into one VyArrayRun and hands it to runDialog, which shows the dialog again and again and
 * answers the request it closes with. The ask methods prompt in the drawing and write the answers
 * back into the dialog; the sources and the path are kept in the run as well. The final creation
 * and the preview both go through create, so they share its undo and constraint handling.
 */
#include "VyCommandArray.h"

#include "CVyArrayDistTracker.h"
#include "CVyAssocPatternUtils.h"
#include "CVyCommandContext.h"
#include "CVyCommandState.h"
#include "CVyConstraintUtils.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyNodeAllocator.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "CVyView.h"
#include "OdDbAttributeDefinition.h"
#include "OdDbBlockTable.h"
#include "VyArrayRun.h"
#include "VyCommandHatch.h"
#include "VyCommandMArray.h"
#include "VyCommandUtils.h"
#include "VyConstraintsHelper.h"
#include "VyDlgArray.h"
#include "VyLayerStates.h"
#include "VyPerformanceMemTest.h"
#include "VyResultCodes.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <algorithm>
#include <memory>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  // Qt looks translations up by context and source text, so changing either one here falls back to
  // the untranslated text until the translations follow.
  return CVyString(QCoreApplication::translate("CVyCommandArray", text, comment));
}

// The entities a pattern may take: no attribute definitions and, as commands that change
// entities do, nothing on a locked layer.
std::vector<OdDbObjectId> usableSources(const std::vector<OdDbObjectId>& ids, CVyUserIO* io)
{
  std::vector<OdDbObjectId> kept = ids;
  // Without a constraint service the ids go on unfiltered to the checks below.
  if (CVyConstraintUtils* constraints = GetConstraintUtils())
    kept = constraints->FilterIds(kept, io, true);
  kept.erase(std::remove_if(kept.begin(), kept.end(),
                            [](const OdDbObjectId& id) {
                              // An id that cannot be opened as an entity casts to null and is
                              // dropped here, together with the refused kinds.
                              OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
                              return !entity || entity->isA() == OdDbAttributeDefinition::desc() ||
                                     VyLayerStates::IsOnLockedLayer(entity.get());
                            }),
             kept.end());
  return kept;
}

} // namespace

CVyCommandArray::CVyCommandArray()
{
  AddFlags(2);
}

OdString CVyCommandArray::localName() const
{
  return tr("PATTERN", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandArray::Execute(CVyCommandContext* context)
{
  PerformanceMemTest(context);
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context ? context->getDocument() : nullptr;
  CVyDatabase* database = document ? document->GetDatabase() : nullptr;
  if (!io || !database)
    return kVyError;
  const unsigned short state = document->GetCommandState()->DrawingFlags();
  // A script always gets the prompts; a command-line-only state gets them when the context wants
  // no dialogs. The outcome of the prompts is not passed on.
  if ((state & CVyCommandState::kDrawingScript) ||
      ((state & CVyCommandState::kDrawingCommandLineOnly) && context->DialogsWanted() == 0))
  {
    CVyCommandMArray fallback;
    fallback.createArray(context, -1);
    return kVyNormal;
  }
  if (!GetActiveVyView(context))
    return kVyError;

  // World to working plane. askPoint, askDistance and askAngle all convert with this one matrix,
  // askAngle with its inverse.
  OdGeMatrix3d toPlane = database->GetWorldToUcs();
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  io->GetSelection(2, set.get(), 0x7f1ff, CVyString(), CVyString(), 0, 0, 0, 0x79);
  io->SetPreselection({});
  const std::vector<OdDbObjectId> ids = usableSources(set->Ids(), io);

  CVyDlgArray dialog(context, OdSmartPtr<CVyDatabase>(database), io, !ids.empty(), toPlane, OdDbObjectId(),
                     GetVySystemServices()->GetMainWidget());
  // An empty selection is no error: the dialog opens without ids and the user can still pick
  // sources through its kSelect request.
  if (!ids.empty())
    dialog.setIdArray(ids);
  CVyHighlightIdArray highlight(document);
  VyArrayRun run{context, io, document, database, toPlane, ids, highlight, dialog, OdGePoint3d(), OdDbObjectId()};
  const int result = runDialog(run);
  // Every way out of runDialog comes back through here, so the highlight is switched off whatever
  // the result.
  highlight.highlighter()->Highlight(false);
  return result;
}

// The loop ends on the dialog's own cancel, on OK, on an accepted preview or on kVyError. Other
// results show the dialog again: a kVyCancel from askPoint, for example, abandons that one prompt
// and not the command.
int CVyCommandArray::runDialog(VyArrayRun& run)
{
  for (;;)
  {
    const int request = run.dialog.exec();
    int result = kVyNormal;
    switch (request)
    {
    case CVyDlgArray::kCancel: return kVyCancel;
    case CVyDlgArray::kOk:
      create(run, nullptr);
      return kVyNormal;
    case CVyDlgArray::kSelect: result = selectEntities(run); break;
    case CVyDlgArray::kPoint: result = askPoint(run); break;
    case CVyDlgArray::kDistance: result = askDistance(run); break;
    case CVyDlgArray::kPathSpacing: result = askPathSpacing(run); break;
    case CVyDlgArray::kAngle: result = askAngle(run); break;
    case CVyDlgArray::kPreview:
    {
      bool accepted = false;
      result = preview(run, accepted);
      if (accepted)
        return kVyNormal;
      break;
    }
    case CVyDlgArray::kPath: result = askPath(run); break;
    case CVyDlgArray::kTangent: result = askTangent(run); break;
    case CVyDlgArray::kPathRowSpacing: result = askPathRowSpacing(run); break;
    default: break;
    }
    if (result == kVyError)
      return kVyError;
  }
}

// A null created means the final pattern; preview passes a vector so that it can erase what was
// made. In associative mode without a pattern service nothing is created.
void CVyCommandArray::create(VyArrayRun& run, std::vector<OdDbObjectId>* created)
{
  // Constructed before the entities and calculated after them; new creation steps belong between
  // the two.
  VyConstraints::Helper constraints(run.document, 5);
  // Each call starts its own undo record, so an accepted associative preview starts two: one for
  // the preview and one for the final pattern.
  run.database->startUndoRecord();
  if (!run.dialog.isAssociative())
    createEntities(run, created);
  else if (CVyAssocPatternUtils::Get())
    CreateAssocArray(run, created);
  constraints.Calculate();
}

int CVyCommandArray::selectEntities(VyArrayRun& run)
{
  run.ids.clear();
  run.io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(run.context));
  // The path cannot be one of the sources.
  vyt_resbufW* filter = getFilter(run.path);
  const int result =
    run.io->DoSSGet(1, set.get(), 0x7f1ff, CVyString(), CVyString(), filter, nullptr, false, 0x79);
  // The chain from getFilter belongs to the caller. It is released before the result is tested, so
  // the early returns below cannot leak it.
  if (filter)
    run.document->GetNodeAllocator()->releaseChain(filter);
  if (result == kVyError)
    return kVyError;
  // An empty answer or a keyword counts as a finished selection and takes whatever the set holds,
  // possibly nothing.
  if (result != kVyNormal && result != kVyNone && result != kVyKeyword)
    return result;
  // The highlight list keeps the raw selection while run.ids loses the unusable entities. askPath
  // searches both, so an entity dropped for its locked layer is still refused as a path.
  run.highlight.ids() = set->Ids();
  run.ids = usableSources(run.highlight.ids(), run.io);
  run.highlight.highlighter()->Highlight(false);
  run.dialog.setIdArray(run.ids);
  return kVyNormal;
}

int CVyCommandArray::askPoint(VyArrayRun& run)
{
  run.io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  OdGePoint3d point;
  const int result =
    run.io->GetPoint(run.io->FormatPrompt(CVyString(run.dialog.pickPrompt())), nullptr, nullptr, point);
  if (result == kVyNormal)
    run.dialog.setPoint(run.toPlane * point);
  return result;
}

int CVyCommandArray::askDistance(VyArrayRun& run)
{
  bool viaCells = false;
  const double zero = 0.0;
  const int result = askDialogDistance(
    run.io, run.dialog, run.toPlane, run.io->FormatDistancePrompt(CVyString(run.dialog.pickPrompt()), &zero), viaCells);
  // A kVyError from the distance prompt itself becomes kVyNormal, which brings the dialog back.
  // One from the cell prompts passes through and ends the command in runDialog.
  return viaCells || result != kVyError ? result : kVyNormal;
}

int CVyCommandArray::askPathSpacing(VyArrayRun& run)
{
  CVyArrayDistTracker tracker;
  std::vector<CVyTracker*> trackers{&tracker};
  run.io->SetInputFlagsAndKeywords(6, CVyKeywordArray());
  const double zero = 0.0;
  double distance = 0.0;
  // Any result but kVyNormal leaves the dialog's spacing as it was. Unlike askDistance, the value
  // is stored without taking a sign from the picked points.
  if (run.io->GetDistance(run.io->FormatDistancePrompt(CVyString(run.dialog.pickPrompt()), &zero), &zero, nullptr,
                          distance, nullptr, CVyString(), 0, &trackers) == kVyNormal)
    run.dialog.setDist_Path(distance);
  return kVyNormal;
}

int CVyCommandArray::askAngle(VyArrayRun& run)
{
  return askDialogAngle(run.io, run.dialog, run.toPlane);
}

int CVyCommandArray::askTangent(VyArrayRun& run)
{
  OdGeVector3d direction;
  getTangentDir(run.io, direction);
  run.dialog.setTangentDir(direction);
  return kVyNormal;
}

int CVyCommandArray::askPathRowSpacing(VyArrayRun& run)
{
  double spacing = 0.0;
  // In plain mode getRowDistance offers no default and does not use the ids.
  if (getRowDistance(run.io, spacing, run.highlight.ids(), true) == kVyNormal)
    run.dialog.seRowtDist_Path(spacing);
  return kVyNormal;
}

// Asks until a path is accepted, a keyword drops the path or the user cancels. A missed pick or a
// refused entity asks again; cancelling leaves run.path as it stands at that moment.
int CVyCommandArray::askPath(VyArrayRun& run)
{
  for (;;)
  {
    std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(run.context));
    run.io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    OdGePoint3d pick;
    const int result = run.io->GetEntity(run.io->FormatPrompt(tr("Specify path")), set.get(), pick, 2, 0x20);
    if (result == kVyKeyword)
    {
      run.path = OdDbObjectId();
      run.dialog.setTotalPathParams(0.0, false, false);
      return kVyNormal;
    }
    if (result == kVyCancel)
      return kVyNormal;
    if (result != kVyNormal || set->IsEmpty())
      continue;
    OdDbEntityPtr entity = OdDbEntity::cast(set->FirstId().openObject().get());
    if (!entity)
      return kVyNormal;
    // Cleared before the checks, so that a refused entity does not leave the former path's length
    // in the dialog.
    run.dialog.setTotalPathParams(0.0, false, false);
    if (isRefusedPath(entity.get()))
    {
      run.io->PrintMessage(tr("Selected entity is not a valid path entity."));
      run.path = OdDbObjectId();
      continue;
    }
    const OdDbObjectId id = entity->objectId();
    const std::vector<OdDbObjectId>& chosen = run.highlight.ids();
    // Sources selected in Execute go into run.ids without being added to the highlight list there,
    // so searching one list would not be enough.
    if (std::find(chosen.begin(), chosen.end(), id) != chosen.end() ||
        std::find(run.ids.begin(), run.ids.end(), id) != run.ids.end())
    {
      run.io->PrintMessage(tr("Selected path is already specified as pattern entity."));
      continue;
    }
    run.pathPick = pickOnPathPlane(entity.get(), pick, GetActiveVyView(run.context));
    run.path = id;
    bool closed = false;
    // A length of zero leaves the cleared values from above in the dialog.
    const double length = getTotalPathLength(id, closed);
    if (length != 0.0)
      run.dialog.setTotalPathParams(length, true, closed);
    return kVyNormal;
  }
}

// A plain preview that is accepted simply stays in the drawing as the result. An associative one
// is erased either way and, if accepted, built again. accepted stays false when the user goes
// back, which makes runDialog show the dialog again.
int CVyCommandArray::preview(VyArrayRun& run, bool& accepted)
{
  std::vector<OdDbObjectId> created;
  const bool associative = run.dialog.isAssociative();
  create(run, &created);
  bool back = false;
  CVyCommandHatch::previewPrompt(
    run.io, back, tr("Pick or press ESC to return to dialog or Right-click to accept pattern").toQString());
  if (back || associative)
  {
    for (const OdDbObjectId& id : created)
      if (!id.isNull())
        if (OdDbObjectPtr object = id.openObject(OdDb::kForWrite))
          object->erase();
    std::vector<OdDbObjectId> sources;
    bool baseGiven = false;
    run.dialog.getEntityIdArray(sources, baseGiven);
    // The sources were hidden behind clones for the preview. They must be visible again both for
    // the dialog and for the final pattern, which is made from them.
    if (associative)
      for (const OdDbObjectId& id : sources)
        if (OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get()))
          run.database->HideEntity(entity.get(), false, true);
    if (!run.path.isNull() && run.dialog.currentPage() == 2)
      resetInitBasePoint(sources, baseGiven);
  }
  if (back)
    return kVyNormal;
  if (associative)
    create(run, nullptr);
  accepted = true;
  return kVyNormal;
}
