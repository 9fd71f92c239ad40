// The drawing's current dimension variables read into and written from style records.
#include "OdDbDatabase.h"

#include "OdDbOtherTables.h"
#include "OdDmUtil.h"

namespace
{
// An empty name means no record and gives a null id without searching the table.
OdDbObjectId byName(OdDbObjectId table, const OdString& name)
{
  return name.isEmpty() ? OdDbObjectId() : OdDbSymbolTable::findRecord(table, name);
}

OdCmColor colorOf(OdInt32 index)
{
  OdCmColor color;
  // Color indexes run from 0 (ByBlock) to 256 (ByLayer), so the narrower type holds them.
  color.setColorIndex(OdUInt16(index));
  return color;
}
} // namespace

// The kind in each row of the variable list picks the macro below by token pasting, and the
// variable's name becomes a wide string: a Double row named DIMSCALE turns into a getSysVarDouble
// call on L"DIMSCALE". A new kind needs both a GETDIM and a SETDIM macro.
#define VYDB_GETDIM(N, get, set, K, code, saved, def) VYDB_GETDIM_##K(L## #N, set)
#define VYDB_GETDIM_Int(name, set) record->set(int(getSysVarInt(name)));
#define VYDB_GETDIM_Bool(name, set) record->set(getSysVarInt(name) != 0);
#define VYDB_GETDIM_Double(name, set) record->set(getSysVarDouble(name));
#define VYDB_GETDIM_String(name, set) record->set(getSysVarString(name));
#define VYDB_GETDIM_Color(name, set) record->set(colorOf(getSysVarInt(name)));
#define VYDB_GETDIM_Weight(name, set) record->set(OdDb::LineWeight(getSysVarInt(name)));
#define VYDB_GETDIM_Block(name, set) \
  record->set(OdDmUtil::getArrowId(getSysVarString(name), const_cast<OdDbDatabase*>(this)));
// A text style that is not found falls back to the standard one, whereas a linetype not found is
// set as null.
#define VYDB_GETDIM_TextStyle(name, set)                                    \
  {                                                                         \
    const OdDbObjectId style = byName(getTextStyleTableId(), getSysVarString(name)); \
    record->set(style.isNull() ? getTextStyleStandardId() : style);         \
  }
#define VYDB_GETDIM_Linetype(name, set) record->set(byName(getLinetypeTableId(), getSysVarString(name)));

void OdDbDatabase::getDimstyleData(OdDbDimStyleTableRecord* record) const
{
  if (!record)
    throw OdError(eNullPtr);
  // The macros refer to the parameter by name, so it must stay "record" here and in
  // setDimstyleData.
  VYDB_ALLDIMVARS(VYDB_GETDIM)
}

#define VYDB_SETDIM(N, get, set, K, code, saved, def) VYDB_SETDIM_##K(L## #N, get)
#define VYDB_SETDIM_Int(name, get) setSysVarInt(name, record->get());
#define VYDB_SETDIM_Bool(name, get) setSysVarInt(name, record->get() ? 1 : 0);
#define VYDB_SETDIM_Double(name, get) setSysVarDouble(name, record->get());
#define VYDB_SETDIM_String(name, get) setSysVarString(name, record->get());
#define VYDB_SETDIM_Color(name, get) setSysVarInt(name, record->get().colorIndex());
#define VYDB_SETDIM_Weight(name, get) setSysVarInt(name, OdInt32(record->get()));
// The variables hold names, not ids, so the record's id is turned back into the name that the
// reading side looks up.
#define VYDB_SETDIM_Block(name, get) setSysVarString(name, OdDbSymbolTableRecord::nameOf(record->get()));
#define VYDB_SETDIM_TextStyle(name, get) VYDB_SETDIM_Block(name, get)
#define VYDB_SETDIM_Linetype(name, get) VYDB_SETDIM_Block(name, get)

void OdDbDatabase::setDimstyleData(const OdDbDimStyleTableRecord* record)
{
  if (!record)
    throw OdError(eNullPtr);
  VYDB_ALLDIMVARS(VYDB_SETDIM)
}

void OdDbDatabase::setDimstyleData(OdDbObjectId style)
{
  // An id that opens as something other than a dimension style fails the cast and throws before
  // any variable is changed.
  OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::cast(style.openObject().get());
  if (!record)
    throw OdError(eInvalidInput);
  setDimstyleData(record.get());
}
