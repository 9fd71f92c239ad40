#pragma once
#include "OdDbVertex.h"
#include "OdGePoint3d.h"

// A corner point of a polyface mesh, in world coordinates; faces name it by its place.
class OdDbPolyFaceMeshVertex : public OdDbVertex
{
public:
  VYRX_DECLARE_MEMBERS(OdDbPolyFaceMeshVertex);
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdGePoint3d m_position;
};
typedef OdSmartPtr<OdDbPolyFaceMeshVertex> OdDbPolyFaceMeshVertexPtr;
