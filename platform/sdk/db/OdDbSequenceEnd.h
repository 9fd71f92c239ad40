#pragma once
#include "OdDbEntity.h"

// The end marker of the entities that follow a complex entity in a file (the vertices of a
// polyline, the attributes of a block reference). Owned by that entity; has no geometry.
class OdDbSequenceEnd : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbSequenceEnd);

  // Moves with its owner.
  OdResult subTransformBy(const OdGeMatrix3d&) override { return eOk; }
  OdResult subGetGeomExtents(OdGeExtents3d&) const override { return eInvalidExtents; }
  bool subWorldDraw(OdGiWorldDraw*) const override { return true; }
};
typedef OdSmartPtr<OdDbSequenceEnd> OdDbSequenceEndPtr;
