/*
 * Writes and reads a registered application record, whose own data is just its name and flags.
 */
#include "OdDbRegAppTable.h"
#include "OdDbFiler.h"

VYDB_DEFINE_TABLE(OdDbRegAppTable, OdDbRegAppTableRecord)
VYRX_DEFINE_MEMBERS2(OdDbRegAppTableRecord, OdDbSymbolTableRecord, L"APPID", L"");

void OdDbRegAppTableRecord::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbSymbolTableRecord::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbRegAppTableRecord");
  f->wrString(2, m_name);
  f->wrInt16(70, m_flags);
}

OdResult OdDbRegAppTableRecord::dxfInFields(OdDbDxfFiler* f)
{
  OdDbSymbolTableRecord::dxfInFields(f);
  // Data without this subclass part is accepted, and the name and flags are not changed here.
  if (!f->atSubclassData(L"AcDbRegAppTableRecord"))
    return eOk;
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    if (code == 2)
      readName(f);
    else if (code == 70)
      m_flags = f->rdInt16();
  }
  return eOk;
}
