#pragma once
#include "OdDbEntity.h"
#include "OdDbComplexEntity.h"

class OdDbFaceRecord;
class OdDbPolyFaceMeshVertex;

// A mesh of faces of three or four corners that share a list of vertices: the vertices come
// first, then the face records, all owned by the mesh.
class OdDbPolyFaceMesh : public OdDbComplexEntity<OdDbEntity>
{
public:
  VYRX_DECLARE_MEMBERS(OdDbPolyFaceMesh);

  OdInt16 numVertices() const;
  OdInt16 numFaces() const;
  OdDbObjectId appendVertex(OdDbPolyFaceMeshVertex* vertex);
  OdDbObjectId appendFaceRecord(OdDbFaceRecord* face);
  // Vertices, then faces.
  OdDbObjectIteratorPtr vertexIterator() const;
  // The visible edges, an edge shared by two faces once; faces naming a vertex that does not
  // exist are left out.
  void visibleEdges(std::vector<std::pair<OdGePoint3d, OdGePoint3d>>& edges) const;

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  // One 3D face a face record, hidden edges kept hidden.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  OdResult subGetGripPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetStretchPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pick, const OdGePoint3d& last,
                             const OdGeMatrix3d& worldToEye, OdGePoint3dArray& points) const override;
  OdResult subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points, OdGsMarker,
                            OdGsMarker) const override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdGePoint3dArray points() const;
  // Each face as its corner indices (from 0; negative: hidden edge from there, as -(i+1)).
  std::vector<std::vector<int>> faces() const;

};
typedef OdSmartPtr<OdDbPolyFaceMesh> OdDbPolyFaceMeshPtr;
