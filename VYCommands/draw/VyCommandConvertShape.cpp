/*
 * Turns one shape into a block definition and puts references to that block in place of it and its
 * namesakes in the layouts. Execute() takes the shape from the earlier selection or from a pick,
 * gathers the ids of the shapes with its name, asks for a block name and explodes a unit copy
 * before it writes the definition. Leaving at any step before that write keeps shapes and block
 * definitions as they were. The block id then goes to replaceByReference(), for the chosen shape
 * first and for the gathered ids after it.
 */
#include "VyCommandConvertShape.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyInsertCommands.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbLayout.h"
#include "OdDbShape.h"

#include <memory>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandConvertShape", text, comment));
}

struct Placement
{
  OdGePoint3d position;
  double size;
  double rotation;
};

Placement placementOf(const OdDbShape* shape)
{
  return {shape->position(), shape->size(), shape->rotation()};
}

// The one shape the selection made before the command gives: its first shape when all its
// shapes share one name. Whatever is no shape leaves the selection; shapes of two names
// clear it.
OdDbObjectId preselectedShape(CVySelectionSet* selection)
{
  if (!selection)
    return OdDbObjectId();
  OdDbObjectId first;
  CVyString name;
  bool twoNames = false;
  // The loop walks its own copy of the ids, because Remove() below changes the selection
  // meanwhile.
  const std::vector<OdDbObjectId> ids = selection->Ids();
  for (const OdDbObjectId& id : ids)
  {
    OdDbShapePtr shape = OdDbShape::cast(id.openObject().get());
    if (!shape)
    {
      selection->Remove(id);
      continue;
    }
    if (first.isNull())
    {
      first = id;
      name = CVyString(shape->name());
    }
    else if (CVyString(shape->name()).compare(name) != 0)
      twoNames = true;
  }
  // Without a single shape, first is still null and Execute() goes on to ask for a pick. Shapes A
  // and A plus a line give the first A; shapes A and B give null.
  if (!twoNames)
    return first;
  selection->Clear();
  return OdDbObjectId();
}

// The shapes of the name in model space and the layouts; false when a layout cannot be read.
bool shapesNamed(CVyDatabase* database, const CVyString& name, std::vector<OdDbObjectId>& shapes)
{
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(database->getLayoutDictionaryId(true).openObject().get());
  if (!layouts)
    return false;
  // The layout dictionary holds the Model layout too, so this one loop also covers model space.
  // Shapes nested in other block definitions are not visited.
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(OdRx::kDictSorted); !it->done(); it->next())
  {
    OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(it->getObject().get());
    OdDbBlockTableRecordPtr space =
      layout ? OdDbBlockTableRecord::cast(layout->getBlockTableRecordId().openObject().get()) : OdDbBlockTableRecordPtr();
    // The vector may already hold ids from earlier layouts at this point; Execute() drops it and
    // stops.
    if (!space)
      return false;
    for (OdDbObjectIteratorPtr e = space->newIterator(true, true); !e->done(); e->step())
    {
      OdDbShapePtr shape = OdDbShape::cast(e->entity().get());
      if (shape && CVyString(shape->name()).compare(name) == 0)
        shapes.push_back(e->objectId());
    }
  }
  return true;
}

// A name a new or replaced definition may take: a valid symbol name, no anonymous or layout
// block's, and none of a block that belongs to an attached reference.
bool isUsableBlockName(OdDbBlockTable* blocks, const CVyString& name)
{
  const QString text = name.toQString();
  // A leading '*' marks anonymous and layout blocks, and '|' joins a reference's name to the names
  // of its symbols, so both are refused even when no such block exists yet.
  if (!OdDbSymbolTableRecord::isValidName(name) || text.startsWith('*') || text.contains('|'))
    return false;
  // A name not in the table gives a null id and thus a null record, which counts as usable. An
  // ordinary existing block passes too; askBlockName() then asks whether to overwrite it.
  const OdDbObjectId existing = blocks->getAt(name);
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(existing.openObject().get());
  return !record || !(record->isLayout() || record->isAnonymous() || record->isDependent() ||
                      record->isFromExternalReference());
}

// kVyNormal with the block's name and whether an existing definition is to be replaced.
int askBlockName(CVyUserIO* io, OdDbBlockTable* blocks, const CVyString& shapeName, CVyString& name, bool& overwrite)
{
  // Three things lead out: a free name, a Yes to overwriting, or a result that ends the command.
  // An unusable name or a No starts again with the name prompt.
  for (;;)
  {
    const int result = io->GetString(1, io->FormatTextPrompt(tr("Specify block name"), &shapeName), &shapeName, name);
    if (result != kVyNormal && result != kVyKeyword)
      return result;
    // Empty input stands for the offered default, the shape's own name, which still has to pass
    // the check below.
    if (name.isEmpty())
      name = shapeName;
    if (!isUsableBlockName(blocks, name))
    {
      io->PrintMessage(tr("Invalid block name."));
      continue;
    }
    overwrite = false;
    if (!blocks->has(name))
      return kVyNormal;
    const char* group = "[GROUP YESNO] Command Option: Upper- and Lowercase letters are relevant.";
    CVyKeywordArray keywords;
    keywords.push_back(CVyString(L"_Yes"), tr("Yes", group));
    keywords.push_back(CVyString(L"_No"), tr("No", group));
    io->SetInputFlagsAndKeywords(0, keywords);
    const CVyString question(
      tr("Do you want to overwrite the existing \"%1\" block definition?").toQString().arg(name.toQString()));
    CVyString answer;
    // Only a cancel stops here. Any other result is judged by the answer, and whatever is not Yes
    // counts as No.
    if (io->GetKeyword(io->FormatOptionsPrompt(tr("No", group), question), CVyString(L"_No"), answer) == kVyCancel)
      return kVyCancel;
    if (answer.equalNoCase(CVyString(L"_YES")))
    {
      overwrite = true;
      return kVyNormal;
    }
  }
}

// The definition's content: a copy of the shape at size 1 and rotation 0, exploded; the shape
// itself is not touched. Empty when it cannot be exploded.
OdRxObjectPtrArray unitPieces(const OdDbShape* shape)
{
  OdDbShapePtr copy = OdDbShape::cast(shape->clone().get());
  OdRxObjectPtrArray pieces;
  if (!copy)
    return pieces;
  // Size and rotation are neutral here because each reference brings its own: a shape of size 2.5
  // passes 2.5 to the insertion. The position stays, so the pieces lie around the shape's own
  // point.
  copy->setSize(1.0);
  copy->setRotation(0.0);
  // A failed explode may leave some pieces behind; clearing them lets the caller test for
  // emptiness alone.
  if (copy->explode(pieces) != eOk)
    pieces.clear();
  return pieces;
}

void appendPieces(OdDbBlockTableRecord* block, const OdRxObjectPtrArray& pieces)
{
  // Pieces that are no entities are skipped. The raw pointer stays valid because the array still
  // holds the piece.
  for (const OdRxObjectPtr& piece : pieces)
    if (OdDbEntity* entity = OdDbEntity::cast(piece.get()).get())
      block->appendOdDbEntity(entity);
}

// The definition of the name: new, or in the place of the existing one, which keeps its id.
OdDbObjectId define(OdDbBlockTable* blocks, const CVyString& name, bool overwrite, const OdGePoint3d& origin,
                    const OdRxObjectPtrArray& pieces, const CVyString& shapeName)
{
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
  record->setOrigin(origin);
  record->setName(name);
  if (!overwrite)
  {
    record->setComments(CVyString(tr("Created from shape \"%1\" ").toQString().arg(shapeName.toQString())));
    // The record joins the table first, so the pieces are appended to a block that already belongs
    // to the drawing.
    const OdDbObjectId id = blocks->add(record);
    appendPieces(record, pieces);
    return id;
  }
  const OdDbObjectId id = blocks->getAt(name);
  OdDbBlockTableRecordPtr old = id.safeOpenObject(OdDb::kForWrite);
  // The old content is erased entity by entity, since the new record takes over the block's
  // identity but brings its own pieces.
  for (OdDbObjectIteratorPtr e = old->newIterator(true, true); !e->done(); e->step())
    e->entity(OdDb::kForWrite)->erase(true);
  // After the hand-over the id leads to the new record, so references already in the drawing show
  // the new content. The pieces follow only then, when the record is part of the drawing.
  if (old->handOverTo(record, true, true) != eOk)
    return OdDbObjectId();
  appendPieces(record, pieces);
  return id;
}

// The shape's reference in its own space; the shape is erased only when it got one.
int replaceByReference(CVyCommandContext* context, OdDbShape* shape, OdDbObjectId blockId)
{
  const Placement at = placementOf(shape);
  OdSmartPtr<OdDbBlockReference> reference;
  // The owner id sends the reference to the space the shape lives in, which for shapes of other
  // layouts is not the current one.
  const int result = CVyInsertCommands::DoInsert(context, reference, blockId, false, false, false, false, true, false,
                                                 false, at.position, OdGeScale3d(1.0, 1.0, 1.0), at.size, at.rotation,
                                                 true, true, shape->ownerId());
  if (result == kVyNormal)
    shape->erase(true);
  return result;
}
} // namespace

OdString CVyCommandConvertShape::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandConvertShape", "CONVERTSHAPE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandConvertShape::Execute(CVyCommandContext* context)
{
  CVyDocument* document = context ? context->getDocument() : nullptr;
  CVyUserIO* io = GetVyUserIO(context);
  if (!document || !io)
    return kVyError;
  CVyDatabase* database = document->GetDatabase();
  OdDbObjectId chosen = preselectedShape(document->GetCurrentSelection());
  if (chosen.isNull())
  {
    std::unique_ptr<CVySelectionSet> pick(CreateVySelectionSet(context));
    for (;;)
    {
      // Set and filter start afresh on each try, so nothing piles up from a pick that failed.
      pick->Clear();
      pick->ClearClassFilters();
      pick->AddClassFilter(OdDbShape::desc());
      OdGePoint3d point;
      io->SetInputFlags(0);
      const int result = io->GetEntity(io->FormatPrompt(tr("Specify shape")), pick.get(), point, 0x4000, 0x78);
      if (result == kVyCancel || result == kVyKeyword)
        return result;
      if (result == kVyNormal)
        break;
    }
    if (pick->IsEmpty())
      return kVyNormal;
    chosen = pick->FirstId();
  }
  OdDbShapePtr shape = OdDbShape::cast(chosen.openObject(OdDb::kForWrite).get());
  if (!shape)
    return kVyError;
  const CVyString shapeName(shape->name());
  // Gathered before the first prompt for a name, so an unreadable layout ends the command before
  // any definition is touched. The chosen shape is normally among these ids.
  std::vector<OdDbObjectId> sameName;
  if (!shapesNamed(database, shapeName, sameName))
    return kVyError;

  OdDbBlockTablePtr blocks = database->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  CVyString blockName;
  bool overwrite = false;
  const int asked = askBlockName(io, blocks, shapeName, blockName, overwrite);
  if (asked != kVyNormal)
    return asked;

  // Exploding comes before define(): when it fails, a definition the user agreed to overwrite
  // still has its old content.
  const OdRxObjectPtrArray pieces = unitPieces(shape);
  if (pieces.empty())
  {
    io->PrintMessage(tr("The shape cannot be turned into a block: its shape file cannot be read."));
    return kVyError;
  }
  // The shape's position becomes the block's origin, because the unit copy was exploded at that
  // place.
  const OdDbObjectId blockId = define(blocks, blockName, overwrite, shape->position(), pieces, shapeName);
  if (blockId.isNull())
    return kVyError;
  int result = replaceByReference(context, shape, blockId);
  // The pointer is let go before the loop opens the same ids for writing. The chosen shape, once
  // erased, no longer opens there, so it does not get a second reference.
  shape = OdDbShapePtr();
  for (const OdDbObjectId& id : sameName)
  {
    OdDbShapePtr other = OdDbShape::cast(id.openObject(OdDb::kForWrite).get());
    if (other)
      result = replaceByReference(context, other, blockId);
  }
  if (result == kVyNormal)
    io->PrintMessage(CVyString(tr("Shape converted to block \"%1\"").toQString().arg(blockName.toQString())));
  return result;
}
