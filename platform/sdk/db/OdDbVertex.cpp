/*
 * Adds just a subclass marker to the fields of OdDbEntity, and reads nothing further itself.
 */
#include "OdDbVertex.h"
#include "OdDbFiler.h"

VYRX_DEFINE_MEMBERS(OdDbVertex, OdDbEntity);

void OdDbVertex::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbEntity::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbVertex");
}

OdResult OdDbVertex::dxfInFields(OdDbDxfFiler* f) { return OdDbEntity::dxfInFields(f); }
