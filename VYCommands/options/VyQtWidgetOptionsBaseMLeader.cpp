// The copies of multileader styles that the style pages of the Options dialog share.
#include "VyQtWidgetOptionsBase.h"

#include "CVyDatabase.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbLinetypeTable.h"
#include "OdDbMLeaderStyle.h"
#include "OdDbTextStyleTable.h"
#include "OdDmUtil.h"
#include "VyDlgNOptions.h"

namespace
{
OdDbDictionaryPtr mleaderDictionary(OdDbDatabase* db, OdDb::OpenMode mode)
{
  return OdDbDictionary::cast(db->getMLeaderStyleDictionaryId(true).openObject(mode).get());
}

// The record of the same name (without case) in a table of the drawing; null when none.
OdDbObjectId sameNamed(OdDbObjectId table, OdDbObjectId record)
{
  OdDbSymbolTableRecordPtr named = OdDbSymbolTableRecord::cast(record.openObject().get());
  OdDbSymbolTablePtr target = OdDbSymbolTable::cast(table.openObject().get());
  if (!named || !target)
    return OdDbObjectId();
  for (OdDbSymbolTableIteratorPtr it = target->newIterator(); !it->done(); it->step())
    if (OdDbSymbolTableRecordPtr r = it->getRecord())
      if (r->getName().iCompare(named->getName()) == 0)
        return it->getRecordId();
  return OdDbObjectId();
}

// A style's references taken over from another drawing name the target drawing's records of
// the same names: linestyle (else by block), arrow and content block (else none), text style
// (else Standard). No id of the other drawing is left behind.
void renameReferences(OdDbMLeaderStyle* style, OdDbDatabase* db)
{
  const OdDbObjectId linetype = sameNamed(db->getLinetypeTableId(), style->leaderLineTypeId());
  style->setLeaderLineTypeId(linetype.isNull() ? db->getLinetypeByBlockId() : linetype);
  style->setArrowSymbolId(sameNamed(db->getBlockTableId(), style->arrowSymbolId()));
  style->setBlockId(sameNamed(db->getBlockTableId(), style->blockId()));
  const OdDbObjectId text = sameNamed(db->getTextStyleTableId(), style->textStyleId());
  style->setTextStyleId(text.isNull() ? db->getTextStyleStandardId() : text);
}
} // namespace

bool CVyQtWidgetOptionsBase::CopyMLeaderStyle(OdSmartPtr<OdDbMLeaderStyle> source)
{
  CVyDlgNOptions* dialog = CVyDlgNOptions::ms_inst;
  if (!source || !dialog || !dialog->GetOriginalDatabase())
    return false;
  OdDbDatabase* db = dialog->GetOriginalDatabase();
  const OdString name = source->getName();
  OdDbObjectId targetId;
  OdDbDictionaryPtr dict = mleaderDictionary(db, OdDb::kForRead);
  for (OdDbDictionaryIteratorPtr it = dict->newIterator(OdRx::kDictSorted); !it->done() && targetId.isNull(); it->next())
    if (OdDbMLeaderStylePtr style = OdDbMLeaderStyle::cast(it->objectId().openObject().get()))
      if (CVyString(style->getName()).compareNoCase(CVyString(name)) == 0)
        targetId = it->objectId();
  if (targetId.isNull())
    return false;
  OdDbMLeaderStylePtr target = targetId.safeOpenObject(OdDb::kForWrite);
  target->setLeaderLineType(source->leaderLineType());
  target->setLeaderLineColor(source->leaderLineColor());
  target->setLeaderLineWeight(source->leaderLineWeight());
  target->setArrowSize(source->arrowSize());
  // The default arrow is carried as it is: a target that had a custom arrow takes it too.
  if (source->arrowSymbolId().isNull())
    target->setArrowSymbolId(OdDbObjectId());
  else if (OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(source->arrowSymbolId().openObject().get()))
  {
    const OdDbObjectId arrow = OdDmUtil::getArrowId(block->getName(), db);
    if (!arrow.isNull())
      target->setArrowSymbolId(arrow);
  }
  if (OdDbLinetypeTableRecord::cast(source->leaderLineTypeId().openObject().get()))
  {
    const OdDbObjectId linetype = sameNamed(db->getLinetypeTableId(), source->leaderLineTypeId());
    if (!linetype.isNull())
      target->setLeaderLineTypeId(linetype);
  }
  return true;
}

void CVyQtWidgetOptionsBase::CopyMLeaderStyles(OdSmartPtr<CVyDatabase> target, OdSmartPtr<CVyDatabase> source)
{
  if (!target || !source)
    return;
  std::vector<OdDbObjectId> ids;
  GetMLeaderStyles(source.get(), source.get(), ids, nullptr);
  OdDbDictionaryPtr targetDict = mleaderDictionary(target.get(), OdDb::kForWrite);
  OdDbDictionaryPtr sourceDict = mleaderDictionary(source.get(), OdDb::kForRead);
  for (OdDbObjectId id : ids)
  {
    OdDbMLeaderStylePtr from = OdDbMLeaderStyle::cast(id.openObject().get());
    if (!from)
      continue;
    const OdString name = from->getName();
    OdDbMLeaderStylePtr style = OdDbMLeaderStyle::cast(targetDict->getAt(name, OdDb::kForWrite).get());
    if (!style)
    {
      style = OdDbMLeaderStyle::createObject();
      style->setName(name);
      targetDict->setAt(name, style);
    }
    if (OdDbMLeaderStylePtr same = OdDbMLeaderStyle::cast(sourceDict->getAt(name, OdDb::kForRead).get()))
    {
      style->copySettingsFrom(same);
      if (target.get() != source.get())
        renameReferences(style, target.get());
    }
  }
  OdDbMLeaderStylePtr current = OdDbMLeaderStyle::cast(source->mleaderstyle().openObject().get());
  if (!current)
    return;
  const OdDbObjectId same = targetDict->getAt(current->getName());
  if (same.isNull())
    return;
  try
  {
    target->setMLeaderstyle(same);
  }
  catch (const OdError&)
  {
    // A drawing that refuses the style keeps its current one.
  }
}
