/*
 * Lets the user choose one associative pattern and change it through a dialog that is shown again
 * after each request. Execute rules out the states in which no dialog may open, choosePattern
 * finds the pattern, and runDialog answers the dialog's requests with picks in the drawing whose
 * values go back into it. OK and an accepted preview both pass through write to updateArray, which
 * reads the dialog by kind of pattern and hands the values to the pattern service. The steps share
 * their state through VyEditPatternRun.
 */
#include "VyCommandEditPattern.h"

#include "CVyApplicationServices.h"
#include "CVyArrayDistTracker.h"
#include "CVyAssocPatternUtils.h"
#include "CVyCommandContext.h"
#include "CVyCommandState.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyKeywordArray.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdError.h"
#include "VyCommandHatch.h"
#include "VyCommandUtils.h"
#include "VyCommandsEditPattern.h"
#include "VyDlgArray.h"
#include "VyEditPatternHelper.h"
#include "VyResultCodes.h"

#include <QCoreApplication>
#include <memory>

// What one run of EDITPATTERN holds while its dialog comes and goes.
struct VyEditPatternRun
{
  CVyCommandContext* context;
  CVyUserIO* io;
  CVyDatabase* database;
  OdGeMatrix3d toPlane; // world to working plane
  // The dialog lives in Execute, so a run must not outlast that call.
  CVyDlgArray& dialog;
  OdDbObjectId pattern;
};

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandEditPattern", text, comment));
}

bool isPattern(const OdDbObjectId& id)
{
  CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
  // An associative pattern is a block reference in the drawing, so other entities fail the cast
  // and give false. Without the service nothing counts as a pattern.
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject().get());
  return service && reference && service->IsAssocPattern(reference.get());
}

// A point of the dialog has moved from the stored one when it differs from it both as it
// is and taken into the working plane.
bool moved(const OdGePoint3d& point, const OdGePoint3d& stored, const OdGeMatrix3d& toPlane)
{
  // The second test catches a point that is the stored one in another coordinate system. If
  // toPlane shifts by -10 along X, the point (10,0,0) against a stored (0,0,0) differs as it is
  // but matches in the plane, so it has not moved.
  return !point.isEqualTo(stored) && !(toPlane * point).isEqualTo(stored);
}

// The point a pick in the dialog is measured from: a polar pattern's centre or base point,
// a rectangular pattern's base point; the origin for a path pattern.
OdGePoint3d pickReference(const OdDbObjectId& id, int pickMode)
{
  CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject().get());
  if (!service || reference.isNull())
    return OdGePoint3d::kOrigin;
  OdGePoint3d centre, base;
  // Pick mode 6 measures from the centre, the other modes from the base point. If the axis points
  // cannot be read, the tests below go on.
  if (service->IsPolarPattern(reference.get()) && service->GetPolarAxisPoints(id, centre, base))
    return pickMode == 6 ? centre : base;
  if (service->IsRectangularPattern(reference.get()))
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
    // The block's origin is in block coordinates; the reference's transform takes it to where the
    // pattern stands in the drawing.
    return reference->blockTransform() * (block.isNull() ? OdGePoint3d::kOrigin : block->origin());
  }
  return OdGePoint3d::kOrigin;
}
} // namespace

CVyCommandEditPattern::CVyCommandEditPattern()
{
  AddFlags(2);
}

OdString CVyCommandEditPattern::localName() const
{
  return tr("EDITPATTERN", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandEditPattern::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context ? context->getDocument() : nullptr;
  CVyDatabase* database = document ? document->GetDatabase() : nullptr;
  if (!io || !database)
    return kVyError;
  const unsigned short state = document->GetCommandState()->DrawingFlags();
  // A running script goes to the command-line form in any case, a command-line-only state just
  // when no dialogs are wanted. The result of that command is then the result of this one.
  if ((state & CVyCommandState::kDrawingScript) ||
      ((state & CVyCommandState::kDrawingCommandLineOnly) && context->DialogsWanted() == 0))
  {
    CVyCommandsEditPattern commandLine;
    return commandLine.Execute(context);
  }
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  // An open component edit, like the block editor below, is a refusal with a message and not an
  // error, so the command ends normally.
  if (!app->GetRefEditName().isEmpty())
  {
    io->PrintMessage(tr("EditComponent already active."));
    return kVyNormal;
  }
  if (!app->GetBlockEditingName().isEmpty())
  {
    GetVySystemServices()->Print(tr("** EDITCOMPONENT command not allowed in block editor. **"), 0);
    return kVyNormal;
  }
  if (!GetActiveVyView(context))
    return kVyError;

  OdDbObjectId pattern;
  const int chosen = choosePattern(context, io, pattern);
  // Cancel and errors of the selection are passed on before a dialog is built.
  if (chosen != kVyNormal)
    return chosen;
  OdGeMatrix3d toPlane = database->GetWorldToUcs();
  CVyDlgArray dialog(context, OdSmartPtr<CVyDatabase>(database), io, true, toPlane, pattern,
                     GetVySystemServices()->GetMainWidget());
  // The dialog gets no source entities, since an edit works on the pattern that exists.
  dialog.setIdArray({});
  dialog.enableCreation(true);
  // Filled by position, so the order must follow the fields of the struct.
  VyEditPatternRun run{context, io, database, toPlane, dialog, pattern};
  return runDialog(run);
}

// Tries the selection that is already there first and then asks for picks. On kVyNormal pattern
// holds the id of an associative pattern; otherwise it is left as it came.
int CVyCommandEditPattern::choosePattern(CVyCommandContext* context, CVyUserIO* io, OdDbObjectId& pattern)
{
  const CVyString prompt = io->FormatPrompt(CVyString(QCoreApplication::translate("CVyDlgArray", "Specify pattern")));
  const CVyString notPattern = tr("Selected entity is not an associative pattern.\n");
  {
    std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
    io->SetInputFlags(0);
    const int result = io->GetSelection(2, set.get(), 0x7f1ff, CVyString(), CVyString(), 0, 0, 0, 0x79);
    io->SetPreselection({});
    // Just a single selected entity is considered. None or several lead on to the pick without a
    // message, a single wrong one with it.
    if (result == kVyNormal && set->Count() == 1)
    {
      // A pre-selected path pattern is edited as a picked one is.
      if (isPattern(set->FirstId()))
      {
        pattern = set->FirstId();
        return kVyNormal;
      }
      io->PrintMessage(notPattern);
    }
  }
  // What was selected before is dropped, so it does not stay highlighted during the pick.
  if (CVySelectionSet* current = context->getDocument()->GetCurrentSelection())
    current->ClearAndUnhighlight();
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  // Cancel or an associative pattern ends the loop; a pick that hits nothing asks again.
  for (;;)
  {
    // The set is used again for each pick, and FirstId must give the latest one.
    set->Clear();
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    OdGePoint3d pick;
    const int result = io->GetEntity(prompt, set.get(), pick, 2, 0xf9);
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyNormal || set->IsEmpty())
      continue;
    if (isPattern(set->FirstId()))
    {
      pattern = set->FirstId();
      return kVyNormal;
    }
    io->PrintMessage(notPattern);
  }
}

int CVyCommandEditPattern::runDialog(VyEditPatternRun& run)
{
  // The same dialog object is run again on each pass, so the values entered so far outlive a pick
  // in the drawing.
  for (;;)
  {
    int result = kVyNormal;
    switch (run.dialog.exec())
    {
    case CVyDlgArray::kCancel: return kVyCancel;
    case CVyDlgArray::kOk:
      write(run, run.pattern);
      return kVyNormal;
    case CVyDlgArray::kPoint: result = askPoint(run); break;
    case CVyDlgArray::kDistance: result = askDistance(run); break;
    case CVyDlgArray::kAngle: result = askAngle(run); break;
    case CVyDlgArray::kPreview:
    {
      bool accepted = false;
      preview(run, accepted);
      // An accepted preview has already written the values into the pattern, so the command ends
      // without a second write.
      if (accepted)
        return kVyNormal;
      break;
    }
    case CVyDlgArray::kReset:
      // Acts on the pattern at once; the values in the dialog are not written. The two helper
      // requests below drop them as well.
      if (CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get())
        service->ResetPattern(run.pattern);
      return kVyNormal;
    case CVyDlgArray::kEditSource: return CVyEditPatternHelper().ExecuteEditPatternHelper(run.context, run.pattern, false);
    case CVyDlgArray::kReplaceElement:
      return CVyEditPatternHelper().ExecuteReplacePatternHelper(run.context, run.pattern, false);
    default: break; // the selection and path requests have nothing to do in an edit
    }
    // A cancelled pick falls through to here and brings the dialog back; an error ends the
    // command.
    if (result == kVyError)
      return kVyError;
  }
}

int CVyCommandEditPattern::askPoint(VyEditPatternRun& run)
{
  const OdGePoint3d reference = pickReference(run.pattern, run.dialog.pickMode());
  run.io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  OdGePoint3d point;
  const int result =
    run.io->GetPoint(run.io->FormatPrompt(CVyString(run.dialog.pickPrompt())), nullptr, &reference, point);
  // The pick is in world coordinates and the dialog takes working plane ones. Without a valid pick
  // its point stays as it was.
  if (result == kVyNormal)
    run.dialog.setPoint(run.toPlane * point);
  return result;
}

int CVyCommandEditPattern::askDistance(VyEditPatternRun& run)
{
  bool viaCells = false;
  const int result = askDialogDistance(run.io, run.dialog, run.toPlane,
                                       run.io->FormatPrompt(CVyString(run.dialog.pickPrompt())), viaCells);
  // An error counts only when it comes from the cell picks. A plain distance input that fails, or
  // a cancel in either, leads back to the dialog.
  return viaCells && result == kVyError ? kVyError : kVyNormal;
}

int CVyCommandEditPattern::askAngle(VyEditPatternRun& run)
{
  return askDialogAngle(run.io, run.dialog, run.toPlane);
}

// Shows the dialog's values on a copy of the pattern, so the real one is not changed before the
// user agrees. accepted is set only on that way out; on the others it keeps the caller's false.
int CVyCommandEditPattern::preview(VyEditPatternRun& run, bool& accepted)
{
  std::vector<OdDbObjectId> copies;
  {
    VyCommandUtils::TransactionScope transaction(run.database);
    // No copy, nothing to show: the dialog comes back as it was.
    if (!CloneObjectIds(run.context, {run.pattern}, copies) || copies.empty() || copies.front().isNull())
      return kVyNormal;
    // Ended before write opens a transaction of its own for the copy.
    transaction.End();
  }
  if (!write(run, copies.front()))
    copies.clear();
  bool back = false;
  if (!copies.empty())
    CVyCommandHatch::previewPrompt(
      run.io, back, tr("Pick or press ESC to return to dialog or Right-click to accept pattern").toQString());
  // After the prompt the copy goes whatever the answer was, since accepting writes the values into
  // the original and does not keep the copy.
  for (const OdDbObjectId& id : copies)
    if (OdDbObjectPtr copy = id.openObject(OdDb::kForWrite))
      copy->erase();
  // Cloning hid the original. It is shown again ahead of the test below, so both answers find it
  // visible.
  if (OdDbEntityPtr pattern = OdDbEntity::cast(run.pattern.openObject(OdDb::kForWrite).get()))
    run.database->HideEntity(pattern.get(), false, true);
  if (back || copies.empty())
    return kVyNormal;
  write(run, run.pattern);
  accepted = true;
  return kVyNormal;
}

// The dialog's values into a pattern within a transaction of its own; an error of the drawing
// takes the transaction back whole and is reported.
bool CVyCommandEditPattern::write(VyEditPatternRun& run, const OdDbObjectId& pattern)
{
  try
  {
    VyCommandUtils::TransactionScope transaction(run.database);
    updateArray(pattern, {}, run.toPlane, run.database->getANGDIR(), run.dialog);
    transaction.End();
    return true;
  }
  catch (const OdError& error)
  {
    run.io->PrintMessage(CVyString(QCoreApplication::translate("CVyCommandEditPattern", "The pattern could not be changed: %1")
                                     .arg(CVyString(error.description()).toQString())));
    // The error goes no further than this; callers see just the false.
    return false;
  }
}

// clockwise is the drawing's angle direction, not the dialog's clockwise box, which is read into
// clockwiseBox. ids is a copy that merely receives what getData returns.
void CVyCommandEditPattern::updateArray(OdDbObjectId id, std::vector<OdDbObjectId> ids, OdGeMatrix3d toPlane,
                                        bool clockwise, CVyDlgArray& dialog)
{
  CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject().get());
  if (!service || reference.isNull())
    return;
  // World to block coordinates. It is taken now because the reference is released before the
  // values are written.
  const OdGeMatrix3d toBlock = reference->blockTransform().inverse();
  if (service->IsPolarPattern(reference.get()))
  {
    OdGePoint3d centre, base;
    int total = 1, levels = 1, rows = 1;
    double between = 0.0, fill = 0.0, levelSpacing = 1.0, rowSpacing = 1.0;
    bool rotate = true, baseGiven = false, clockwiseBox = false;
    dialog.getData(ids, centre, base, total, between, rotate, baseGiven, clockwiseBox, fill, levels, levelSpacing,
                   rows, rowSpacing);
    // In a drawing that measures clockwise, a 30 in the dialog means -30 counter-clockwise.
    if (clockwise)
      between = -between;
    OdGePoint3d storedCentre, storedBase;
    service->GetPolarAxisPoints(id, storedCentre, storedBase);
    // The kind has been tested and the transform read, so the reference is let go before the
    // service changes the same object.
    reference.release();
    // A centre equal to the stored one goes back untouched; converting it again would shift it
    // whenever the block transform is not the identity. With a block moved by (10,0,0), a new
    // centre at (15,0,0) is written as (5,0,0).
    const OdGePoint3d writtenCentre = centre.isEqualTo(storedCentre) ? centre : toBlock * centre;
    service->SetPolarParams(id, clockwiseBox, total, moved(centre, storedCentre, toPlane), between, fill, base,
                            writtenCentre);
    service->SetRotateItems(id, rotate);
    service->SetLevelsAndRows(id, levels, rows, levelSpacing, rowSpacing, -10.0);
    // The base point is written separately, and just when the user changed it, so an untouched one
    // is not converted into block coordinates.
    if (moved(base, storedBase, toPlane))
      service->SetBasePoint(id, toBlock * base);
  }
  else if (service->IsRectangularPattern(reference.get()))
  {
    reference.release();
    int rows = 1, columns = 1, levels = 1;
    double rowSpacing = 1.0, columnSpacing = 1.0, angle = 0.0, levelSpacing = 1.0;
    OdGePoint3d base;
    bool baseGiven = false;
    dialog.getData(ids, rows, columns, rowSpacing, columnSpacing, angle, base, baseGiven, levels, levelSpacing);
    // The field shows the angle in the drawing's sense, as the polar angle between is.
    if (clockwise)
      angle = -angle;
    service->SetRectangularParams(id, rows, columns, rowSpacing, columnSpacing, angle, base);
    // Rows and their spacing go in through both calls from the same variables, so the two cannot
    // disagree.
    service->SetLevelsAndRows(id, levels, rows, levelSpacing, rowSpacing, -10.0);
    service->SetBasePoint(id, base);
  }
  else if (service->IsPathPattern(reference.get()))
  {
    reference.release();
    OdGePoint3d base;
    int method = 0, count = 1, rows = 1, levels = 1;
    double spacing = 1.0, rowSpacing = 1.0, levelSpacing = 1.0, angle = 0.0;
    bool align = true, baseGiven = false;
    OdGeVector3d tangent;
    dialog.getData(ids, base, method, count, spacing, rows, rowSpacing, levels, levelSpacing, align, baseGiven, angle,
                   tangent);
    // One call takes the values of a path pattern. No curve is handed over here, so an edit
    // changes how items are spread and not which path they follow.
    service->SetPathParams(id, method, count, rows, align, spacing, rowSpacing, base);
  }
}
