#pragma once
#include "OdDbVertex.h"
#include "OdGePoint3d.h"

// A vertex of a polygon mesh, in world coordinates: simple, a control vertex of a smoothed
// mesh, or a vertex smoothing added.
class OdDbPolygonMeshVertex : public OdDbVertex
{
public:
  VYRX_DECLARE_MEMBERS(OdDbPolygonMeshVertex);

  enum Vertex3dType
  {
    k3dSimpleVertex = 0,
    k3dControlVertex = 1,
    k3dFitVertex = 2
  };

  Vertex3dType vertexType() const;
  void setVertexType(Vertex3dType type);
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdGePoint3d m_position;
  Vertex3dType m_type = k3dSimpleVertex;
};
typedef OdSmartPtr<OdDbPolygonMeshVertex> OdDbPolygonMeshVertexPtr;
