/*
 * Mirrors a selection about a line given by two points, either in place or as copies. MirrorFlip
 * runs the whole dialogue and gathers the answers in a MirrorChange; applyMirror then does the
 * work in one transaction, handing each entity to mirrorInPlace or each clone to mirrorCopy. Both
 * add what they changed to the results list, which is used for the constraints afterwards. At the
 * end the selection, the two points and the choice are recorded as one action if a recorder takes
 * them.
 */
#include "VyCommandMirror.h"

#include "CVyCommandContext.h"
#include "CVyCustomActionData.h"
#include "CVyDimAssocUpdater.h"
#include "CVyDocument.h"
#include "CVyGroupsUpdater.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbIdMapping.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbRasterImage.h"
#include "OdDbRotatedDimension.h"
#include "VyCommandUtils.h"
#include "VyConstraintsHelper.h"
#include "VyHatchTransform.h"
#include "VyPictureNote.h"
#include "VySelectionSetMirrorTracker.h"
#include "VySelectionSetTransform.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandMirror", text, comment));
}

constexpr int kActionKind = 0;

// One run's change: the transform, the mode and what follows the copies.
struct MirrorChange
{
  // Both pointers are borrowed: the smart pointers in MirrorFlip own the objects and must outlive
  // this struct.
  OdDbDatabase* database;
  OdDbBlockTableRecord* space;
  OdGePlane plane;
  OdGeMatrix3d matrix;
  bool metric;
  bool mirrorPattern;
  // Object ids of the mirrored entities or of the copies, depending on the mode.
  std::vector<OdDbObjectId> results;
  CVyGroupsUpdater groups;
  CVyDimAssocUpdater dimensions;
};

void mirrorInPlace(MirrorChange& change, OdDbEntity* entity)
{
  // Tested before the general dimension branch, since an ordinate dimension is a dimension too and
  // would otherwise get its old rotation back instead of 0.
  if (OdDbOrdinateDimension* ordinate = dynamic_cast<OdDbOrdinateDimension*>(entity))
  {
    ordinate->transformBy(change.matrix);
    ordinate->setHorizontalRotation(0.0);
    ordinate->recomputeDimBlock(true);
  }
  else if (OdSmartPtr<OdDbHatch> hatch = OdDbHatch::cast(entity))
    ApplyHatchTransform(hatch, change.matrix, change.mirrorPattern);
  else if (OdDbDimension* dimension = dynamic_cast<OdDbDimension*>(entity))
  {
    // Read before the transform, which can change it, so that the old value can be put back.
    const double rotation = dimension->horizontalRotation();
    dimension->transformBy(change.matrix);
    // Rotated dimensions, and all dimensions in metric mode, keep the rotation that the transform
    // gives them.
    if (!dynamic_cast<OdDbRotatedDimension*>(entity) && !change.metric)
    {
      dimension->setHorizontalRotation(rotation);
      dimension->recomputeDimBlock(true);
    }
  }
  else
  {
    entity->transformBy(change.matrix);
    // A picture note takes its image along.
    if (dynamic_cast<OdDbBlockReference*>(entity))
    {
      // Without an attached image the id opens to nothing and the step is skipped. The image
      // itself does not enter the results.
      const OdDbObjectId image = VyPictureNote::AttachedImage(entity, change.database);
      if (OdDbEntityPtr picture = OdDbEntity::cast(image.openObject(OdDb::kForWrite).get()))
        picture->transformBy(change.matrix);
    }
  }
  change.results.push_back(entity->objectId());
}

void mirrorCopy(MirrorChange& change, OdDbObjectId source, OdDbEntity* copy)
{
  if (OdDbOrdinateDimension* ordinate = dynamic_cast<OdDbOrdinateDimension*>(copy))
  {
    ordinate->transformBy(change.matrix);
    ordinate->setHorizontalRotation(0.0);
    ordinate->recomputeDimBlock(true);
  }
  else if (OdDbDimension* dimension = dynamic_cast<OdDbDimension*>(copy))
  {
    // A copied dimension gets its old rotation back whatever the metric mode, unlike one mirrored
    // in place.
    const double rotation = dimension->horizontalRotation();
    dimension->transformBy(change.matrix);
    dimension->setHorizontalRotation(rotation);
    dimension->recomputeDimBlock(true);
  }
  else if (OdSmartPtr<OdDbHatch> hatch = OdDbHatch::cast(copy))
    ApplyHatchTransform(hatch, change.matrix, change.mirrorPattern);
  else
    copy->transformBy(change.matrix);
  // The pairs of source and copy are only collected here; applyMirror evaluates them once the loop
  // has seen all copies.
  change.groups.Add(source, copy->objectId());
  change.dimensions.addCopy(source, copy->objectId());
  change.results.push_back(copy->objectId());
  updateXdataForPnote(copy, change.database, change.plane, change.space, change.matrix);
}

// With replace the given entities are changed themselves; without it they stay as they are and
// only their clones are mirrored.
void applyMirror(MirrorChange& change, const std::vector<OdDbObjectId>& ids, bool replace)
{
  VyCommandUtils::TransactionScope transaction(change.database);
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcCopy, change.database);
  // All sources are cloned in one call, so that references among them can be translated to the
  // copies and one mapping serves the whole loop.
  if (!replace)
    change.database->deepCloneObjects(ids, change.space->objectId(), *mapping, false);
  for (OdDbObjectId id : ids)
  {
    if (replace)
    {
      if (OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get()))
        mirrorInPlace(change, entity.get());
      continue;
    }
    // A source without a clone has no entry in the mapping, so the id is null and the entity is
    // passed over.
    if (OdDbEntityPtr copy = OdDbEntity::cast(mapping->lookup(id).openObject(OdDb::kForWrite).get()))
      mirrorCopy(change, id, copy.get());
  }
  // Must follow the loop, since a dimension may depend on a copy that is made later than its own.
  // In place no pairs were added.
  change.dimensions.updateDimAssocs();
  change.groups.Update();
  transaction.End();
}
} // namespace

CVyCommandMirror::CVyCommandMirror()
{
  AddFlags(0x2);
}

OdString CVyCommandMirror::localName() const
{
  return tr("MIRROR", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandMirror::MirrorFlip(CVyCommandContext* context, bool flip)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!document || !database)
    return kVyError;
  CVyActionRecorder* recorder = document->GetActionRecorder();
  const bool record = recorder && recorder->TakesRecord();

  CVyHighlightIdArray selection(document);
  int result = GetVySelectionSetIds(context, selection, tr("Specify entities"), 0x79, {});
  selection.highlighter()->Highlight(true);
  if (result != kVyNormal)
    return result;
  if (selection.isEmpty())
    return kVyNormal;
  std::vector<CVyCustomActionData> values;
  // Taken before anything is changed, so these values describe the selection as the user made it.
  if (record)
    VyCommandUtils::AppendHandlesAndClasses(selection.ids(), values);

  const CVyString invalid = tr("Invalid 2D Point");
  OdGePoint3d start, end;
  io->SetInputFlagsAndKeywords(0x201, CVyKeywordArray());
  result = io->GetPoint(io->FormatPrompt(tr("Specify start point of mirror line")), nullptr, nullptr, start, nullptr,
                        invalid);
  if (result != kVyNormal)
    return result;
  VyConstraints::Helper constraints(document, 5);
  // Declared outside the block because the tracker, which supplies it, is gone once the prompt is
  // over.
  bool metric = false;
  {
    CVySelectionSetMirrorTracker tracker(document, selection.ids(), start);
    io->SetInputFlagsAndKeywords(0x41, CVyKeywordArray());
    result = io->GetPoint(io->FormatPrompt(tr("Specify end point of mirror line")), nullptr, &start, end, &tracker,
                          invalid);
    metric = tracker.IsMetric();
  }
  if (result != kVyNormal)
    return result;
  // Points apart only across the working plane give no mirror line either.
  OdGeMatrix3d matrix;
  // MirrorMatrix also fills the matrix, so the change below can be built only after this test has
  // passed.
  if (start.isEqualTo(end, OdGeContext::gTol) ||
      !CVySelectionSetMirrorTracker::MirrorMatrix(io->GetWorkingPlane(), start, end, matrix))
  {
    io->PrintMessage(tr("The start point have to be distinct from the end point."));
    return kVyNormal;
  }

  // FLIP skips the question and keeps this value, so it works on the sources themselves.
  bool replace = true;
  if (!flip)
  {
    CVyKeywordArray keywords;
    const CVyString no = tr("No", "Command Option: Upper- and Lowercase letters are relevant.");
    keywords.push_back(CVyString(L"_Yes"), tr("Yes", "Command Option: Upper- and Lowercase letters are relevant."));
    keywords.push_back(CVyString(L"_No"), no);
    io->SetInputFlagsAndKeywords(0, keywords);
    CVyString answer;
    result = io->GetKeyword(io->FormatYesNoPrompt(tr("Delete source entities?"), no), CVyString(L"_No"), answer);
    if (result != kVyNormal)
      return result;
    // Any answer other than No replaces the sources.
    replace = !answer.equalNoCase(CVyString(L"_NO"));
  }
  // Without a view nothing is recorded either.
  if (!GetActiveVyView(context))
    return kVyError;

  CVyRecordSwitchOff switchOff(recorder);
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(context);
  // The values follow the order of the members in MirrorChange; a new member needs its value at
  // the same place. The last three start out empty.
  MirrorChange change{database.get(), space.get(), io->GetWorkingPlane(), matrix, metric, database->getMIRRHATCH() != 0,
                      {}, {}, {}};
  applyMirror(change, selection.ids(), replace);
  {
    // Built only now because it needs the finished results, and it ends with this block, before
    // the constraints of the first helper are calculated.
    VyConstraints::Helper results(document, 7, &change.results);
  }
  constraints.Calculate();
  switchOff.Restore();
  if (record)
  {
    // The order is part of the recorded action: handles and classes first, then start, end and the
    // replace choice.
    values.push_back(CVyCustomActionData(start));
    values.push_back(CVyCustomActionData(end));
    values.push_back(CVyCustomActionData(replace));
    recorder->addAction(kActionKind, values);
  }
  return kVyNormal;
}
