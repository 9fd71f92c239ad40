/*
 * Selects entities by the single criterion that the dialog returns. Execute() shows the dialog in
 * a loop, with picks in the graphics area in between, and passes an accepted criterion to
 * searchAndSelect(). That gathers candidate ids from the drawing or from the command's own set and
 * lets one of the search methods thin the list in place. What remains, joined with the earlier ids
 * when appending, goes into the document's current selection. With `include` off the search
 * methods keep what fails the criterion.
 */
#include "VyQtCommandSmartSelect.h"
#include "CVyCommandContext.h"
#include "CVyConstraintUtils.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyPropertyDescription.h"
#include "CVySelectionSet.h"
#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbDimension.h"
#include "OdResBuf.h"
#include "VyDlgSmartSelect.h"
#include "VySmartSelectCompare.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyQtCommandSmartSelect", text);
}

void message(const QString& text)
{
  CVySystemServices* services = GetVySystemServices();
  if (services)
    services->MessageBox(CVyString(text), services->GetApplicationServices()->getProductName(), 0);
}

bool isCloud(const OdDbBlockReference* reference)
{
  return !reference->xData(OdString(L"PE_CLOUD")).isNull();
}

bool isExternal(const OdDbBlockReference* reference)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
  return block && block->isFromExternalReference();
}

bool spaceHoldsEntities(CVyCommandContext* context)
{
  CVyDocument* document = context->getDocument();
  CVyDatabase* database = document ? document->GetDatabase() : nullptr;
  OdDbBlockTableRecordPtr space =
    database ? OdDbBlockTableRecord::cast(database->GetActiveBlockId().openObject().get()) : OdDbBlockTableRecordPtr();
  if (space.isNull())
    return false;
  // The second argument skips erased entities, so a space that holds nothing else counts as empty.
  OdDbObjectIteratorPtr it = space->newIterator(true, true);
  return !it->done();
}

// One pass of in-place filtering: the ids `keep` accepts stay, in their order.
template <class Keep>
int filterIds(std::vector<OdDbObjectId>& ids, Keep keep)
{
  ids.erase(std::remove_if(ids.begin(), ids.end(), [&](const OdDbObjectId& id) { return !keep(id); }), ids.end());
  return int(ids.size());
}

// Null when the id does not open or is no entity; the filters below have to handle that case
// themselves.
OdDbEntityPtr openEntity(const OdDbObjectId& id)
{
  return OdDbEntity::cast(id.openObject().get());
}

// Style and colour properties are searched through the entity check; the others by value.
bool isStyleOrColor(const CVySmartSelectSearchItem& item)
{
  // Needs a property; searchAndSelect() sees to that before it calls searchOneType(). A value type
  // of 0 means that the description names none, and the type of the entered value decides. A
  // colour value counts here when the property has no GUID; with one, it is compared by value.
  const CVyPropertyType& type = item.property->GetPropertyType();
  if (type.IsStyle() || type.IsBackgroundColor())
    return true;
  const int valueType = type.GetValueType() == 0 ? int(item.value.type()) : type.GetValueType();
  return type.GetGUID().isEmpty() && valueType == CVyVariant::kColor;
}
} // namespace

OdString CVyQtCommandSmartSelect::localName() const
{
  return CVyString(QCoreApplication::translate("CVyQtCommandSmartSelect", "SMARTSELECT",
                                               "Command Name: Needs to be unique and all uppercase."));
}

bool CVyQtCommandSmartSelect::checkEntity(OdSmartPtr<OdDbEntity> entity, CVySmartSelectSearchItem item) const
{
  if (entity.isNull())
    return false;
  // The type is compared as translated text, so it has to be in the same language as tr() gives
  // here. Clouds are block references marked by xdata, which is why "Block" must reject them and
  // "Cloud" must demand the mark.
  const QString type = item.objectType.toQString();
  if (const auto* reference = dynamic_cast<const OdDbBlockReference*>(entity.get()))
  {
    const bool cloud = isCloud(reference);
    if (type.compare(tr("Block"), Qt::CaseInsensitive) == 0 && cloud)
      return false;
    if (type.compare(tr("Cloud"), Qt::CaseInsensitive) == 0 && !cloud)
      return false;
  }
  else if (const auto* dimension = dynamic_cast<const OdDbDimension*>(entity.get()))
  {
    // A dynamic constraint passes with dimensionType 2 and an ordinary dimension with another
    // value. Without the constraint utilities the kind is not tested.
    if (GetConstraintUtils() && dimension->isConstraintDynamic() != (item.dimensionType == 2))
      return false;
  }
  return CVySmartSelectCompare::compareEntity(entity.get(), item);
}

int CVyQtCommandSmartSelect::searchMult(std::vector<OdDbObjectId>& ids, CVySmartSelectSearchItem item) const
{
  // An id that opens to no entity is dropped in both modes, since there is nothing to compare.
  return filterIds(ids, [&](const OdDbObjectId& id) {
    OdDbEntityPtr entity = openEntity(id);
    return entity && checkEntity(entity, item) == item.include;
  });
}

int CVyQtCommandSmartSelect::searchOneType(std::vector<OdDbObjectId>& ids, const OdRxClass* objectClass,
                                           CVySmartSelectSearchItem item) const
{
  if (ids.empty())
    return 0;
  if (isStyleOrColor(item))
    return filterIds(ids, [&](const OdDbObjectId& id) {
      OdDbEntityPtr entity = openEntity(id);
      // The class must match exactly; derived classes do not count. Entities of another class fail
      // the criterion and so stay when excluding: with "red lines" excluded, a red line goes,
      // while a blue line and a red circle stay.
      bool ofType = entity && entity->isA() == objectClass;
      if (ofType)
        if (const auto* reference = dynamic_cast<const OdDbBlockReference*>(entity.get()))
          ofType = item.isReferenceSuitable(OdDbBlockReference::cast(reference));
      if (!ofType)
        return !item.include;
      return checkEntity(entity, item) == item.include;
    });
  // Every entity of the class is compared by its value: no reference or dimension kinds.
  return filterIds(ids, [&](const OdDbObjectId& id) {
    OdDbEntityPtr entity = openEntity(id);
    if (!entity || entity->isA() != objectClass)
      return !item.include;
    return CVySmartSelectCompare::compareEntity(entity.get(), item) == item.include;
  });
}

int CVyQtCommandSmartSelect::searchSpecifyAll(std::vector<OdDbObjectId>& ids, CVySmartSelectSearchItem item) const
{
  const bool references = item.objectClass == OdDbBlockReference::desc();
  const bool dimensions = item.objectClass && item.objectClass->isDerivedFrom(OdDbDimension::desc());
  return filterIds(ids, [&](const OdDbObjectId& id) {
    OdDbEntityPtr entity = openEntity(id);
    bool passes = entity && entity->isA() == item.objectClass;
    if (passes && references)
    {
      // The cast relies on isA() having matched the block reference class. Type 1 takes plain
      // blocks, 2 external references and 3 clouds; an external reference therefore fails type 1.
      const auto* reference = static_cast<const OdDbBlockReference*>(entity.get());
      const bool external = isExternal(reference), cloud = isCloud(reference);
      passes = (item.referenceType == 2 && external) || (item.referenceType == 3 && cloud) ||
               (item.referenceType == 1 && !external && !cloud);
    }
    if (!item.include)
      return !passes;
    // The cast holds because `passes` means that the entity's class is objectClass, which derives
    // from OdDbDimension here.
    if (passes && dimensions)
      passes = static_cast<const OdDbDimension*>(entity.get())->isConstraintDynamic() == (item.dimensionType == 2);
    return passes;
  });
}

void CVyQtCommandSmartSelect::searchAndSelect(CVyCommandContext* context, CVySelectionSet* commandSet,
                                              const CVySmartSelectSearchItem& item)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVySelectionSet* current = context->getDocument()->GetCurrentSelection();
  std::vector<OdDbObjectId> ids;
  if (item.applyToDrawing)
  {
    std::unique_ptr<CVySelectionSet> all(CreateVySelectionSet(context));
    all->SetSelectionFlags(all->GetSelectionFlags() | CVySelectionSet::kSelectAllFlags);
    all->SelectAll(0);
    ids = all->Ids();
  }
  else
    ids = commandSet->Ids();
  // Copied before the clearing below, because the append step needs the ids that the set held
  // before the search.
  const std::vector<OdDbObjectId> before = commandSet->Ids();
  if (!item.appendToSelection)
    commandSet->Clear();

  // SpecifyAll needs no property, and over several types it keeps the candidates unfiltered. The
  // searches that read item.property are reached only with a property present.
  const bool specifyAll = item.operation == OperatorType::SpecifyAll;
  // A type that lists no property leaves the criterion without one: nothing is selected.
  if (!item.property && !specifyAll)
    ids.clear();
  else if (specifyAll && item.multipleTypes)
    ;
  else if (specifyAll)
    searchSpecifyAll(ids, item);
  else if (item.multipleTypes && (!item.objectClass || item.objectClass == OdDbEntity::desc()))
    searchMult(ids, item);
  else
    searchOneType(ids, item.objectClass, item);

  if (!ids.empty() && item.appendToSelection)
  {
    // Puts the found ids first and then the earlier ones not among them: found {A, B} and earlier
    // {B, C} give {A, B, C}, reported as 3 items. When nothing is found this step is skipped, and
    // the current selection stays as it is.
    std::unordered_set<OdDbStub*> found;
    for (const OdDbObjectId& id : ids)
      found.insert(id.stub());
    for (const OdDbObjectId& id : before)
      if (found.insert(id.stub()).second)
        ids.push_back(id);
    commandSet->Clear();
  }
  // The pick-first entities stay selected while the command runs; unless the result joins
  // them, it takes their place, so that entities removed by the search end unselected.
  if (!item.appendToSelection)
    current->ClearAndUnhighlight();
  current->AddIds(ids);
  io->PrintMessage(CVyString(tr("%1 item(s) selected").arg(ids.size())));
}

int CVyQtCommandSmartSelect::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io || !context->getDocument())
    return kVyError;
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  io->DoSSGet(CVyUserIO::kSelectPickfirst, set.get(), 0x7f1ff, CVyString(), CVyString(), nullptr, nullptr, false, 0x79);
  // The dialog keeps the raw pointer to the set, so the set is declared first and outlives it.
  CVyDlgSmartSelect dialog(context, io, set.get(), nullptr);
  for (;;)
  {
    if (!spaceHoldsEntities(context))
    {
      message(tr("No entities to select."));
      break;
    }
    if (!dialog.hasEntityTypes())
    {
      message(tr("Entities in drawing are not supported."));
      break;
    }
    const int result = dialog.exec();
    const CVySmartSelectSearchItem item = dialog.searchItem;
    if (result == 1)
    {
      searchAndSelect(context, set.get(), item);
      break;
    }
    if (result != 2)
      break;
    // The set is emptied so that the prompt starts afresh. If nothing is picked the old ids return
    // and the dialog keeps its scope; otherwise it is told of the new selection before it is shown
    // again.
    const std::vector<OdDbObjectId> kept = set->Ids();
    set->Clear();
    io->DoSSGet(CVyUserIO::kSelectAsk, set.get(), 0x7f1ff, CVyString(), CVyString(), nullptr, nullptr, false, 0x78);
    if (set->IsEmpty())
      set->AddIds(kept);
    else
      dialog.newCurrentSelection();
  }
  set->ClearAndUnhighlight();
  return kVyNormal;
}
