#pragma once
#include "OdDbVertex.h"

// A face of a polyface mesh: up to four corners given by the place (from 1) of a mesh vertex,
// 0 for the missing fourth corner of a triangle, each with the visibility of the edge that
// starts there.
class OdDbFaceRecord : public OdDbVertex
{
public:
  VYRX_DECLARE_MEMBERS(OdDbFaceRecord);
  // The index, negative when the edge starting at that corner is hidden. Corner 0 to 3;
  // others raise OdError(eInvalidIndex).
  OdInt16 getVertexAt(int corner) const;
  void setVertexAt(int corner, OdInt16 index);
  bool isEdgeVisibleAt(int corner) const;
  void makeEdgeVisibleAt(int corner);
  void makeEdgeInvisibleAt(int corner);
  // Corners in use: 3 or 4, or fewer for a degenerate record.
  int numCorners() const;
  OdResult subTransformBy(const OdGeMatrix3d&) override { return eOk; }
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdInt16 m_index[4] = {0, 0, 0, 0};
};
typedef OdSmartPtr<OdDbFaceRecord> OdDbFaceRecordPtr;
