// The current table and multileader styles: the header keeps the names of their entries in
// the style dictionaries.
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbMLeaderStyle.h"
#include "OdDbTableStyle.h"

namespace
{
OdDbObjectId entryNamed(OdDbObjectId dictionary, const OdString& name)
{
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictionary.openObject().get());
  return dict ? dict->getAt(name) : OdDbObjectId();
}

// The name of the style's entry in the dictionary; throws when the style is not one of it.
OdString keyOf(OdDbObjectId dictionary, OdDbObjectId style, OdRxClass* kind)
{
  OdDbObjectPtr object = style.openObject();
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictionary.openObject().get());
  if (!object || !object->isKindOf(kind) || !dict || !dict->has(style))
    throw OdError(eWrongObjectType);
  return dict->nameAt(style);
}
} // namespace

OdDbObjectId OdDbDatabase::tablestyle() const
{
  auto* db = const_cast<OdDbDatabase*>(this);
  const OdDbObjectId id = entryNamed(db->getTableStyleDictionaryId(false), getSysVarString(L"CTABLESTYLE"));
  return OdDbTableStyle::cast(id.openObject().get()) ? id : OdDbObjectId();
}

void OdDbDatabase::setTablestyle(OdDbObjectId style)
{
  setSysVarString(L"CTABLESTYLE", keyOf(getTableStyleDictionaryId(false), style, OdDbTableStyle::desc()));
}

OdDbObjectId OdDbDatabase::mleaderstyle() const
{
  auto* db = const_cast<OdDbDatabase*>(this);
  const OdDbObjectId id = entryNamed(db->getMLeaderStyleDictionaryId(false), getSysVarString(L"CMLEADERSTYLE"));
  return OdDbMLeaderStyle::cast(id.openObject().get()) ? id : OdDbObjectId();
}

void OdDbDatabase::setMLeaderstyle(OdDbObjectId style)
{
  setSysVarString(L"CMLEADERSTYLE", keyOf(getMLeaderStyleDictionaryId(false), style, OdDbMLeaderStyle::desc()));
}
