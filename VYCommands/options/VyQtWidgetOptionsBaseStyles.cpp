// The style lists and style copies that the style pages of the Options dialog share.
#include "VyQtWidgetOptionsBase.h"

#include "CVyDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbIdMapping.h"
#include "OdDbLinetypeTable.h"
#include "OdDbMlineStyle.h"
#include "VyDlgNOptions.h"

namespace
{
OdDbDictionaryPtr richLineDictionary(OdDbDatabase* db, OdDb::OpenMode mode)
{
  return OdDbDictionary::cast(db->getMLStyleDictionaryId(true).openObject(mode).get());
}

std::vector<OdDbObjectId> richLineStyleIds(OdDbDatabase* db)
{
  std::vector<OdDbObjectId> ids;
  OdDbDictionaryPtr dict = richLineDictionary(db, OdDb::kForRead);
  for (OdDbDictionaryIteratorPtr it = dict->newIterator(OdRx::kDictSorted); !it->done(); it->next())
    ids.push_back(it->objectId());
  return ids;
}

CVyString shownName(const OdString& name)
{
  return name.iCompare(L"STANDARD") == 0 ? CVyString(L"Standard") : CVyString(name);
}

// The ids of `drawing` whose reference count says they are in use; the current style counts
// as not in use when nothing but being current references it.
std::vector<OdDbObjectId> usedIds(CVyDatabase* drawing, OdUInt32 currentOnly)
{
  const std::vector<OdDbObjectId> ids = richLineStyleIds(drawing);
  const OdDbObjectId current = drawing->getCMLSTYLE();
  std::vector<OdUInt32> counts;
  drawing->countHardReferences(ids, counts);
  std::vector<OdDbObjectId> kept;
  for (size_t i = 0; i < ids.size(); ++i)
    if (counts[i] != 0 && !(ids[i] == current && counts[i] == currentOnly))
      kept.push_back(ids[i]);
  return kept;
}
} // namespace

void CVyQtWidgetOptionsBase::GetRichLineStyles(CVyDatabase* working, CVyDatabase* drawing,
                                               std::vector<CVyString>& all, std::vector<CVyString>* used)
{
  all.clear();
  for (const OdDbObjectId& id : richLineStyleIds(working))
    if (OdDbMlineStylePtr style = OdDbMlineStyle::cast(id.openObject().get()))
      all.push_back(CVyString(style->name()));
  if (!used)
    return;
  CVyDlgNOptions* dialog = CVyDlgNOptions::ms_inst;
  std::vector<OdDbObjectId> kept = usedIds(drawing, 2);
  const OdDbObjectId workingCurrent = working->getCMLSTYLE();
  OdDbObjectId counterpart;
  if (dialog)
    dialog->GetOriginalStyleId(workingCurrent, counterpart);
  const bool listed = std::find(kept.begin(), kept.end(), workingCurrent) != kept.end() ||
                      (!counterpart.isNull() && std::find(kept.begin(), kept.end(), counterpart) != kept.end());
  if (!workingCurrent.isNull() && !listed)
    kept.push_back(workingCurrent);
  used->clear();
  for (OdDbObjectId id : kept)
  {
    if (dialog && id.database() == dialog->GetOriginalDatabase())
    {
      OdDbObjectId temp;
      dialog->GetTempStyleId(id, temp);
      if (!temp.isNull())
        id = temp;
    }
    if (OdDbMlineStylePtr style = OdDbMlineStyle::cast(id.openObject().get()))
      used->push_back(shownName(style->name()));
  }
}

namespace
{
// The target drawing's linestyle of the element's linestyle name (the source drawing's CELTYPE
// for one that does not open), else its Continuous.
OdDbObjectId targetLinetype(OdDbDatabase* target, OdDbDatabase* source, const OdDbObjectId& id)
{
  OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(id.openObject().get());
  if (!record && source)
    record = OdDbLinetypeTableRecord::cast(source->getCELTYPE().openObject().get());
  OdDbLinetypeTablePtr table = target->getLinetypeTableId().safeOpenObject();
  const OdDbObjectId found = record ? table->getAt(record->getName()) : OdDbObjectId();
  return found.isNull() ? table->getAt(L"Continuous") : found;
}
} // namespace

void CVyQtWidgetOptionsBase::CopyRichLineStyle(OdSmartPtr<OdDbMlineStyle> target, OdSmartPtr<OdDbMlineStyle> source,
                                               OdCmColor* colour)
{
  if (!target || !source || !target->database())
    return;
  target->setDescription(source->description());
  target->setEndAngle(source->endAngle());
  target->setEndInnerArcs(source->endInnerArcs());
  target->setEndRoundCap(source->endRoundCap());
  target->setEndSquareCap(source->endSquareCap());
  target->setFillColor(source->fillColor());
  target->setFilled(source->filled());
  target->setStartAngle(source->startAngle());
  target->setStartInnerArcs(source->startInnerArcs());
  target->setStartRoundCap(source->startRoundCap());
  target->setStartSquareCap(source->startSquareCap());
  target->setShowMiters(source->showMiters());
  const int count = source->numElements();
  for (int i = 0; i < count; ++i)
  {
    double offset = 0;
    OdCmColor color;
    OdDbObjectId linetype;
    source->getElementAt(i, offset, color, linetype);
    if (colour)
      color = *colour;
    linetype = targetLinetype(target->database(), source->database(), linetype);
    if (i < target->numElements())
      target->setElement(i, offset, color, linetype);
    else
      target->addElement(offset, color, linetype, true);
  }
  while (target->numElements() > count)
    target->removeElementAt(target->numElements() - 1);
}

void CVyQtWidgetOptionsBase::CopyRichLineStyles(OdSmartPtr<CVyDatabase> target, OdSmartPtr<CVyDatabase> source)
{
  if (!target || !source)
    return;
  OdDbLinetypeTablePtr targetLinetypes = target->getLinetypeTableId().safeOpenObject();
  OdDbLinetypeTablePtr sourceLinetypes = source->getLinetypeTableId().safeOpenObject();
  OdDbObjectIdArray missing;
  for (OdDbSymbolTableIteratorPtr it = sourceLinetypes->newIterator(); !it->done(); it->step())
    if (OdDbSymbolTableRecordPtr record = it->getRecord())
      if (!targetLinetypes->has(record->getName()))
        missing.push_back(it->getRecordId());
  targetLinetypes = OdDbLinetypeTablePtr();
  if (!missing.empty())
  {
    OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcWblock, target.get());
    source->wblockCloneObjects(missing, target->getLinetypeTableId(), *mapping, OdDb::kDrcReplace, false);
  }
  std::vector<CVyString> names;
  GetRichLineStyles(source.get(), source.get(), names, nullptr);
  OdDbDictionaryPtr targetDict = richLineDictionary(target.get(), OdDb::kForWrite);
  OdDbDictionaryPtr sourceDict = richLineDictionary(source.get(), OdDb::kForRead);
  for (const CVyString& name : names)
  {
    OdDbMlineStylePtr style = OdDbMlineStyle::cast(targetDict->getAt(name, OdDb::kForWrite).get());
    if (!style)
    {
      style = OdDbMlineStyle::createObject();
      style->setName(name);
      targetDict->setAt(name, style);
    }
    if (OdDbMlineStylePtr from = OdDbMlineStyle::cast(sourceDict->getAt(name, OdDb::kForRead).get()))
      CopyRichLineStyle(style, from, nullptr);
  }
  OdDbMlineStylePtr current = OdDbMlineStyle::cast(source->getCMLSTYLE().openObject().get());
  if (!current)
    return;
  const OdDbObjectId same = targetDict->getAt(current->name());
  if (same.isNull())
    return;
  try
  {
    target->setCMLSTYLE(same);
  }
  catch (const OdError&)
  {
    // A drawing that refuses the style keeps its current one.
  }
}
