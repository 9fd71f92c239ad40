// The dimension style lists and the copy of a dimension style that the style pages share.
#include "VyQtWidgetOptionsBase.h"

#include "CVyDatabase.h"
#include "OdDbBlockTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbOtherTables.h"
#include "OdDbTextStyleTable.h"
#include "OdResBuf.h"
#include "VyDlgNOptions.h"
#include "VyStyleUse.h"

#include <algorithm>

namespace
{
const wchar_t* const kBreakApp = L"ACAD_DSTYLE_DIMBREAK";

// The ids come in table order, and safeOpenObject throws rather than returning null when the table
// cannot be opened.
std::vector<OdDbObjectId> dimStyleIds(OdDbDatabase* db)
{
  std::vector<OdDbObjectId> ids;
  OdDbSymbolTablePtr table = db->getDimStyleTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    ids.push_back(it->getRecordId());
  return ids;
}

OdDbSymbolTablePtr tableOf(OdDbObjectId id)
{
  return OdDbSymbolTable::cast(id.openObject().get());
}

// The counterpart in `table` of a reference of the source; null when it has none.
OdDbObjectId mapped(const OdDbSymbolTablePtr& table, const OdDbObjectId& id)
{
  // The null test comes first, so an unset reference never reaches the lookup, which may clone a
  // record into the table.
  return id.isNull() ? OdDbObjectId() : CVyQtWidgetOptionsBase::GetRelativeBlockId(table, id);
}

// A text or colour variable that the target refuses keeps its value.
template <class Set>
void guarded(Set set)
{
  try
  {
    set();
  }
  catch (const OdError& e)
  {
    // Only this one error is swallowed. Any other leaves CopyDimStyle at once, with the variables
    // copied so far already on the target.
    if (e.code() != eInvalidSysvarValue)
      throw;
  }
}

// The callbacks through which VyCollectUsedStyles handles dimension styles: list the ids, give the
// current style, and read a name. The name reader returns false for an id that opens no dimension
// style and then leaves the name untouched.
const VyStyleKind kDimKind{[](CVyDatabase* db) { return dimStyleIds(db); },
                           [](CVyDatabase* db) { return db->getDIMSTYLE(); }, 1,
                           [](OdDbObjectId id, CVyString& name) {
                             OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(id.openObject().get());
                             if (style)
                               name = style->getName();
                             return style.get() != nullptr;
                           },
                           false};

// The first real (1040) in the application's extended data wins. Without one the size follows the
// source drawing's units: 0.125 when MEASUREMENT is 0, otherwise 3.75, and 0 for a record that
// belongs to no database.
double breakSize(const OdDbDimStyleTableRecord* source)
{
  OdDbDatabase* db = source->database();
  double size = !db ? 0.0 : db->getMEASUREMENT() == 0 ? 0.125 : 3.75;
  for (OdResBufPtr rb = source->xData(kBreakApp); rb; rb = rb->next())
    if (rb->restype() == 1040)
      return rb->getDouble();
  return size;
}

void writeBreakSize(CVyDatabase* db, OdDbDimStyleTableRecord* target, double size)
{
  // Extended data needs its application name registered in the drawing before it is attached, so
  // this precedes setXData. It happens even when the target turns out not to be open for write.
  db->registerApp(kBreakApp);
  if (!target->isWriteEnabled())
    return;
  OdResBufPtr head = OdResBuf::newRb(1001, OdString(kBreakApp));
  OdResBufPtr code = OdResBuf::newRb(1070, OdInt32(391));
  OdResBufPtr value = OdResBuf::newRb(1040, size);
  // The chain must start with the application name (1001); the 1070 code and the 1040 value follow
  // in that order, and breakSize finds the value again by its type.
  head->setNext(code.get());
  code->setNext(value.get());
  target->setXData(head.get());
}
} // namespace

void CVyQtWidgetOptionsBase::GetDimensionStyles(CVyDatabase* working, CVyDatabase* drawing,
                                                std::vector<CVyString>& all, std::vector<CVyString>* used)
{
  all.clear();
  for (const OdDbObjectId& id : dimStyleIds(working))
    all.push_back(CVyString(OdDbSymbolTableRecord::nameOf(id)));
  if (!used)
    return;
  VyCollectUsedStyles(kDimKind, working, drawing, *used);
}

void CVyQtWidgetOptionsBase::getDimStyles(CVyDatabase* working, CVyDatabase* drawing, std::vector<OdDbObjectId>& all,
                                          std::vector<OdDbObjectId>* used)
{
  all = dimStyleIds(working);
  if (!used)
    return;
  used->clear();
  std::vector<CVyString> names, usedNames;
  // The styles in use are taken by name and looked up again in the working table, so that the ids
  // handed back belong to that database and not to the drawing. A name the table lacks is left
  // out.
  GetDimensionStyles(working, drawing, names, &usedNames);
  OdDbSymbolTablePtr table = working->getDimStyleTableId().safeOpenObject();
  for (const CVyString& name : usedNames)
    if (const OdDbObjectId id = table->getAt(name); !id.isNull())
      used->push_back(id);
}

OdDbObjectId CVyQtWidgetOptionsBase::GetRelativeBlockId(OdSmartPtr<OdDbSymbolTable> table, OdDbObjectId id)
{
  // Despite the name this serves any symbol table: CopyDimStyle passes the block, text style and
  // linetype tables. Without a running dialog the static lookup does the work.
  if (CVyDlgNOptions* dialog = CVyDlgNOptions::ms_inst)
    return dialog->GetRelativeId(table, id, false);
  return CVyDlgNOptions::FindRelativeRecord(table, id);
}

// Applied to each row of VYDB_DIMVARS; the kind K picks the macro that copies the value. A row of
// kind Double turns into target->set(source->get()), while String and Color go through guarded. A
// new kind in the list needs its own VYCOPY_ macro here, or this does not compile.
#define VYCOPY_DIMVAR(N, get, set, K, code, saved, def) VYCOPY_##K(get, set)
#define VYCOPY_VALUE(get, set) target->set(source->get());
#define VYCOPY_Int VYCOPY_VALUE
#define VYCOPY_Bool VYCOPY_VALUE
#define VYCOPY_Double VYCOPY_VALUE
#define VYCOPY_Weight VYCOPY_VALUE
#define VYCOPY_Block VYCOPY_VALUE
#define VYCOPY_TextStyle VYCOPY_VALUE
#define VYCOPY_Linetype VYCOPY_VALUE
#define VYCOPY_String(get, set) guarded([&] { target->set(source->get()); });
#define VYCOPY_Color VYCOPY_String

void CVyQtWidgetOptionsBase::CopyDimStyle(CVyDatabase* db, OdSmartPtr<OdDbDimStyleTableRecord> target,
                                          OdSmartPtr<OdDbDimStyleTableRecord> source)
{
  if (!db || !target || !source)
    return;
  // Must run before the reference setters below: rows of kind Block, TextStyle or Linetype copy
  // the source's ids as they are, and those may belong to another drawing.
  VYDB_DIMVARS(VYCOPY_DIMVAR)
  // References by name in the target's drawing. A null one stays null, so that a style given
  // back its values loses an arrow it never had; one that finds nothing becomes null rather
  // than keep an id of another drawing.
  OdDbSymbolTablePtr blocks = tableOf(db->getBlockTableId());
  target->setDimblk(mapped(blocks, source->dimblk()));
  target->setDimblk1(mapped(blocks, source->dimblk1()));
  target->setDimblk2(mapped(blocks, source->dimblk2()));
  target->setDimldrblk(mapped(blocks, source->dimldrblk()));
  target->setDimtxsty(mapped(tableOf(db->getTextStyleTableId()), source->dimtxsty()));
  OdDbSymbolTablePtr linetypes = tableOf(db->getLinetypeTableId());
  target->setDimltype(mapped(linetypes, source->dimltype()));
  target->setDimltex1(mapped(linetypes, source->dimltex1()));
  target->setDimltex2(mapped(linetypes, source->dimltex2()));
  // The break size lives in extended data, outside the variable list. A source without one still
  // writes its default, so a metric source gives the target an explicit 3.75.
  writeBreakSize(db, target.get(), breakSize(source.get()));
}
