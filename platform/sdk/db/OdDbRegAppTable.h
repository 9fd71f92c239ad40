#pragma once
#include "OdDbSymbolTable.h"

VYDB_DECLARE_TABLE(OdDbRegAppTable, OdDbRegAppTableRecord, L"APPID")

// A registered application: a name under which objects carry XData.
class OdDbRegAppTableRecord : public OdDbSymbolTableRecord
{
public:
  VYRX_DECLARE_MEMBERS(OdDbRegAppTableRecord);
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
};
typedef OdSmartPtr<OdDbRegAppTableRecord> OdDbRegAppTableRecordPtr;
