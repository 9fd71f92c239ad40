// The text, table and multileader style lists that the style pages of the Options dialog share.
#include "VyQtWidgetOptionsBase.h"

#include "CVyDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbMLeaderStyle.h"
#include "OdDbStandardNames.h"
#include "OdDbTableStyle.h"
#include "OdDbTextStyleTable.h"
#include "VyStyleUse.h"

namespace
{
// A dictionary that cannot be opened gives an empty list. The entries are not checked for type, so
// callers cast each id themselves.
std::vector<OdDbObjectId> dictionaryIds(OdDbObjectId dictionary)
{
  std::vector<OdDbObjectId> ids;
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictionary.openObject().get());
  if (dict)
    for (OdDbDictionaryIteratorPtr it = dict->newIterator(OdRx::kDictSorted); !it->done(); it->next())
      ids.push_back(it->objectId());
  return ids;
}

// Returns every record of the table, shape file entries included; GetTextStyles filters those out
// for its own list.
std::vector<OdDbObjectId> textStyleIds(CVyDatabase* db)
{
  std::vector<OdDbObjectId> ids;
  OdDbSymbolTablePtr table = db->getTextStyleTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    ids.push_back(it->getRecordId());
  return ids;
}

// A failed cast returns false and leaves the name as it was, so one template serves all three
// style kinds below.
template <class Style> bool styleName(OdDbObjectId id, CVyString& name)
{
  OdSmartPtr<Style> style = Style::cast(id.openObject().get());
  if (style)
    name = style->getName();
  return style.get() != nullptr;
}

const VyStyleKind kTextKind{textStyleIds, [](CVyDatabase* db) { return db->getTEXTSTYLE(); }, 1,
                            styleName<OdDbTextStyleTableRecord>, false};
// The current style comes from GetActiveTableStyle, which can set or even create a style, so
// asking for it may change the database it is given.
const VyStyleKind kTableKind{[](CVyDatabase* db) { return dictionaryIds(db->getTableStyleDictionaryId(true)); },
                             [](CVyDatabase* db) { return CVyQtWidgetOptionsBase::GetActiveTableStyle(db); }, 1,
                             styleName<OdDbTableStyle>, false};
const VyStyleKind kMLeaderKind{[](CVyDatabase* db) { return dictionaryIds(db->getMLeaderStyleDictionaryId(true)); },
                               [](CVyDatabase* db) { return db->mleaderstyle(); }, 1, styleName<OdDbMLeaderStyle>,
                               true};
} // namespace

void CVyQtWidgetOptionsBase::GetTextStyles(CVyDatabase* working, CVyDatabase* drawing, std::vector<CVyString>& all,
                                           std::vector<CVyString>* used)
{
  all.clear();
  for (OdDbObjectId id : textStyleIds(working))
  {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(id.openObject().get());
    // The text style table also holds the entries for shape files, which are no styles a user can
    // pick; they and nameless records are skipped.
    if (style && !style->getName().isEmpty() && !style->isShapeFile())
      all.push_back(CVyString(style->getName()));
  }
  if (used)
    VyCollectUsedStyles(kTextKind, working, drawing, *used);
}

void CVyQtWidgetOptionsBase::GetTableStyles(CVyDatabase* working, CVyDatabase* drawing, std::vector<CVyString>& all,
                                            std::vector<CVyString>* used)
{
  all.clear();
  for (OdDbObjectId id : dictionaryIds(working->getTableStyleDictionaryId(true)))
    if (OdDbTableStylePtr style = OdDbTableStyle::cast(id.openObject().get()))
      all.push_back(CVyString(style->getName()));
  if (used)
    VyCollectUsedStyles(kTableKind, working, drawing, *used);
}

// Unlike the text and table lists, this one returns ids of the working database for all styles,
// but still names for those in use.
void CVyQtWidgetOptionsBase::GetMLeaderStyles(CVyDatabase* working, CVyDatabase* drawing, OdDbObjectIdArray& all,
                                              std::vector<CVyString>* used)
{
  all.clear();
  // The cast serves only as a type test; dictionary entries of another class are dropped.
  for (OdDbObjectId id : dictionaryIds(working->getMLeaderStyleDictionaryId(true)))
    if (OdDbMLeaderStyle::cast(id.openObject().get()))
      all.push_back(id);
  if (used)
    VyCollectUsedStyles(kMLeaderKind, working, drawing, *used);
}

// Falls back in steps when the database has no current table style: the first entry in sorted
// order, then a newly made Standard. With "Alpha" and "Standard" present and none current, Alpha
// is chosen. The choice is stored in the database, so the next call returns at the first test.
OdDbObjectId CVyQtWidgetOptionsBase::GetActiveTableStyle(OdDbDatabase* db)
{
  OdDbObjectId current = db->tablestyle();
  if (!current.isNull())
    return current;
  const std::vector<OdDbObjectId> ids = dictionaryIds(db->getTableStyleDictionaryId(true));
  if (!ids.empty())
    current = ids.front();
  else
  {
    OdDbTableStylePtr style = OdDbTableStyle::createObject();
    style->setName(standardStr);
    style->setDatabaseDefaults(db);
    OdDbDictionaryPtr dict = db->getTableStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    // The new style gets its id only by entering the dictionary, so setAt must come before the id
    // is made current.
    current = dict->setAt(standardStr, style);
  }
  db->setTablestyle(current);
  return current;
}
