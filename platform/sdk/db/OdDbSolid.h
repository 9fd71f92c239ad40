#pragma once
#include "OdDbQuadEntity.h"

// A filled 2D quadrilateral or triangle.
class OdDbSolid : public OdDbPlanarQuad
{
public:
  VYRX_DECLARE_MEMBERS(OdDbSolid);

protected:
  const wchar_t* subclassMarker() const override { return L"AcDbTrace"; }
};
typedef OdSmartPtr<OdDbSolid> OdDbSolidPtr;
