#pragma once
#include "OdDbVertex.h"
#include "OdGePoint3d.h"

// A vertex at a point in world coordinates that is drawn, a control vertex of a fitted
// curve or surface, or one that fitting added: the 3D polyline's and the polygon mesh's.
class OdDbPointVertex : public OdDbVertex
{
public:
  VYRX_DECLARE_MEMBERS(OdDbPointVertex);

  enum Vertex3dType
  {
    k3dSimpleVertex = 0,
    k3dControlVertex = 1,
    k3dFitVertex = 2
  };

  Vertex3dType vertexType() const;
  void setVertexType(Vertex3dType type);
  OdGePoint3d position() const;
  // Raises OdError(eInvalidInput) for a point that is not finite.
  void setPosition(const OdGePoint3d& position);

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

protected:
  // The subclass marker and the flag bit of the kind in files.
  virtual const wchar_t* marker() const { return L""; }
  virtual int kindFlag() const { return 0; }

private:
  OdGePoint3d m_position;
  Vertex3dType m_type = k3dSimpleVertex;
};
