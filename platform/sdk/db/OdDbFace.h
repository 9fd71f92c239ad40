#pragma once
#include "OdDbQuadEntity.h"

// A 3D face: three or four corners in space (taken in order 0, 1, 2, 3) with edges that may
// be hidden.
class OdDbFace : public OdDbQuadEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbFace);
  void getVertexAt(int index, OdGePoint3d& point) const;
  void setVertexAt(int index, const OdGePoint3d& point);
  bool isEdgeVisibleAt(int index) const;
  void makeEdgeVisibleAt(int index);
  void makeEdgeInvisibleAt(int index);
  bool isOutlineEdgeVisible(int i) const override { return (m_invisible & (1 << i)) == 0; }
  OdGePoint3dArray outline() const override;

  bool subIsPlanar() const override;
  OdResult subGetPlane(OdGePlane& plane, bool& planar) const override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdInt16 m_invisible = 0;
};
typedef OdSmartPtr<OdDbFace> OdDbFacePtr;
