/*
 * Finds a dimension style's parent or child purely through their names, and tallies embedded OLE
 * frames that were read as proxies. Both lookups use the dimension style table of the given
 * style's own database. Without a match, the search for a parent returns the id it was given,
 * while the search for a child returns the null id.
 */
#include "CVyDbExtension.h"

#include "OdDbAlignedDimension.h"
#include "OdDbDatabase.h"
#include "OdDbGenericDimension.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbProxyEntity.h"
#include "OdDbBlockTable.h"
#include "OdDbSymbolTable.h"

namespace
{
// The digit after the last "$" of a child style's name, or -1.
int childDigit(const OdString& name, OdString& parentName)
{
  const int dollar = name.reverseFind(L'$');
  // Exactly one character must follow the last "$", and the parent's name may not be empty.
  // "ISO-25$3" has its "$" at 6 and length 8, giving "ISO-25" and 3; "ISO-25$12" is refused.
  if (dollar < 1 || dollar != name.getLength() - 2)
    return -1;
  const wchar_t digit = name.getAt(dollar + 1);
  if (digit != L'0' && digit != L'2' && digit != L'3' && digit != L'4' && digit != L'6' && digit != L'7')
    return -1;
  parentName = name.left(dollar);
  return digit - L'0';
}

OdDbSymbolTablePtr dimStyleTable(OdDbDatabase* db)
{
  return db ? OdDbSymbolTable::cast(db->getDimStyleTableId().openObject().get()) : OdDbSymbolTablePtr();
}
} // namespace

OdDbObjectId CVyDbExtension::vyGetDimstyleParentId(const OdDbObjectId& style) const
{
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(style.openObject().get());
  OdString parentName;
  if (!record || childDigit(record->getName(), parentName) < 0)
    return style;
  OdDbSymbolTablePtr table = dimStyleTable(style.database());
  const OdDbObjectId parent = table ? table->getAt(parentName) : OdDbObjectId();
  // A style whose name merely looks like a child's, with no such parent in the table, counts as
  // its own parent.
  return parent.isNull() ? style : parent;
}

OdDbObjectId CVyDbExtension::vyGetDimstyleChildId(const OdDbDimension* dimension, const OdDbObjectId& parent) const
{
  const int digit = DimstyleKindDigit(dimension);
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(parent.openObject().get());
  OdDbSymbolTablePtr table = dimStyleTable(parent.database());
  if (digit < 0 || !record || !table)
    return OdDbObjectId();
  // The digit is appended to whatever name is given, so passing a child "A$0" would look for
  // "A$0$2"; resolve the parent first.
  return table->getAt(record->getName() + OdString::format(L"$%d", digit));
}

int CVyDbExtension::DimstyleKindDigit(const OdDbDimension* dimension)
{
  if (!dimension)
    return -1;
  if (dimension->isKindOf(OdDbOrdinateDimension::desc()))
    return 6;
  if (const OdDbGenericDimension* generic = OdDbGenericDimension::cast(dimension).get())
  {
    // Two kind numbers share the angular digit and two the radius digit.
    switch (generic->dimensionKind())
    {
    case 2:
    case 5:
      return 2;
    case 3:
      return 3;
    case 4:
    case 9:
      return 4;
    default:
      return -1;
    }
  }
  // Dimensions of the remaining classes count as linear or aligned.
  return 0;
}

// Adds to the running count, so several drawings accumulate until a reset. The database must not
// be null.
void CVyDbExtension::CountUnsupportedObjects(const OdDbDatabase* database)
{
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(database->getBlockTableId().openObject().get());
  if (!blocks)
    return;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject().get());
    if (!block)
      continue;
    // Block definitions are walked, not insertions, so a frame in a block inserted ten times
    // counts once.
    for (const OdDbObjectId& id : block->entityIds())
    {
      OdDbProxyEntityPtr proxy = OdDbProxyEntity::cast(id.openObject().get());
      if (proxy && proxy->originalDxfName().iCompare(L"OLE2FRAME") == 0)
        ++m_unsupportedObjects;
    }
  }
}
