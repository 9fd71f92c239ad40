#pragma once
#include "OdDbObject.h"
#include "OdResBuf.h"

// Data of an application as a list of typed items, kept in a dictionary.
class OdDbXrecord : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbXrecord);
  // A copy of the items, or null when there are none.
  OdResBufPtr rbChain() const;
  OdResult setFromRbChain(const OdResBuf* chain);

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdResBufPtr m_items;
  OdInt16 m_cloning = 1;
};
typedef OdSmartPtr<OdDbXrecord> OdDbXrecordPtr;
