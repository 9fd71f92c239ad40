/*
 * Puts one item of a pattern up for editing in place. The pick loop turns a nested pick into a
 * path that ends at the item, and editElement clones that item's block entities into the current
 * space and moves them to where the item shows them. A settings record carries the state between
 * the steps: GetSettings fills in the blocks, path and transform, editElement adds the space and
 * the map from copies to sources, and the record is then pushed on the database's REFEDIT slot.
 * The edit name set on the application marks the session as running, and the pick loop refuses to
 * start while it is set. The cloning runs in a transaction, so a refused item leaves no copies
 * behind.
 */
#include "VyEditPatternHelper.h"

#include "CVyApplicationServices.h"
#include "CVyAssocPatternUtils.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyNodeAllocator.h"
#include "CVyRefEditSettings.h"
#include "CVyRefEditUndoAction.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "CVyView.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbIdMapping.h"
#include "OdDbProxyEntity.h"
#include "OdGeExtents3d.h"
#include "VyCommandArrayBase.h"
#include "VySelectionSetTransform.h"

#include <QCoreApplication>

#include <memory>

namespace
{
// Takes the context as an argument because the messages are filed under several translation
// contexts, and a text is looked up under the one it is given.
QString tr(const char* context, const char* text)
{
  return QCoreApplication::translate(context, text);
}

CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

// False as well when the id opens to no entity or when the pattern service is absent, so callers
// need no checks of their own.
bool isPattern(const OdDbObjectId& id)
{
  CVyAssocPatternUtils* patterns = CVyAssocPatternUtils::Get();
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
  return patterns && entity && patterns->IsAssocPattern(entity.get());
}

// Tells a pattern's item from an ordinary insert: the item refers to an anonymous block. An id
// that is not a block reference gives false.
bool isAnonymousReference(const OdDbObjectId& id)
{
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject().get());
  OdDbBlockTableRecordPtr block =
    reference ? OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get()) : OdDbBlockTableRecordPtr();
  return block && block->isAnonymous();
}

bool isXrefBlock(const OdDbObjectId& blockId)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
  return block && block->isFromExternalReference();
}

void print(CVyUserIO* io, const QString& text)
{
  io->PrintMessage(CVyString(text));
}
} // namespace

// Describes the item for the edit: its block, the chain of references down to it and the product
// of their transforms. A non-empty path is expected to end with the item itself, since the
// transform is built from the path alone in that case. If the item is not a block reference, the
// record gets its id and nothing else.
void CVyEditPatternHelper::GetSettings(const std::vector<OdDbObjectId>& path, const OdDbObjectId& item,
                                       CVyRefEditSettings& record) const
{
  record.SetBlockReferenceId(item);
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(item.openObject().get());
  if (reference.isNull())
    return;
  const OdDbObjectId dynamic = CVyUtils::GetDynBlockId(item);
  if (!dynamic.isNull())
    record.SetIsDynBlock(true);
  // For a dynamic block the record names the definition, while the reference itself points at the
  // anonymous block made for it.
  record.SetBlockId(dynamic.isNull() ? reference->blockTableRecord() : dynamic);
  bool xref = isXrefBlock(reference->blockTableRecord());
  if (xref)
    record.SetXrefBlockId(reference->blockTableRecord());
  OdGeMatrix3d transform;
  std::vector<OdDbObjectId> full;
  // Without a path the item stands alone, and its own transform already leads to the owner's
  // coordinates.
  if (path.empty())
  {
    full.push_back(item);
    transform = reference->blockTransform();
  }
  for (auto it = path.rbegin(); it != path.rend(); ++it)
  {
    OdDbBlockReferencePtr container = OdDbBlockReference::cast(it->openObject().get());
    if (container.isNull())
      continue;
    full.insert(full.begin(), *it);
    transform = container->blockTransform() * transform;
    // The first external block met on the way out is the one recorded, and the item's own block,
    // tested above, comes before its containers.
    if (!xref && isXrefBlock(container->blockTableRecord()))
    {
      xref = true;
      record.SetXrefBlockId(container->blockTableRecord());
    }
  }
  record.SetFullSubentPath(OdDbFullSubentPath(full, OdDbSubentId()));
  record.SetBlockTransform(transform);
  record.SetIsXref(xref);
}

void CVyEditPatternHelper::DoZoom(CVyCommandContext* context, const CVyRefEditSettings& record) const
{
  OdDbBlockReferencePtr item = OdDbBlockReference::cast(record.GetBlockReferenceId().openObject().get());
  CVyView* view = GetActiveVyView(context);
  OdGeExtents3d extents;
  if (item.isNull() || !view || item->getGeomExtents(extents) != eOk || !extents.isValidExtents())
    return;
  // The item's extents lie in its owner's coordinates (the pattern's block): into the world.
  extents.transformBy(record.GetBlockTransform() * item->blockTransform().inverse());
  view->ZoomExtents(extents);
}

// Checks the item, clones its block's entities in a transaction, then sets up the session. Returns
// kVyNormal for a refused item as well as for a started edit, so the result does not tell the two
// apart. The working set is emptied first, even when the item is then refused.
int CVyEditPatternHelper::editElement(CVyCommandContext* context, const std::vector<OdDbObjectId>& path,
                                      const OdDbObjectId& item)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context->getDocument();
  CVyDatabase* database = document->GetDatabase();
  CVySelectionSet* workingSet = document->GetWorkingSet();
  workingSet->ClearAndUnhighlight();
  CVyRefEditSettings record;
  GetSettings(path, item, record);
  const OdDbObjectId space =
    CVyUtils::IsModelModeActive(database) ? database->getModelSpaceId() : database->GetActivePaperSpaceBlockId();
  record.SetSpace(space);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(record.GetBlockId().openObject().get());
  // References to other drawings are not loaded by this host: their items cannot be edited.
  if (block.isNull() || record.IsXref())
  {
    print(io, tr("CVyRefEditHelper", "Cannot edit-in-place some entities from this component.\n"));
    return kVyNormal;
  }
  std::vector<OdDbObjectId> sources;
  bool failed = false;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    // A proxy entity makes the whole item uneditable. It is just noted here; the refusal comes
    // after the cloning, together with the other failures.
    if (OdDbProxyEntity::cast(it->entity().get()))
      failed = true;
    else
      sources.push_back(it->objectId());
  }
  // Lets go of the block before its entities are cloned, so that it is not held open meanwhile.
  block = nullptr;

  database->startTransaction();
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcCopy, database);
  // An empty block skips the cloning, leaves no copies and so ends in the refusal below.
  if (!sources.empty())
    database->deepCloneObjects(sources, space, *mapping, false);
  std::vector<OdDbObjectId> copies;
  for (const OdDbObjectId& source : sources)
  {
    OdDbIdPair pair(source);
    // A source without a counterpart in the mapping was not cloned, and one such entity is enough
    // to refuse the item.
    if (!mapping->compute(pair) || pair.value().isNull())
    {
      failed = true;
      continue;
    }
    OdDbEntityPtr copy = OdDbEntity::cast(pair.value().openObject().get());
    // Clones that are not entities go into the map with false, while entities owned by the space
    // become the working copies, which are mapped with true further down.
    if (copy.isNull())
      record.AppendToMap(pair.value(), source, false);
    else if (copy->ownerId() == space)
      copies.push_back(pair.value());
  }
  // Aborting removes the clones again. Nothing outside the transaction has been changed yet except
  // the emptied working set, so the drawing is as before.
  if (failed || copies.empty())
  {
    database->abortTransaction();
    print(io, tr("CVyRefEditHelper", "Cannot edit-in-place some entities from this component.\n"));
    return kVyNormal;
  }
  database->endTransaction();
  // A dynamic item marks its own anonymous block, not the definition the record names.
  OdDbBlockReferencePtr itemReference = OdDbBlockReference::cast(item.openObject().get());
  database->SetObjectState(record.IsDynBlock() && itemReference ? itemReference->blockTableRecord() : record.GetBlockId(),
                           8, 0);

  for (const OdDbObjectId& id : copies)
    workingSet->Add(id);
  record.SetWorkingSet(workingSet);
  // The clones still have the coordinates of the block definition. With the pattern at (10,0), the
  // item at (5,0) in it, no rotation or scale and base points at zero, an entity at (1,0) moves to
  // (16,0).
  TransformSelectionSet(database, copies, record.GetBlockTransform(), false);
  // The map keeps each copy as it lies over the item, so that only changes count as edits.
  for (const OdDbObjectId& source : sources)
  {
    OdDbIdPair pair(source);
    if (mapping->compute(pair) && std::find(copies.begin(), copies.end(), pair.value()) != copies.end())
      record.AppendToMap(pair.value(), source, true);
  }
  CVyHistoryStack& slot = CVyRefEditSettings::Slot(database, L"REFEDIT");
  // Old records are dropped first, so the slot holds exactly the one for this edit.
  while (!slot.IsEmpty())
    slot.Pop();
  slot.Push(record);
  // This name is what the pick loop tests to refuse a second edit. It has to be set before the
  // undo action below, which reads it back.
  app()->SetRefEditName(CVyString(L"EDITPATTERN"));
  document->SetWorkingSpace(space);
  document->SetInPlaceFade(app()->GetInt(L"REFEDITFADE"));
  CVyRefEditUndoAction::Record(document, true, app()->GetRefEditName(), app()->GetBlockEditingName(), copies);
  print(io, tr("CVyDlgArray", "Use CLOSEPATTERN command to exit."));
  return kVyNormal;
}

// Checks that no other edit is open, then asks until a pick leads to an item of the given pattern.
// Missed picks repeat the question, and cancelling returns before anything in the drawing is
// touched.
int CVyEditPatternHelper::ExecuteEditPatternHelper(CVyCommandContext* context, const OdDbObjectId& pattern, bool)
{
  if (!app()->GetBlockEditingName().isEmpty())
  {
    GetVySystemServices()->Print(
      CVyString(tr("CVyEditPatternHelper", "** -EDITPATTERN command not allowed in block editor. **")));
    return kVyNormal;
  }
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context ? context->getDocument() : nullptr;
  if (!io || !document)
    return kVyError;
  if (app()->GetRefEditName().equalNoCase(CVyString(L"EDITPATTERN")))
  {
    print(io, tr("CVyEditPatternHelper", "Pattern editing already active."));
    return kVyNormal;
  }
  document->GetCurrentSelection()->ClearAndUnhighlight();
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  for (;;)
  {
    std::vector<OdDbObjectId> path;
    OdGePoint3d at;
    OdGeMatrix3d xform;
    const int result = io->GetNestedEntity(
      io->FormatPrompt(CVyString(tr("CVyEditPatternHelper", "Specify elements in pattern"))), set.get(), at, xform, path);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyError || result == kVyKeyword)
    {
      print(io, tr("CVyDlgArray", "No objects found.\n"));
      continue;
    }
    // Other results, such as an empty answer, ask again without a message.
    if (result != kVyNormal)
      continue;
    set->Clear();
    const OdDbObjectId outer = path.empty() ? OdDbObjectId() : path.front();
    // The outermost entity of the pick must be the given pattern. Another pattern is passed over
    // silently; something that is no pattern gets the message.
    if (outer != pattern)
    {
      if (!isPattern(outer))
        print(io, tr("CVyCommandEditPattern", "Selected entity is not an associative array.\n"));
      continue;
    }
    size_t itemAt = 0;
    for (size_t i = path.size() - 1; i >= 1 && !itemAt; --i)
      if (isAnonymousReference(path[i]) && isPattern(path[i - 1]))
        itemAt = i;
    if (!itemAt)
    {
      print(io, tr("CVyCommandEditPattern", "Selected entity is not an associative array.\n"));
      continue;
    }
    // Cuts off what lies below the item, so that the path ends with it as GetSettings expects: {P,
    // I, L} with the item at 1 becomes {P, I}.
    path.resize(itemAt + 1);
    const QString text = tr("CVyDlgArray", "You are entering in Pattern Editing mode.\nUse CLOSEPATTERN command to exit.");
    if (GetEffectiveFileDia(context))
    {
      CVySystemServices* services = GetVySystemServices();
      // An answer other than 1 leaves the command normally without starting the edit.
      if (services->MessageBox(CVyString(text), services->GetApplicationServices()->getProductName(), 0x21) != 1)
        return kVyNormal;
    }
    else
      print(io, text);
    editElement(context, path, path.back());
    return kVyNormal;
  }
}

vyt_resbufW* CVyEditPatternHelper::getFilter(OdDbObjectId id)
{
  return CVyCommandArrayBase::getFilter(id);
}
