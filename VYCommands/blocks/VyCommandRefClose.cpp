/*
 * Ends an in-place block edit, either by writing the working set back into the block definition or
 * by throwing the edit away. RefClose settles the answer, copies the session record, empties the
 * REFEDIT slot and runs save or discard on the copy, with commonEnding after both. A save brings
 * the edited entities into block coordinates, deep-clones them into the block and lets clones swap
 * ids with the entities they replace. The draw order has to be read while the working set still
 * exists, and can be applied only once the ids are swapped.
 */
#include "VyCommandRefClose.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyMessageBox.h"
#include "CVyRefEditSettings.h"
#include "CVyRefEditUndoAction.h"
#include "CVySelectionSet.h"
#include "CVyMainWindow.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbHatch.h"
#include "OdDbIdMapping.h"
#include "OdDbSortentsTable.h"

#include <QCoreApplication>
#include <QPushButton>

#include <map>

namespace
{
// Shadows no member: the command class has no tr of its own, so its methods and the free functions
// here share this one translation context.
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandRefClose", text);
}

// The reject button of the close question: Escape and the window's close control pick it, but
// it is never shown, since none of the visible answers cancels.
class CVyInvisiblePushButton : public QPushButton
{
public:
  // Passes false whatever is asked, so that the button stays hidden even when the box shows its
  // children.
  void setVisible(bool) override { QPushButton::setVisible(false); }
};

CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

// Any other text, the empty string included, makes RefClose discard the edit.
bool isSaveAnswer(const CVyString& answer)
{
  return answer.equalNoCase(CVyString(L"_Save")) || answer.equalNoCase(CVyString(L"_Yes"));
}

// Ids that do not open, or that open as something other than an entity, are passed over without an
// error. Erased objects are reached only with openErased, which discard needs to bring model
// entities back.
template <class Visit>
void forEachOpen(const OdDbObjectIdArray& ids, bool openErased, Visit visit)
{
  for (const OdDbObjectId& id : ids)
    if (OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite, openErased).get()))
      visit(entity.get());
}

// Entities that are already erased are skipped, so lists that overlap can be erased one after the
// other.
void eraseAll(const OdDbObjectIdArray& ids)
{
  forEachOpen(ids, false, [](OdDbEntity* e) { e->erase(); });
}

// Takes back what the session did to the drawing: the copies made for editing and the entities
// added since are erased, and the model entities erased meanwhile return. The block definition is
// not written here, so it keeps the content it had.
void discard(CVyDatabase* database, const CVyRefEditSettings& record)
{
  OdDbObjectIdArray cloned, added, erased;
  record.GetClonedEntities(cloned);
  record.GetNewEntitiesInSet(added);
  record.GetErasedModelEntities(erased);
  database->startTransaction();
  eraseAll(cloned);
  eraseAll(added);
  // erase(false) clears the erased mark. Without openErased these ids would not open and the
  // entities would stay gone.
  forEachOpen(erased, true, [](OdDbEntity* e) { e->erase(false); });
  database->endTransaction();
}

// The references of the block move so that they look as before once the block's base point
// has moved by `inBlock` (block coordinates).
void moveReferences(OdDbBlockTableRecord* block, const OdDbObjectId& edited, const OdGeVector3d& inBlock)
{
  // The edited reference is appended only if the block's own list lacks it, because a reference
  // listed twice would be shifted twice.
  std::vector<OdDbObjectId> references = block->getBlockReferenceIds(true);
  if (!edited.isNull() && std::find(references.begin(), references.end(), edited) == references.end())
    references.push_back(edited);
  for (const OdDbObjectId& id : references)
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject(OdDb::kForWrite).get());
    if (reference.isNull())
      continue;
    // The offset goes through scale, rotation and normal in that order, the way the block's
    // geometry is placed. With inBlock (1,0,0), a scale of 2, a rotation of 90 degrees and the
    // normal along Z, it becomes (2,0,0) and then (0,2,0), and the position moves by the latter.
    const OdGeScale3d scale = reference->scaleFactors();
    OdGeVector3d shift(inBlock.x * scale.sx, inBlock.y * scale.sy, inBlock.z * scale.sz);
    shift.rotateBy(reference->rotation(), OdGeVector3d::kZAxis);
    shift.transformBy(OdGeMatrix3d::planeToWorld(reference->normal()));
    reference->setPosition(reference->position() + shift);
  }
}

bool contains(const OdDbObjectIdArray& ids, const OdDbObjectId& id)
{
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// What a saved associative hatch is bounded by in the working set is saved with it, so that
// the saved hatch names the saved boundary and not a copy that the close erases.
void addHatchBoundaries(OdDbObjectIdArray& writeBack, const OdDbObjectIdArray& workingSet)
{
  // The size is read anew on each pass, so boundary objects appended here are examined too. The
  // test against writeBack keeps duplicates out and makes the loop end. Access is by index because
  // push_back may move the storage.
  for (size_t i = 0; i < writeBack.size(); ++i)
  {
    OdDbHatchPtr hatch = OdDbHatch::cast(writeBack[i].openObject().get());
    if (hatch.isNull() || !hatch->associative())
      continue;
    OdDbObjectIdArray boundary;
    hatch->getAssocObjIds(boundary);
    for (const OdDbObjectId& id : boundary)
      if (!id.isNull() && !id.isErased() && contains(workingSet, id) && !contains(writeBack, id))
        writeBack.push_back(id);
  }
}

// Clones and the block entities they stand for, paired through the record's handle map, and
// the clones that stand for no block entity (entities added while editing).
struct Pairs
{
  // The key is the clone now in the block, the value the block entity whose id it is to take over.
  std::map<OdDbObjectId, OdDbObjectId> cloneToSource;
  std::vector<OdDbObjectId> newClones;
};

// Two maps lead from a working-set entity to its pair: the id mapping gives the clone made in the
// block, the record's handle map gives the block entity the copy was made from. If there is no
// such handle, or its entity is erased, the clone counts as new and keeps its own id.
Pairs pairClones(CVyDatabase* database, const OdDbObjectIdArray& writeBack, const OdDbIdMapping& mapping,
                 const CVyRefEditSettings& record)
{
  Pairs pairs;
  for (const OdDbObjectId& id : writeBack)
  {
    // compute fills in the value for the key id. An entity that was not cloned has no value and
    // belongs in neither list.
    OdDbIdPair pair(id);
    if (!mapping.compute(pair) || pair.value().isNull())
      continue;
    const OdDbHandle source = record.GetBlockHandle(id.getHandle());
    const OdDbObjectId sourceId = source.isNull() ? OdDbObjectId() : database->getOdDbObjectId(source, false);
    if (!sourceId.isNull() && !sourceId.isErased())
      pairs.cloneToSource[pair.value()] = sourceId;
    else
      pairs.newClones.push_back(pair.value());
  }
  return pairs;
}

// An associative hatch's loops name their objects through the map; an object that no longer
// opens as an entity ends the associativity, and the loop it is in is left as it was.
void swapReferences(OdDbHatch* hatch, const std::map<OdDbObjectId, OdDbObjectId>& map)
{
  if (!hatch->associative())
    return;
  const int loops = hatch->numLoops();
  for (int i = 0; i < loops; ++i)
  {
    OdDbObjectIdArray ids;
    hatch->getAssocObjIdsAt(i, ids);
    for (OdDbObjectId& id : ids)
    {
      const auto found = map.find(id);
      if (found != map.end())
        id = found->second;
      // The check follows the mapping, so it tests the id the loop would carry from now on. When
      // it fails, the loops before this one have already been rewritten.
      if (OdDbEntity::cast(id.openObject().get()).isNull())
      {
        hatch->setAssociative(false);
        return;
      }
    }
    hatch->setAssocObjIdsAt(i, ids);
  }
}

// Each saved clone takes over the id and handle of the block entity it replaces, so that what
// refers to the block's entities leads to the saved geometry; the replaced objects go. Hatches
// go first and have their loops name the ids the saved entities will carry; the other
// entities are swapped after them.
void swapIdentities(CVyDatabase* database, const Pairs& pairs)
{
  // Without pairs no id changes hands, so the loops of new hatches already name the right clones.
  if (pairs.cloneToSource.empty())
    return;
  // The inverse map is for the replaced hatches, whose loops must let go of the ids that the saved
  // entities take over.
  std::map<OdDbObjectId, OdDbObjectId> sourceToClone;
  for (const auto& pair : pairs.cloneToSource)
    sourceToClone[pair.second] = pair.first;
  std::vector<std::pair<OdDbObjectId, OdDbObjectId>> deferred;
  database->startTransaction();
  // A hatch added during the edit keeps its id, but its boundary may be a clone that is about to
  // change ids. If clone C is to take over source S, a loop naming C has to name S.
  for (const OdDbObjectId& id : pairs.newClones)
    if (OdDbHatchPtr hatch = OdDbHatch::cast(id.openObject(OdDb::kForWrite).get()))
      swapReferences(hatch.get(), pairs.cloneToSource);
  for (const auto& pair : pairs.cloneToSource)
  {
    OdDbHatchPtr hatch = OdDbHatch::cast(pair.first.openObject(OdDb::kForWrite).get());
    if (hatch.isNull())
    {
      // Other entities wait for the second transaction. Until then both ids of their pairs open as
      // live entities, which the check in swapReferences depends on while hatch loops are
      // rewritten.
      deferred.push_back(pair);
      continue;
    }
    // The source is opened before the swap and held by pointer. After swapIdWith that object
    // carries the clone's id, so erasing it removes the old geometry while the source id now leads
    // to the saved hatch.
    OdDbObjectPtr source = pair.second.openObject(OdDb::kForWrite);
    if (source.isNull() || hatch->swapIdWith(pair.second) != eOk)
      continue;
    swapReferences(hatch.get(), pairs.cloneToSource);
    if (OdDbHatchPtr replaced = OdDbHatch::cast(source.get()))
      swapReferences(replaced.get(), sourceToClone);
    source->erase();
  }
  database->endTransaction();
  database->startTransaction();
  for (const auto& pair : deferred)
  {
    OdDbObjectPtr clone = pair.first.openObject(OdDb::kForWrite);
    // This has to be opened before the swap as well: afterwards pair.second names the saved
    // geometry, and erasing what it opens would lose the edit.
    OdDbObjectPtr source = pair.second.openObject(OdDb::kForWrite);
    if (clone.isNull() || source.isNull())
      continue;
    if (clone->swapIdWith(pair.second) == eOk)
      source->erase();
  }
  database->endTransaction();
}

// The ids of the block (sources where a copy came from one, else the clones) in the working
// set's draw order.
OdDbObjectIdArray drawOrder(const OdDbObjectIdArray& workingSet, const OdDbIdMapping& mapping,
                            const CVyRefEditSettings& record, CVyDatabase* database)
{
  // An empty result means that no order is to be applied. A caught error gives the same, so a
  // failure here costs the draw order but not the save.
  OdDbObjectIdArray order;
  if (workingSet.empty())
    return order;
  try
  {
    OdDbObjectIdArray sorted = workingSet;
    // The owner of the first entity supplies the sort table for the whole list. If that space has
    // no table, the ids keep the order they have in the working set.
    OdDbEntityPtr first = OdDbEntity::cast(sorted.front().openObject().get());
    OdDbBlockTableRecordPtr space =
      first ? OdDbBlockTableRecord::cast(first->ownerId().openObject().get()) : OdDbBlockTableRecordPtr();
    if (space.isNull())
      return order;
    if (OdDbSortentsTablePtr table = space->getSortentsTable(false))
      table->getRelativeDrawOrder(sorted);
    for (const OdDbObjectId& id : sorted)
    {
      const OdDbHandle source = record.GetBlockHandle(id.getHandle());
      // The source id is preferred, because after the swap it names the saved geometry. An
      // unmodified copy is not cloned, yet its source is still in the block and keeps its place in
      // the order. With A copied from S and B newly added, the order A, B becomes S, clone of B.
      OdDbObjectId target = source.isNull() ? OdDbObjectId() : database->getOdDbObjectId(source, false);
      if (target.isNull() || target.isErased())
      {
        OdDbIdPair pair(id);
        // With neither a live source nor a clone the id stays null and is left out of the order.
        target = mapping.compute(pair) ? pair.value() : OdDbObjectId();
      }
      if (!target.isNull())
        order.push_back(target);
    }
  }
  catch (const OdError&)
  {
    order.clear();
  }
  return order;
}

void applyDrawOrder(const OdDbObjectIdArray& order)
{
  if (order.empty())
    return;
  try
  {
    // The block is found through the owner of the first id, since save has let go of its own
    // pointer by now. Unlike in drawOrder, a missing sort table is created. Errors are swallowed
    // because the geometry is already saved at this point.
    OdDbEntityPtr first = OdDbEntity::cast(order.front().openObject().get());
    OdDbBlockTableRecordPtr block =
      first ? OdDbBlockTableRecord::cast(first->ownerId().openObject(OdDb::kForWrite).get()) : OdDbBlockTableRecordPtr();
    if (OdDbSortentsTablePtr table = block ? block->getSortentsTable(true) : OdDbSortentsTablePtr())
      table->setRelativeDrawOrder(order);
  }
  catch (const OdError&)
  {
  }
}

// The working copies themselves are transformed and then cloned, which is possible because they
// are erased at the end. If the record's block does not open, nothing is written and the working
// set stays.
void save(CVyDatabase* database, const CVyRefEditSettings& record, const OdDbObjectIdArray& workingSet)
{
  OdDbBlockTableRecordPtr target = OdDbBlockTableRecord::cast(record.GetBlockId().openObject(OdDb::kForWrite).get());
  if (target.isNull())
    return;
  // A reference's own data does not change with the block's content, so each one is marked to have
  // its graphics built again.
  for (const OdDbObjectId& id : target->getBlockReferenceIds(true))
    if (OdDbEntityPtr reference = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get()))
      reference->recordGraphicsModified(true);

  OdGeMatrix3d transform = record.GetBlockTransform();
  // The base translation is given in world coordinates. With a block transform that scales by 2, a
  // move of (4,0,0) is (2,0,0) in the block; the extended transform then takes the block origin to
  // world (4,0,0), and its inverse brings geometry at that point back to the origin.
  const OdGeVector3d move = record.GetBaseTranslation();
  const bool moved = !move.isZeroLength();
  if (moved)
  {
    OdGeVector3d inBlock = move;
    inBlock.transformBy(transform.inverse());
    transform = transform * OdGeMatrix3d::translation(inBlock);
    moveReferences(target.get(), record.GetBlockReferenceId(), inBlock);
  }
  const OdGeMatrix3d write = transform.inverse();

  OdDbObjectIdArray writeBack, more, removed, excluded;
  record.getExcludeFromNestedSelection(excluded);
  // A moved base point changes the block coordinates of untouched entities too, so the full
  // working set is written, along with the entities excluded from nested selection. Dynamic blocks
  // take the same path. Otherwise the modified copies and the added entities are enough.
  if (moved || record.IsDynBlock())
  {
    writeBack = workingSet;
    writeBack.insert(writeBack.end(), excluded.begin(), excluded.end());
  }
  else
  {
    record.GetModifiedBlockEntities(writeBack);
    record.GetNonBlockEntitiesInSet(more);
    writeBack.insert(writeBack.end(), more.begin(), more.end());
  }
  record.GetRemovedBlockEntities(removed);
  // An entity taken out of the working set may also be recorded as modified, and must not get back
  // into the block that way.
  writeBack.erase(std::remove_if(writeBack.begin(), writeBack.end(),
                                 [&](const OdDbObjectId& id) {
                                   return std::find(removed.begin(), removed.end(), id) != removed.end();
                                 }),
                  writeBack.end());

  // This stands after the filter and before the transform, so that boundaries added here are
  // brought into block coordinates and cloned together with their hatch.
  addHatchBoundaries(writeBack, workingSet);

  database->startTransaction();
  forEachOpen(writeBack, false, [&](OdDbEntity* e) { e->transformBy(write); });
  database->endTransaction();

  // A block entity whose copy left the working set leaves the block.
  for (const OdDbObjectId& id : removed)
  {
    // The source is erased before pairClones and drawOrder run, since both treat an erased source
    // as no source.
    const OdDbHandle source = record.GetBlockHandle(id.getHandle());
    const OdDbObjectId sourceId = source.isNull() ? OdDbObjectId() : database->getOdDbObjectId(source, false);
    if (OdDbObjectPtr object = sourceId.isNull() ? OdDbObjectPtr() : sourceId.openObject(OdDb::kForWrite))
      object->erase();
  }

  // The mapping is filled by the deep clone and read by pairClones and drawOrder. Cloning the
  // entities in one call lets references among them, such as from a hatch to its boundary, lead to
  // the clones.
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcCopy, database);
  if (!writeBack.empty())
    database->deepCloneObjects(writeBack, target->objectId(), *mapping, false);
  target = nullptr;

  // For a dynamic block this stays empty, so swapIdentities returns at once and the clones keep
  // the ids they were given.
  Pairs pairs;
  if (!record.IsDynBlock())
    pairs = pairClones(database, writeBack, *mapping, record);
  const OdDbObjectIdArray order = drawOrder(workingSet, *mapping, record, database);
  swapIdentities(database, pairs);

  eraseAll(workingSet);
  eraseAll(excluded);
  applyDrawOrder(order);
}

// Runs after a save and a discard alike. In pattern mode the state of the edited reference is set
// after the reset, so that the reset cannot take it back.
void commonEnding(CVyDatabase* database, CVyDocument* document, const CVyRefEditSettings& record, bool patternMode)
{
  database->ResetObjectStates();
  document->GetWorkingSet()->ClearAndUnhighlight();
  // The view shows the whole drawing as the application's display settings say again.
  document->SetInPlaceFade(0);
  if (patternMode)
    database->SetObjectState(record.GetBlockReferenceId(), 0, 1);
}

// An id that does not open as a block gives an empty name, and the close question then shows empty
// quotes.
CVyString blockName(const OdDbObjectId& id)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject().get());
  return block ? CVyString(block->getName()) : CVyString();
}
} // namespace

// Both branches answer with standard button values, so the caller need not know which of them
// asked. The caller's button texts are used only in the window; on the command line saveAsText
// merely decides whether the third choice is offered.
int CVyCommandRefClose::messageBoxWithShortcuts(const QString& title, const QString& text, const QString& saveText,
                                                const QString& saveAsText, const QString& discardText, bool)
{
  if (!CVyMessageBox::UsesWindow(nullptr))
  {
    // On the command line the cancel that Escape gives in the window is a keyword of its own.
    QMessageBox::StandardButtons buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    if (!saveAsText.isEmpty())
      buttons |= QMessageBox::SaveAll;
    return CVyMessageBox::Ask(QMessageBox::Question, nullptr, title, text, buttons, QMessageBox::Save);
  }
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, GetVySystemServices()->GetMainWindow(),
                  Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  QAbstractButton* saveButton = box.addButton(QMessageBox::Save);
  QAbstractButton* discardButton = box.addButton(QMessageBox::Discard);
  QAbstractButton* saveAsButton = saveAsText.isEmpty() ? nullptr : box.addButton(QMessageBox::SaveAll);
  CVyInvisiblePushButton hidden;
  hidden.hide();
  box.addButton(&hidden, QMessageBox::RejectRole);
  saveButton->setText(saveText);
  saveButton->setIcon(QIcon(QStringLiteral(":/images/shared/ok.png")));
  discardButton->setText(discardText);
  discardButton->setIcon(QIcon(QStringLiteral(":/images/shared/cancel.png")));
  if (saveAsButton)
  {
    saveAsButton->setText(saveAsText);
    saveAsButton->setIcon(QIcon(QStringLiteral(":/images/shared/save.png")));
  }
  // For the hidden button exec returns a value that is no standard button, which RefClose treats
  // as a cancel in its last branch.
  const int result = box.exec();
  // The button is a local object that addButton placed under the box, so it is taken out before
  // the two go out of scope.
  box.removeButton(&hidden);
  return result;
}

// A cancelled question returns before the names, the slot or any entity is changed, so the session
// goes on. A missing session is reported by a message and still counts as a normal end.
int CVyCommandRefClose::RefClose(CVyCommandContext* context, const CVyString* answer, bool blockEditorMode,
                                 bool patternMode)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context ? context->getDocument() : nullptr;
  if (app()->GetRefEditName().isEmpty() || !document)
  {
    const CVyString message(tr(patternMode ? "Command active during EditPattern only."
                                           : "Command active during EditComponent only."));
    if (io)
      io->PrintMessage(message);
    else
      GetVySystemServices()->Print(message);
    return kVyNormal;
  }
  CVyDatabasePtr database(document->GetDatabase());
  CVyHistoryStack& open = CVyRefEditSettings::Slot(database.get(), L"REFEDIT");
  // The ids are held in a local array, so the undo action and save work from the list as it stood
  // at the close, whatever happens to the document's working set.
  const OdDbObjectIdArray workingSet = document->GetWorkingSet()->Ids();
  auto* top = static_cast<CVyRefEditSettings*>(open.Top());
  if (!top)
  {
    // The names say a session is open but its record is gone: end it by the names alone.
    app()->SetRefEditName(CVyString());
    if (blockEditorMode)
      app()->SetBlockEditingName(CVyString());
    return kVyNormal;
  }
  CVyString chosen = answer ? *answer : CVyString();
  if (!answer)
  {
    const QString title = patternMode ? tr("Close Pattern") : tr("Component");
    const QString text = patternMode ? tr("Save changes to pattern before exit?")
                                     : tr("Save changes to component \"%1\" before exit?")
                                         .arg(blockName(top->GetBlockId()).toQString());
    // Saving as a new block belongs to component editing, which this host does not open yet.
    const int result = messageBoxWithShortcuts(title, text, tr("&Save"), QString(), tr("&Discard"), false);
    if (result == QMessageBox::Save)
      chosen = CVyString(L"_Save");
    else if (result == QMessageBox::Discard)
      chosen = CVyString(L"_Discard");
    else
      return kVyCancel;
  }
  const bool saving = isSaveAnswer(chosen);
  // A copy is needed because the slot that top points into is emptied below; top must not be used
  // after that.
  const CVyRefEditSettings record(*top);
  // Both names are read before they are cleared, since the undo action records them.
  const CVyString componentName = app()->GetRefEditName();
  const CVyString blockEditName = app()->GetBlockEditingName();
  app()->SetRefEditName(CVyString());
  if (blockEditorMode)
    app()->SetBlockEditingName(CVyString());
  document->SetWorkingSpace(OdDbObjectId());
  // The whole slot is emptied, not just its top record.
  while (!open.IsEmpty())
    open.Pop();
  CVyRefEditUndoAction::Record(document, false, componentName, blockEditName, workingSet);
  // The closed session's record goes on the REFEDITUNDO slot as a copy of its own, while the const
  // one serves the steps that follow.
  CVyRefEditSettings closed(record);
  CVyRefEditSettings::Slot(database.get(), L"REFEDITUNDO").Push(closed);
  if (saving)
    save(database.get(), record, workingSet);
  else
    discard(database.get(), record);
  commonEnding(database.get(), document, record, patternMode);
  return kVyNormal;
}
