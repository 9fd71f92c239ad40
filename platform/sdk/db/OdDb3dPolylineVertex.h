#pragma once
#include "OdDbVertex.h"
#include "OdGePoint3d.h"

// A vertex of a 3D polyline, in world coordinates: drawn, a spline frame point, or added by
// spline fitting.
class OdDb3dPolylineVertex : public OdDbVertex
{
public:
  VYRX_DECLARE_MEMBERS(OdDb3dPolylineVertex);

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
typedef OdSmartPtr<OdDb3dPolylineVertex> OdDb3dPolylineVertexPtr;
