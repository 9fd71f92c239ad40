/*
 * Copies entities, picked on their own or inside block references, into the current space and
 * passes the copies on to be placed. Execute reads the stored Insert or Bind setting and runs
 * pickPhase, which loops over the picks. For each pick takePick clones the entity at once, moves a
 * nested one to where it is seen and files its layer in m_copyRecords under the copy's id. When
 * the picks end, placement receives the list of copies, and the layers are worked out there from
 * those records. A cancel during the picks erases the copies made so far.
 */
#include "VyCommandNCopy.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyProfileStore.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "OdDbAbstractViewportData.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbIdMapping.h"
#include "OdDbLayout.h"
#include "OdDbLinetypeTable.h"
#include "OdDbViewport.h"
#include "OdError.h"
#include "OdResBuf.h"
#include "VyNestedEntitySelection.h"

namespace
{
// The context string is part of Qt's translation lookup, so renaming it loses the translations of
// every text in this command.
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandNCopy", text, comment));
}

// Qt looks a text up together with its comment, so this sentence has to stay the same as in the
// translation files.
CVyString option(const char* text)
{
  return tr(text, "Command Option: Upper- and Lowercase letters are relevant.");
}

CVyString settingName(int copyOption)
{
  return copyOption == 0 ? tr("Insert") : tr("Bind");
}

// Execute reads the setting under these two names and pickPhase writes it there; a change to one
// side alone would lose the stored choice.
const QString kSection = QStringLiteral("ncopy_data/");
const QString kValue = QStringLiteral("ncopy_data");

// Identifies a pick by the addresses behind two ids, so a key means something only while the
// drawing is open. The separator keeps pairs apart: 1 and 12 give "1::12", 11 and 2 give "11::2".
QString key(OdDbObjectId a, OdDbObjectId b)
{
  return QStringLiteral("%1::%2").arg(quintptr(a.stub())).arg(quintptr(b.stub()));
}

// Where new copies go: model space, or the current layout's block.
OdDbObjectId ownerBlock(CVyDatabase* database)
{
  return CVyUtils::IsModelModeActive(database) ? database->getModelSpaceId() : database->GetActivePaperSpaceBlockId();
}

// The record of this drawing that has the name of the other drawing's record; `fallback`
// when there is none. Null ids stay null.
OdDbObjectId sameNamed(OdDbObjectId id, OdDbObjectId table, OdDbObjectId fallback)
{
  if (id.isNull())
    return id;
  // An id that already belongs to the table's drawing is usable as it is, so no lookup by name is
  // made.
  if (id.database() == table.database())
    return id;
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject().get());
  const OdDbObjectId found = record ? OdDbSymbolTable::findRecord(table, record->getName()) : OdDbObjectId();
  return found.isNull() ? fallback : found;
}
} // namespace

CVyCommandNCopy::~CVyCommandNCopy() = default;

OdString CVyCommandNCopy::localName() const
{
  return tr("COPYNESTED", "Command Name: Needs to be unique and all uppercase.");
}

void CVyCommandNCopy::clear(std::vector<OdDbObjectId>& ids)
{
  // Opening without asking for erased objects gives null for a copy that is already gone, so such
  // ids are passed over.
  for (OdDbObjectId id : ids)
    if (OdDbObjectPtr object = id.openObject(OdDb::kForWrite))
      object->erase(true);
  ids.clear();
}

// Works from the last container back to the first and multiplies on the left: containers A, B, C
// turn the matrix M into A * B * C * M, so a point passes through C first and A last. The path
// parameter has no part in the result. The matrix is both input and output; takePick starts with
// the identity.
void CVyCommandNCopy::GetBlockTransformation(const std::vector<OdDbObjectId>& containers,
                                             const std::vector<OdDbObjectId>&, const OdDbObjectId& picked,
                                             OdGeMatrix3d& matrix)
{
  // Associative patterns would fold their item's placement in here; the pattern service has
  // no item placement yet.
  if (!containers.empty())
  {
    for (auto it = containers.rbegin(); it != containers.rend(); ++it)
    {
      OdDbBlockReferencePtr reference = OdDbBlockReference::cast(it->openObject().get());
      // A container that is not a block reference, or whose block cannot be opened, adds no
      // transform; the others still count.
      if (!reference || !OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get()))
        continue;
      matrix = reference->blockTransform() * matrix;
    }
    return;
  }
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(picked.openObject().get());
  if (!reference)
    return;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
  // The reference of an anonymous block that belongs to no dynamic block leaves the matrix
  // unchanged.
  if (block && block->isAnonymous() && CVyUtils::GetDynBlockId(reference->objectId()).isNull())
    return;
  matrix = reference->blockTransform() * matrix;
}

// The set of keys is the only memory here: an insert that fails means the same pick was made
// before. Picking A, B and A again reports totals of 1, 2 and 2, the last with the duplicate note.
// This is a report only; takePick copies a duplicate once more.
void CVyCommandNCopy::printResult(CVyUserIO* io, QString key)
{
  QString message = tr("%1 found").toQString().arg(1);
  const bool duplicate = !m_reportedKeys.insert(key).second;
  if (duplicate)
    message += tr(" (1 duplicate)").toQString();
  message += tr(", %1 total").toQString().arg(m_reportedKeys.size());
  io->PrintMessage(CVyString(message));
}

OdDbObjectId CVyCommandNCopy::getClonedIdOf(OdDbObjectId object, OdDbObjectId owner)
{
  if (object.isNull() || owner.isNull())
    return OdDbObjectId();
  OdDbObjectIdArray ids;
  ids.push_back(object);
  // The mapping must be created for the database that receives the copy, which for an entity of an
  // external reference is not the entity's own.
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcCopy, owner.database());
  try
  {
    // A deep clone works only within one database; an object of another drawing has to go through
    // wblockCloneObjects, which also brings the records it refers to.
    if (object.database() == owner.database())
      object.database()->deepCloneObjects(ids, owner, *mapping, false);
    else
      object.database()->wblockCloneObjects(ids, owner, *mapping, OdDb::kDrcIgnore, false);
  }
  catch (const OdError&)
  {
  }
  // An exception from the cloning ends above, so callers have to test the returned id for null.
  return mapping->lookup(object);
}

// Rebuilds the list from scratch, so it follows layouts and viewports added or erased since the
// last call. Without a layout dictionary the list stays empty.
void CVyCommandNCopy::CreateViewportIdArray(OdSmartPtr<CVyDatabase> database)
{
  m_viewports.clear();
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(database->getLayoutDictionaryId(true).openObject().get());
  if (!layouts)
    return;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(OdRx::kDictSorted); !it->done(); it->next())
  {
    OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(it->getObject().get());
    // Model space has a layout of its own in the dictionary; its block is left out because only
    // sheets are wanted.
    if (!layout || layout->getBlockTableRecordId() == database->getModelSpaceId())
      continue;
    OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(layout->getBlockTableRecordId().openObject().get());
    if (!sheet)
      continue;
    for (OdDbObjectIteratorPtr e = sheet->newIterator(true, true); !e->done(); e->step())
      if (OdDbViewport::cast(e->entity()))
        m_viewports.push_back(e->objectId());
  }
}

namespace
{
// The overrides the source layer has in the viewport, and only those, given to the target.
void copyViewportOverrides(CVyDatabase* database, OdDbLayerTableRecord* target, const OdDbLayerTableRecord* source,
                           OdDbObjectId viewport)
{
  if (viewport.isNull())
    return;
  // Each getter sets this flag anew. Without an override it returns the layer's general value, and
  // writing that unchecked would turn it into an override on the target.
  bool has = false;
  const OdCmColor color = source->color(viewport, &has);
  if (has)
    target->setColor(color, viewport);
  const OdDbObjectId linetype = source->linetypeObjectId(viewport, &has);
  if (has)
    target->setLinetypeObjectId(linetype, viewport);
  const OdDb::LineWeight weight = source->lineWeight(viewport, &has);
  if (has)
    target->setLineWeight(weight, viewport);
  const OdCmTransparency transparency = source->transparency(viewport, &has);
  if (has)
    target->setTransparency(transparency, viewport);
  // With colour-dependent plot styles the style follows from the colour, so there is no name to
  // carry over.
  if (database->IsColorDependentPlotStyles())
    return;
  const OdString plotStyle = source->plotStyleName(viewport, &has);
  if (has)
    target->setPlotStyleName(plotStyle, viewport);
}
} // namespace

// Sets the general properties first, then the states that belong to viewports, which need the
// target to be in the drawing. The target must be open for writing. With freezeInViewports false
// the layer is actively thawed in every listed viewport, not just left alone.
void CVyCommandNCopy::CopyLayerProperties(OdSmartPtr<CVyDatabase> database, OdSmartPtr<OdDbLayerTableRecord> target,
                                          OdSmartPtr<OdDbLayerTableRecord> source, bool freezeInViewports)
{
  // Refreshed first because the loop over the viewports below reads this list.
  CreateViewportIdArray(database);
  target->setIsFrozen(source->isFrozen());
  target->setIsOff(source->isOff());
  // New viewports start with the layer frozen if either the caller asks for it or the source layer
  // was set so.
  target->setVPDFLT(freezeInViewports || source->VPDFLT());
  target->setIsLocked(source->isLocked());
  target->setColor(source->color());
  // An id of another drawing cannot be stored here, so the linetype is matched by name, and
  // Continuous stands in when this drawing has none of that name.
  target->setLinetypeObjectId(
    sameNamed(source->linetypeObjectId(), database->getLinetypeTableId(), database->getLinetypeContinuousId()));
  // A material of another drawing has no counterpart here yet: the layer takes none.
  const OdDbObjectId material = source->materialId();
  target->setMaterialId(material.database() == database.get() ? material : OdDbObjectId());
  target->setIsPlottable(source->isPlottable());
  target->setLineWeight(source->lineWeight());
  if (!database->IsColorDependentPlotStyles())
    target->setPlotStyleName(source->plotStyleName());
  target->setDescription(source->description());
  target->setTransparency(source->transparency());
  // A layer that is not in the drawing yet has no id to freeze or thaw.
  if (target->objectId().isNull())
    return;
  const std::vector<OdDbObjectId> layer{target->objectId()};
  for (OdDbObjectId id : m_viewports)
    if (OdSmartPtr<OdDbViewport> viewport = OdDbViewport::cast(id.openObject(OdDb::kForWrite).get()))
    {
      if (freezeInViewports)
        viewport->freezeLayersInViewport(layer);
      else
        viewport->thawLayersInViewport(layer);
    }
  // Overrides are taken over for one viewport only, the active one, and only while a sheet is the
  // current layout.
  if (!database->IsModelLayoutActive())
    copyViewportOverrides(database.get(), target.get(), source.get(), odDbActiveViewportId(database.get()));
}

CVyString CVyCommandNCopy::CopyLayerName(const CVyString& name, int copyOption)
{
  const QStringList parts = name.toQString().split(QLatin1Char('|'));
  if (parts.size() < 2)
    return name;
  if (copyOption == 0)
    return CVyString(parts[1]);
  // The number in the middle is a fixed 0, with no search for a free one. Two picks from the same
  // layer of a reference thus get the same name, and layerMap finds the layer made for the first
  // when it comes to the second.
  return CVyString(QStringLiteral("%1$%2$%3").arg(parts[0]).arg(0).arg(parts[1]));
}

// Handles the newest entry of the set, which must not be empty. A plain entity is cloned in place;
// for a block reference the entity at the end of the selection path is cloned and carried out of
// its block by the matrix. On success the copy joins the sources and gets a record; on an early
// return neither happens.
void CVyCommandNCopy::takePick(CVyCommandContext* context, CVyUserIO* io, CVySelectionSet* set,
                               const OdGeMatrix3d& xform, const std::vector<OdDbObjectId>& containers,
                               std::vector<OdDbObjectId>& sources, CVyNestedEntitySelection& shown)
{
  CVyDatabase* database = context->getDocument()->GetDatabase();
  const OdDbObjectId picked = set->At(set->Count() - 1);
  OdDbEntityPtr entity = OdDbEntity::cast(picked.openObject().get());
  if (!entity)
  {
    io->PrintMessage(tr("Invalid entity selected."));
    return;
  }
  auto record = std::make_unique<CVyObjectLayerProperty>();
  record->transform = xform;
  OdDbObjectId copy;
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity.get());
  if (!reference)
  {
    printResult(io, key(entity->ownerId(), picked));
    copy = getClonedIdOf(picked, ownerBlock(database));
    if (copy.isNull())
      return;
    // The plain copy lies exactly on its original, so the original is highlighted; a nested pick
    // shows its copy instead.
    shown.AddSelectedObject(picked);
  }
  else
  {
    const std::vector<OdDbObjectId> path = set->SelectionPath(picked);
    if (path.empty())
      return;
    // Starts as the identity, so a copy stays at its block coordinates when no transform applies.
    OdGeMatrix3d matrix;
    GetBlockTransformation(containers, path, picked, matrix);
    const OdDbObjectId nested = path.back();
    printResult(io, key(picked, nested));
    // From here on the nested entity replaces the reference, so the layer recorded below is its
    // own and not that of the reference.
    entity = OdDbEntity::cast(nested.openObject().get());
    if (!entity)
    {
      io->PrintMessage(tr("Invalid entity selected."));
      return;
    }
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
    record->fromReference = block && block->isFromExternalReference();
    copy = getClonedIdOf(nested, ownerBlock(database));
    if (copy.isNull())
      return;
    OdDbEntityPtr made = copy.safeOpenObject(OdDb::kForWrite);
    // An entity that cannot take the transform itself (a circle under uneven scale) is
    // replaced by its transformed copy, which keeps its id.
    if (made->transformBy(matrix) != eOk)
    {
      OdDbEntityPtr transformed;
      if (made->getTransformedCopy(matrix, transformed) == eOk && transformed)
        made->handOverTo(transformed);
    }
    shown.AddSelectedObject(copy);
  }
  record->layerName = CVyString(entity->layer());
  record->layer = OdDbLayerTableRecord::cast(entity->layerId().openObject().get());
  sources.push_back(copy);
  // The copy's id is the key because the placement knows only the copies, not the picked
  // originals.
  m_copyRecords[copy] = std::move(record);
  // pickPhase tells a new pick by a set that is not empty, so a handled pick has to leave it.
  set->Clear();
}

// Each turn asks either for an entity or, after the Settings keyword, for the copy option. Enter
// ends the picks and leads to the placement; a cancel at either prompt erases all copies made so
// far.
int CVyCommandNCopy::pickPhase(CVyCommandContext* context, CVyUserIO* io, std::vector<OdDbObjectId>& sources,
                               bool& placeThem)
{
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  CVyNestedEntitySelection shown(context);
  bool settingPrompt = false;
  for (;;)
  {
    CVyKeywordArray keywords;
    if (settingPrompt)
    {
      keywords.push_back(CVyString(L"_Insert"), option("Insert"));
      keywords.push_back(CVyString(L"_Bind"), option("Bind"));
      io->SetInputFlagsAndKeywords(0, keywords);
      CVyString answer;
      const int result =
        io->GetKeyword(io->FormatPrompt(tr("Specify setting for copying nested entity")), CVyString(L"_Insert"), answer);
      if (result == kVyCancel)
      {
        clear(sources);
        m_reportedKeys.clear();
        return kVyCancel;
      }
      if (result != kVyNormal && result != kVyNone && result != kVyKeyword)
        continue;
      // Everything but Bind counts as Insert, also an empty answer. The option is read only when
      // layers are assigned at placement, so a change applies to earlier picks as well.
      m_copyOption = answer.equalNoCase(CVyString(L"_BIND")) ? 1 : 0;
      settingPrompt = false;
      io->PrintMessage(CVyString(tr("Setting changed to : %1").toQString().arg(settingName(m_copyOption).toQString())));
      continue;
    }
    keywords.push_back(CVyString(L"_Settings"), option("Settings"));
    io->SetInputFlagsAndKeywords(0, keywords);
    OdGePoint3d point;
    OdGeMatrix3d xform;
    std::vector<OdDbObjectId> containers;
    const int result =
      io->GetNestedEntity(io->FormatPrompt(tr("Specify nested entities to copy")), set.get(), point, xform, containers);
    if (result == kVyCancel)
    {
      clear(sources);
      m_reportedKeys.clear();
      return kVyCancel;
    }
    if (result == kVyKeyword && io->GetInputKeyword().equalNoCase(CVyString(L"_SETTINGS")))
    {
      settingPrompt = true;
      continue;
    }
    // Enter (which the pick answers as a keyword without a word, or as an error) ends the picks.
    if (result != kVyNormal && set->IsEmpty())
      break;
    // A normal result without an entity, such as a click that hit nothing, asks again.
    if (set->IsEmpty())
      continue;
    takePick(context, io, set.get(), xform, containers, sources, shown);
    if (result != kVyNormal)
    {
      GetVySystemServices()->GetProfileStore()->SetResBuf(kSection, kValue, OdResBuf::newRb(5010, OdInt32(m_copyOption)).get());
      m_reportedKeys.clear();
      return result;
    }
  }
  // Saved before the placement, so the choice is kept even if the placing is cancelled. A cancel
  // during the picks does not reach this line.
  GetVySystemServices()->GetProfileStore()->SetResBuf(kSection, kValue, OdResBuf::newRb(5010, OdInt32(m_copyOption)).get());
  m_reportedKeys.clear();
  placeThem = !sources.empty();
  if (!placeThem)
    return kVyNormal;
  // The picks stay shown while the copies are placed.
  const int placed = placement(context, io, sources);
  return placed;
}

int CVyCommandNCopy::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  if (!document)
    return kVyError;
  CVyDatabasePtr database(document->GetDatabase());
  // layerMap goes through every record, so those of an earlier run would otherwise bring layers
  // for copies this run does not have.
  m_copyRecords.clear();
  CVyProfileStore* profile = GetVySystemServices()->GetProfileStore();
  // Without a stored entry the option keeps the value this command object already has, Insert at
  // first.
  if (profile->HasEntry(kValue))
  {
    OdResBufPtr stored = profile->GetResBuf(kSection, kValue, 1);
    if (stored)
      m_copyOption = stored->getInt32() != 0 ? 1 : 0;
  }
  io->PrintMessage(CVyString(tr("Active setting: %1").toQString().arg(settingName(m_copyOption).toQString())));
  std::vector<OdDbObjectId> sources;
  bool placeThem = false;
  return pickPhase(context, io, sources, placeThem);
}
