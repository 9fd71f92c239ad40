#pragma once
#include "OdDbPointVertex.h"

// A vertex of a 3D polyline: drawn, a spline frame point, or added by spline fitting.
class OdDb3dPolylineVertex : public OdDbPointVertex
{
public:
  VYRX_DECLARE_MEMBERS(OdDb3dPolylineVertex);

protected:
  const wchar_t* marker() const override { return L"AcDb3dPolylineVertex"; }
  int kindFlag() const override { return 32; }
};
typedef OdSmartPtr<OdDb3dPolylineVertex> OdDb3dPolylineVertexPtr;
