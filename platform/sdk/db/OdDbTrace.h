#pragma once
#include "OdDbQuadEntity.h"

// A wide line segment of the old kind: a filled quadrilateral given by its four corners.
class OdDbTrace : public OdDbPlanarQuad
{
public:
  VYRX_DECLARE_MEMBERS(OdDbTrace);

protected:
  const wchar_t* subclassMarker() const override { return L"AcDbTrace"; }
};
typedef OdSmartPtr<OdDbTrace> OdDbTracePtr;
