// The operations of the QUICKMODIFY engine: each asks its own prompt, changes the drawing in
// one undo record per change and records the steps that take the change back.
#include "VyCommandQuickModifyCommands.h"

#include "CVyBasePointTracker.h"
#include "CVyCommandContext.h"
#include "CVyConstraintUtils.h"
#include "CVyDatabase.h"
#include "CVyDimAssocUpdater.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyEvalWatcherManager.h"
#include "CVyGroupsUpdater.h"
#include "CVySelectionSetRotateTracker.h"
#include "CVySelectionSetScaleTracker.h"
#include "CVySelectionSetTranslateTracker.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbEntity.h"
#include "OdDbIdMapping.h"
#include "OdError.h"
#include "VyCommandUtils.h"
#include "VyConstraintsHelper.h"
#include "VySelectionSetTransform.h"

#include <QCoreApplication>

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

// Factors this small would collapse the selection beyond repair, as SCALE refuses them.
const double kSmallestFactor = 1e-10;

// Relies on the marker being the last tracker; gives null when the list is empty or ends with
// another kind.
CVyBasePointTracker* markerOf(std::vector<CVyTracker*>& trackers)
{
  return trackers.empty() ? nullptr : dynamic_cast<CVyBasePointTracker*>(trackers.back());
}
} // namespace

// Asks until a point is given or the user cancels. It leaves m_betweenOperations alone because
// Copy calls it too: there the flag stays false and the step pushed here belongs to the running
// Copy.
int CVyCommandQuickModifyCommands::base(CVyCommandContext* ctx, Trackers& trackers)
{
  CVyUserIO* io = GetVyUserIO(ctx);
  if (!io)
    return kVyError;
  for (;;)
  {
    io->SetInputFlags(0);
    OdGePoint3d point;
    const int result = io->GetPoint(io->FormatPrompt(CVyString(tr("Specify base point"))), nullptr, nullptr, point,
                                    nullptr, CVyString(), 0, &trackers);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyNormal)
    {
      // The old base point must be saved before the next line overwrites it, as the step is what
      // Undo restores it from.
      m_operationSteps.push_back({Step::kBasePoint, m_basePoint});
      m_basePoint = point;
      return kVyNormal;
    }
    io->PrintMessage(CVyString(tr("Invalid point.")));
  }
}

// Displaces the entities themselves and carries the base point along. The caller's point is both
// the start of the displacement and, after success, the destination; on cancel neither the drawing
// nor the point has changed.
int CVyCommandQuickModifyCommands::move(CVyCommandContext* ctx, Ids& ids, OdGePoint3d& point, Trackers& trackers)
{
  CVyUserIO* io = GetVyUserIO(ctx);
  OdDbDatabasePtr database(ctx->getDocument()->GetDatabase());
  VyConstraints::Helper constraints(ctx->getDocument(), 1);
  m_betweenOperations = false;
  for (;;)
  {
    io->SetInputFlags(0);
    // Made afresh on each pass, so that the preview starts from the entities' present position
    // after a refused answer.
    CVySelectionSetTranslateTracker preview(ctx->getDocument(), ids, point, 1, true);
    OdGePoint3d destination;
    const int result = io->GetPoint(io->FormatPrompt(CVyString(tr("Specify destination"))), nullptr, &point,
                                    destination, &preview, CVyString(), 0, &trackers);
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyNormal)
    {
      io->PrintMessage(CVyString(tr("Invalid point.")));
      continue;
    }
    database->startUndoRecord();
    // One kDatabase step stands for one startUndoRecord(), and undo() calls the database's undo
    // once for it. A record without its step, or a step without its record, would make Undo take
    // back the wrong change.
    m_operationSteps.push_back({Step::kDatabase, OdGePoint3d()});
    // Only the difference of the two points counts: from (2, 0, 0) to (5, 1, 0) the entities move
    // by (3, 1, 0).
    TransformSelectionSet(database.get(), ids, OdGeMatrix3d::translation(destination - point), false);
    constraints.Calculate();
    // Must come before point is overwritten. Lying on top of the database step, it is undone
    // first, and the record of the move after it.
    m_operationSteps.push_back({Step::kBasePoint, point});
    point = destination;
    updateAssociativeObjects();
    return kVyNormal;
  }
}

// Turns the entities about the base point in the plane of the current UCS. The base point stays
// where it is, so one database step is enough to take the operation back.
int CVyCommandQuickModifyCommands::rotate(CVyCommandContext* ctx, Ids& ids, const OdGePoint3d& basePoint,
                                          Trackers& trackers)
{
  CVyUserIO* io = GetVyUserIO(ctx);
  CVyDatabasePtr database(ctx->getDocument()->GetDatabase());
  VyConstraints::Helper constraints(ctx->getDocument(), 1);
  m_betweenOperations = false;
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  database->GetUcs(origin, xAxis, yAxis);
  // The normal of the UCS plane. With this order of the factors a positive turn runs from the x
  // axis towards the y axis.
  const OdGeVector3d axis = xAxis.crossProduct(yAxis);
  for (;;)
  {
    CVySelectionSetRotateTracker preview(ctx->getDocument(), ids, basePoint, -database->getANGBASE(), xAxis, axis,
                                         false);
    io->SetInputFlags(1);
    double angle = 0.0;
    const int result = io->GetAngle(io->FormatAnglePrompt(CVyString(tr("Specify rotation angle")), nullptr), nullptr,
                                    &basePoint, angle, &preview);
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyNormal)
    {
      io->PrintMessage(CVyString(tr("Requires a valid numeric angle or a second point.")));
      continue;
    }
    // The turn the preview showed, whatever sense the user reads angles in.
    const double turn = VyCommandUtils::TurnOfAngleAnswer(io, angle);
    database->startUndoRecord();
    m_operationSteps.push_back({Step::kDatabase, OdGePoint3d()});
    TransformSelectionSet(database.get(), ids, OdGeMatrix3d::rotation(turn, axis, basePoint), false);
    constraints.Calculate();
    updateAssociativeObjects();
    return kVyNormal;
  }
}

// Scales uniformly about the base point, which itself stays fixed, so that again a single database
// step is recorded.
int CVyCommandQuickModifyCommands::scale(CVyCommandContext* ctx, Ids& ids, const OdGePoint3d& basePoint,
                                         Trackers& trackers)
{
  CVyUserIO* io = GetVyUserIO(ctx);
  OdDbDatabasePtr database(ctx->getDocument()->GetDatabase());
  VyConstraints::Helper constraints(ctx->getDocument(), 1);
  m_betweenOperations = false;
  for (;;)
  {
    CVySelectionSetScaleTracker preview(ctx->getDocument(), ids, basePoint, 1.0);
    io->SetInputFlags(0);
    double factor = 0.0;
    // A distance serves as the factor: a point picked 2.5 units from the base point scales the
    // selection by 2.5.
    const int result = io->GetDistance(io->FormatPrompt(CVyString(tr("Specify scale factor"))), nullptr, &basePoint,
                                       factor, &preview, CVyString(), 0, &trackers);
    if (result == kVyCancel)
      return kVyCancel;
    // Negated rather than written as <=, so that a factor that is not a number is refused along
    // with zero, negative and tiny ones.
    if (result != kVyNormal || !(factor > kSmallestFactor))
    {
      io->PrintMessage(CVyString(tr("Requires a valid numeric distance or a second point.")));
      continue;
    }
    database->startUndoRecord();
    m_operationSteps.push_back({Step::kDatabase, OdGePoint3d()});
    // An entity point 4 units from the base point lies 2 units from it after a factor of 0.5.
    TransformSelectionSet(database.get(), ids, OdGeMatrix3d::scaling(factor, basePoint), false);
    constraints.Calculate();
    updateAssociativeObjects();
    return kVyNormal;
  }
}

// Clones the entities into the active space in place and then shifts the clones. The source
// entities are not moved, so the same ids can be copied again to another destination.
void CVyCommandQuickModifyCommands::copyOnce(CVyCommandContext* ctx, const Ids& ids, const OdGePoint3d& from,
                                            const OdGePoint3d& to, Ids& batch)
{
  OdDbDatabase* database = ctx->getDocument()->GetDatabase();
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(ctx);
  const OdGeMatrix3d displacement = OdGeMatrix3d::translation(to - from);
  // Besides this shift, the start point is kept in m_lastCopyBasePoint for the end of copy(). A
  // copy from (0, 0) to (10, 0) followed by a new base point (2, 1) then yields (12, 1), the
  // matching spot on the copy.
  m_lastCopyBasePoint = from;
  // The record is opened and its step pushed before anything is cloned, so that a copy broken off
  // by an error can still be undone as one step.
  database->startUndoRecord();
  m_operationSteps.push_back({Step::kDatabase, OdGePoint3d()});
  VyCommandUtils::TransactionScope transaction(database);
  batch.clear();
  try
  {
    OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcCopy, database);
    database->deepCloneObjects(ids, space->objectId(), *mapping, false);
    CVyGroupsUpdater groups;
    CVyDimAssocUpdater dimensions;
    for (OdDbObjectId id : ids)
    {
      // The pair goes in with the source id, and compute fills in the id of its clone. Sources
      // that are no entities or have no clone are passed over and do not enter the batch.
      OdDbIdPair pair(id);
      if (!OdDbEntity::cast(id.openObject().get()) || !mapping->compute(pair) || pair.value().isNull())
        continue;
      OdDbEntityPtr clone = OdDbEntity::cast(pair.value().openObject(OdDb::kForWrite).get());
      if (!clone)
        continue;
      batch.push_back(pair.value());
      // Until this call the clone lies exactly on its source.
      clone->transformBy(displacement);
      groups.Add(id, pair.value());
      dimensions.addCopy(id, pair.value());
    }
    // Groups and dimension associations wait until the loop has noted the source and clone pairs,
    // as one group can span several of the copied entities.
    dimensions.updateDimAssocs();
    groups.Update();
  }
  catch (const OdError&)
  {
    // The copies made so far stay, in the step's record.
  }
  transaction.End();
}

// Makes one copy per picked point until the user exits or cancels. The picks share one start: from
// (0, 0), picks at (10, 0) and (20, 0) put copies 10 and 20 units away, not 10 and 30. At the end
// ids becomes the newest batch and point the base point that goes with it.
int CVyCommandQuickModifyCommands::copy(CVyCommandContext* ctx, Ids& ids, OdGePoint3d& point, Trackers& trackers)
{
  CVyUserIO* io = GetVyUserIO(ctx);
  if (!io)
    return kVyError;
  CVyDatabasePtr database(ctx->getDocument()->GetDatabase());
  VyConstraints::Helper constraints(ctx->getDocument(), 5);
  if (CVyConstraintUtils* utils = GetConstraintUtils())
    utils->Calculate(ctx->getDocument(), 5, ids);
  // The two lists run in parallel, newest last. Their first entries stand for the state before any
  // copy, so back() is valid even when no copy is made.
  std::vector<OdGePoint3d> destinations{point};
  std::vector<Ids> batches{ids};
  for (;;)
  {
    m_betweenOperations = false;
    database->setLASTPOINT(point);
    const CVyKeywordArray keywords{L"_Base", option("Base"), L"_eXit", option("eXit"), L"_Undo ", option("Undo ")};
    io->SetInputFlagsAndKeywords(0, keywords);
    CVySelectionSetTranslateTracker preview(ctx->getDocument(), ids, point, 1, true);
    OdGePoint3d picked;
    const int result = io->GetPoint(io->FormatOptionsPrompt(option("eXit"), CVyString(tr("Specify second point"))),
                                    nullptr, &point, picked, &preview, CVyString(), 0, &trackers);
    if (result == kVyNormal)
    {
      Ids batch;
      copyOnce(ctx, ids, point, picked, batch);
      destinations.push_back(picked);
      batches.push_back(batch);
      constraints.Calculate();
      continue;
    }
    if (result == kVyCancel)
      break;
    // Any other failure leaves the caller's ids and point untouched; copies already made keep
    // their steps in m_operationSteps, where the caller finds them.
    if (result != kVyKeyword)
      return result;
    const CVyString keyword = io->GetInputKeyword();
    // Plain Enter arrives as an empty keyword and ends the copying like eXit.
    if (keyword.isEmpty() || keyword.EqualsNoCase(L"_EXIT"))
      break;
    if (keyword.EqualsNoCase(L"_BASE"))
    {
      // A cancel inside this prompt returns to the copy prompt with the old base point; other
      // failures end the operation.
      const int based = base(ctx, trackers);
      if (based == kVyNormal)
      {
        if (CVyBasePointTracker* marker = markerOf(trackers))
          marker->SetPoint(m_basePoint);
        point = m_basePoint;
      }
      else if (based != kVyCancel)
        return based;
    }
    else if (keyword.EqualsNoCase(L"_UNDO"))
    {
      // Looked up before undoHandler pops the step. Only a database step stands for a copy; taking
      // back a base point must leave both lists as they are.
      const bool databaseStep = !m_operationSteps.empty() && m_operationSteps.back().kind == Step::kDatabase;
      if (undoHandler(ctx, true) == kVyNormal)
      {
        if (CVyBasePointTracker* marker = markerOf(trackers))
          marker->SetPoint(m_basePoint);
        point = m_basePoint;
        // The first entry stays, as it is the original selection and not a copy.
        if (databaseStep && destinations.size() > 1)
        {
          destinations.pop_back();
          batches.pop_back();
        }
      }
    }
  }
  // The base point follows the newest copy: moved by its displacement from where the base
  // point is now.
  point = destinations.size() == 1 ? m_basePoint : destinations.back() + (m_basePoint - m_lastCopyBasePoint);
  // Later operations work on the newest copies, or on the original selection when none was made or
  // all were undone.
  ids = batches.back();
  return kVyNormal;
}

// Chooses what Undo acts on. Between operations it is the newest history entry, taken back whole
// whatever singleStep says; inside a running Copy it is that operation's own steps. Having nothing
// to undo counts as success and only prints the message.
int CVyCommandQuickModifyCommands::undoHandler(CVyCommandContext* ctx, bool singleStep)
{
  CVyUserIO* io = GetVyUserIO(ctx);
  if (!io)
    return kVyError;
  const CVyString done(tr("Command has been completely undone."));
  if (m_betweenOperations)
  {
    if (m_operationHistory.empty())
      io->PrintMessage(done);
    else
    {
      undo(ctx, m_operationHistory.back().steps, false);
      m_operationHistory.pop_back();
      if (m_operationHistory.empty())
        io->PrintMessage(done);
    }
  }
  else if (m_operationSteps.empty())
    io->PrintMessage(done);
  else
  {
    undo(ctx, m_operationSteps, singleStep);
    if (m_operationSteps.empty())
      io->PrintMessage(done);
  }
  return kVyNormal;
}

// Works from the newest step to the oldest, because the database can only undo its latest record.
// With two copies and then a new base point recorded, a single step restores just the base point;
// a full run also undoes both copies.
int CVyCommandQuickModifyCommands::undo(CVyCommandContext* ctx, Steps& steps, bool singleStep)
{
  OdDbDatabasePtr database(ctx->getDocument()->GetDatabase());
  while (!steps.empty())
  {
    // Taken by value, since pop_back() destroys the element.
    const Step step = steps.back();
    steps.pop_back();
    if (step.kind == Step::kDatabase)
      database->undo();
    else
      m_basePoint = step.point;
    if (singleStep)
      break;
  }
  return kVyNormal;
}

// Called after Move, Rotate and Scale have changed the drawing. It evaluates the active document,
// not one passed in, and does nothing without a manager.
void CVyCommandQuickModifyCommands::updateAssociativeObjects()
{
  if (CVyEvalWatcherManager* manager = CVyEvalWatcherManager::Get())
    manager->Evaluate(ACTIVE_DOCUMENT(), false);
}
