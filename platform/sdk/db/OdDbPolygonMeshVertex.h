#pragma once
#include "OdDbPointVertex.h"

// A vertex of a polygon mesh: simple, a control vertex of a smoothed mesh, or a vertex
// smoothing added.
class OdDbPolygonMeshVertex : public OdDbPointVertex
{
public:
  VYRX_DECLARE_MEMBERS(OdDbPolygonMeshVertex);

protected:
  const wchar_t* marker() const override { return L"AcDbPolygonMeshVertex"; }
  int kindFlag() const override { return 64; }
};
typedef OdSmartPtr<OdDbPolygonMeshVertex> OdDbPolygonMeshVertexPtr;
