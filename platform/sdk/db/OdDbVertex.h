#pragma once
#include "OdDbEntity.h"

// Base of the vertices that complex entities own and files write after them.
class OdDbVertex : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbVertex);
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
};
typedef OdSmartPtr<OdDbVertex> OdDbVertexPtr;
