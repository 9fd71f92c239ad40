/*
 * Breaks the selected entities into simpler ones and erases each source that was exploded. Execute
 * sends every id through explodeOne, which picks a routine by entity kind; all of them share one
 * Run that gathers the new ids, the tallies for the closing message and the data for the action
 * record. Input capture is switched per entity according to its kind and turned on again after the
 * loop. An OdError ends only the entity that raised it.
 */
#include "VyCommandExplode.h"

#include "CVyAssocPatternUtils.h"
#include "CVyCommandContext.h"
#include "CVyCommandState.h"
#include "CVyCustomActionData.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDbArc.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "OdDbMInsertBlock.h"
#include "OdDbMline.h"
#include "OdDbMText.h"
#include "OdDbProxyEntity.h"
#include "OdDbSolid.h"
#include "OdDbWipeout.h"
#include "OdError.h"
#include "VyConstraintsHelper.h"

#include <QCoreApplication>

#include <memory>

namespace
{
const int kActionKind = 55;

QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandExplode", text);
}

// What one run did, and what the action record gets.
struct Run
{
  CVyDocument* document;
  OdDbDatabase* db;
  CVyActionRecorder* recorder;
  // Starts with the selected ids, set in Execute, and grows by the ids of the pieces.
  std::vector<OdDbObjectId> results;
  // The three tallies feed tell, which reports just one of them.
  int external = 0;
  int refused = 0;
  int failed = 0;
  // Runs parallel to classes, one entry in each per exploded block reference; other kinds add
  // nothing to either.
  std::vector<std::uint64_t> handles;
  std::vector<CVyString> classes;

  void Capture(bool on)
  {
    if (recorder)
      recorder->SetCapturingInputs(on);
  }
};

// Opened for write because the pieces are appended to it. The result is null when the owner is not
// a block table record, and the callers then leave the entity alone.
OdDbBlockTableRecordPtr ownerOf(const OdDbEntity* entity)
{
  return OdDbBlockTableRecord::cast(entity->ownerId().openObject(OdDb::kForWrite).get());
}

// eNotApplicable means the kind cannot be exploded and counts as refused; any other error counts
// as failed, and eOk changes nothing.
void count(Run& run, OdResult result)
{
  if (result == eNotApplicable)
    ++run.refused;
  else if (result != eOk)
    ++run.failed;
}

// Wipeouts and notes: the parts that explode gives, those the kind keeps appended to the
// owner; the source is erased once it gave any.
template <class Keep>
void explodeParts(Run& run, OdDbEntity* entity, bool everyFailureRefused, Keep keep)
{
  run.Capture(true);
  OdDbBlockTableRecordPtr owner = ownerOf(entity);
  if (!owner)
    return;
  OdRxObjectPtrArray parts;
  const OdResult result = entity->explode(parts);
  if (result != eOk || parts.empty())
  {
    // An explode that succeeds but gives no parts lands here too: refused for a wipeout, failed
    // for a note.
    if (everyFailureRefused || result == eNotApplicable)
      ++run.refused;
    else
      ++run.failed;
    return;
  }
  for (const OdRxObjectPtr& part : parts)
  {
    OdDbEntityPtr piece = OdDbEntity::cast(part.get());
    if (!piece || !keep(piece.get()))
      continue;
    const OdDbObjectId id = owner->appendOdDbEntity(piece);
    if (!id.isNull())
      run.results.push_back(id);
  }
  entity->erase(true);
}

// A multiline: its lines and cap arcs join the owner, a 2D polyline part is exploded in its
// turn into the owner; a part of any other kind counts as failed. The multiline is erased
// only when nothing of it was lost.
void explodeMline(Run& run, OdDbEntity* mline)
{
  run.Capture(true);
  OdDbBlockTableRecordPtr owner = ownerOf(mline);
  if (!owner)
    return;
  OdRxObjectPtrArray parts;
  const OdResult result = mline->explode(parts);
  if (result != eOk || parts.empty())
  {
    // Success without parts is passed on as eInvalidInput, since count would ignore eOk; the
    // multiline then shows up as failed.
    count(run, result == eOk ? eInvalidInput : result);
    return;
  }
  // All pieces are gathered and checked before the first is appended, so a multiline that fails
  // the check leaves nothing behind in its owner. Four lines and a polyline of two segments, for
  // example, make six pieces.
  std::vector<OdDbEntityPtr> pieces;
  for (const OdRxObjectPtr& part : parts)
  {
    OdDbEntityPtr piece = OdDbEntity::cast(part.get());
    OdRxObjectPtrArray inner;
    // A polyline that cannot be exploded is kept as a piece itself and then fails the kind check
    // below.
    if (piece && piece->isKindOf(OdDb2dPolyline::desc()) && piece->explode(inner) == eOk)
      for (const OdRxObjectPtr& p : inner)
        pieces.push_back(OdDbEntity::cast(p.get()));
    else
      pieces.push_back(piece);
  }
  for (const OdDbEntityPtr& piece : pieces)
    if (!piece || !(piece->isKindOf(OdDbLine::desc()) || piece->isKindOf(OdDbArc::desc())))
    {
      // Counted once for the whole multiline, however many pieces are unsuitable.
      ++run.failed;
      return;
    }
  for (const OdDbEntityPtr& piece : pieces)
  {
    const OdDbObjectId id = owner->appendOdDbEntity(piece);
    if (!id.isNull())
      run.results.push_back(id);
  }
  mline->erase(true);
}

void explodeReference(Run& run, OdDbBlockReference* reference, bool record)
{
  // Patterns are block references as well, so they have to be caught before the general route.
  // They return early and are not entered in the action record.
  if (CVyAssocPatternUtils* patterns = CVyAssocPatternUtils::Get())
    if (patterns->IsAssocPattern(reference))
    {
      std::vector<OdDbObjectId> made;
      if (patterns->ExplodePattern(reference, made) == eOk)
        run.results.insert(run.results.end(), made.begin(), made.end());
      else
        ++run.refused;
      return;
    }
  VyConstraints::Helper constraints(run.document, 5);
  run.Capture(false);
  OdDbBlockTableRecordPtr owner = ownerOf(reference);
  if (!owner)
    return;
  std::vector<OdDbObjectId> made;
  // explodeToBlock adds the pieces to the owner itself and returns their ids, so no append loop
  // follows.
  if (reference->explodeToBlock(owner.get(), &made) != eOk)
  {
    ++run.refused;
    return;
  }
  // Reached only after a successful explosion, so refused references stay out of the record.
  if (record)
  {
    run.handles.push_back(OdUInt64(reference->objectId().getHandle()));
    run.classes.push_back(CVyString(reference->isA()->name()));
  }
  run.db->startTransaction();
  reference->erase(true);
  run.db->endTransaction();
  run.results.insert(run.results.end(), made.begin(), made.end());
}

void explodeOther(Run& run, OdDbEntity* entity)
{
  run.Capture(true);
  OdDbBlockTableRecordPtr owner = ownerOf(entity);
  if (!owner)
    return;
  std::vector<OdDbObjectId> made;
  const OdResult result = entity->explodeToBlock(owner.get(), &made);
  count(run, result);
  if (result != eOk)
    return;
  entity->erase(true);
  run.results.insert(run.results.end(), made.begin(), made.end());
}

// A reference to another drawing, or to a block that may not be exploded, stays.
bool referenceRefused(Run& run, OdDbBlockReference* reference)
{
  run.Capture(false);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
  // Tested before explodable, so an external reference is tallied as external even if its block
  // may not be exploded either.
  if (block && block->isFromExternalReference())
  {
    ++run.external;
    return true;
  }
  if (block && !block->explodable())
  {
    ++run.failed;
    return true;
  }
  return false;
}

void explodeOne(Run& run, OdDbObjectId id, bool record)
{
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
  // An id that does not open, or is no entity, is passed over without a tally.
  if (!entity)
    return;
  // Our proxies keep no full graphics, so they have nothing to explode into.
  if (const OdDbProxyEntity* proxy = OdDbProxyEntity::cast(entity.get()))
    if (proxy->graphicsMetafileType() <= OdDbProxyEntity::kBoundingBox)
      return;
  // An MInsert block is derived from the block reference class, so this test must come before the
  // cast below, which would accept it.
  if (entity->isKindOf(OdDbMInsertBlock::desc()))
  {
    ++run.failed;
    return;
  }
  if (OdDbBlockReference* reference = OdDbBlockReference::cast(entity.get()))
  {
    if (!referenceRefused(run, reference))
      explodeReference(run, reference, record);
    return;
  }
  // These kinds need their parts filtered: multilines accept only lines and arcs, wipeouts keep
  // only lines, and notes drop solids. Whatever is left goes to explodeOther.
  if (entity->isKindOf(OdDbMline::desc()))
    explodeMline(run, entity.get());
  else if (entity->isKindOf(OdDbWipeout::desc()))
    explodeParts(run, entity.get(), true, [&run](const OdDbEntity* part) {
      if (part->isKindOf(OdDbLine::desc()))
        return true;
      // Counted per part, so one wipeout can add more than one to the tally.
      ++run.refused;
      return false;
    });
  else if (entity->isKindOf(OdDbMText::desc()))
    explodeParts(run, entity.get(), false, [](const OdDbEntity* part) { return !part->isKindOf(OdDbSolid::desc()); });
  else
    explodeOther(run, entity.get());
}

// Prints at most one message, external before refused before failed: with 1 external and 3 refused
// only the external one is mentioned. The selection size matters only for failures, where a single
// selected entity gives the "nothing to explode" text.
void tell(CVyUserIO* io, const Run& run, int selected)
{
  if (run.external > 0)
    io->PrintMessage(CVyString(run.external == 1 ? tr("1 entity was an external reference.")
                                                 : tr("%1 entities were external references.").arg(run.external)));
  else if (run.refused > 0)
    io->PrintMessage(CVyString(run.refused == 1 ? tr("Cannot explode 1 entity.")
                                                : tr("Cannot explode %1 entities.").arg(run.refused)));
  else if (run.failed > 0)
    io->PrintMessage(CVyString(selected < 2 ? tr("There is nothing to explode.")
                                            : tr("%1 entities were not able to be exploded.").arg(run.failed)));
}

int select(CVyCommandContext* context, CVyUserIO* io, CVySelectionSet* set)
{
  const unsigned short state = context->getDocument()->GetCommandState()->DrawingFlags();
  // The full selection prompt is used only when neither state flag is set; with either one, a
  // single entity is picked instead.
  if (!(state & (CVyCommandState::kDrawingCommandLineOnly | CVyCommandState::kDrawingPickedEntity)))
    return io->GetSelection(1, set, 0x7f1ff, CVyString(), CVyString(), 0, 0, 0, 0x79, 0);
  const int qaFlags = context->getDocument()->GetDatabase()->getQAFLAGS();
  OdGePoint3d pick;
  return io->GetEntity(CVyString(io->FormatPrompt(CVyString(tr("Specify entity")))), set, pick, 0x10a,
                       (qaFlags & 1) ? 0x79 : 0x100);
}
} // namespace

OdString CVyCommandExplode::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandExplode", "EXPLODE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandExplode::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  io->SetInputFlags(0);
  const int result = select(context, io, set.get());
  if (result == kVyNone || (result == kVyNormal && set->IsEmpty()))
    return kVyNormal;
  if (result != kVyNormal)
    return result;

  // The ids are copied out first because the set is emptied before the loop starts.
  const std::vector<OdDbObjectId> ids = set->Ids();
  set->Clear();
  // The members not listed start from their defaults: zero tallies and empty vectors.
  Run run{document, document->GetDatabase(), document->GetActionRecorder(), ids};
  const bool record = run.recorder && run.recorder->TakesRecord();
  run.Capture(false);
  for (OdDbObjectId id : ids)
  {
    // The try block sits inside the loop so that one failing entity does not stop those after it.
    try
    {
      explodeOne(run, id, record);
    }
    catch (const OdError&)
    {
      // The entity stays as it was; the rest of the selection goes on.
      ++run.failed;
    }
  }
  io->SetResultList(run.results);
  // The last entity may have left capture off, so it is turned on here regardless.
  run.Capture(true);
  if (record)
    run.recorder->addAction(kActionKind, {CVyCustomActionData::Handles(run.handles), CVyCustomActionData::Classes(run.classes)});
  tell(io, run, int(ids.size()));
  return kVyNormal;
}
