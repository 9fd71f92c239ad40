#pragma once
#include "OdDbEntity.h"
#include "OdDbComplexEntity.h"

class OdDbPolygonMeshVertex;

// A grid of M by N vertices (N running fastest), open or closed in each direction. A smoothed
// mesh keeps its grid as control vertices and is drawn through the grid of fit vertices that
// smoothing added (its surface densities in size). The grid's edges are its geometry.
class OdDbPolygonMesh : public OdDbComplexEntity<OdDbEntity>
{
public:
  VYRX_DECLARE_MEMBERS(OdDbPolygonMesh);

  // The values of SURFTYPE, with kSimpleMesh for a mesh that is not smoothed.
  enum PolyMeshType
  {
    kSimpleMesh = 0,
    kQuadSurfaceMesh = 5,
    kCubicSurfaceMesh = 6,
    kBezierSurfaceMesh = 8
  };

  PolyMeshType polyMeshType() const;
  // Smooths (or straightens for kSimpleMesh) the mesh.
  OdResult setPolyMeshType(PolyMeshType type);
  OdResult convertToPolyMeshType(PolyMeshType type) { return setPolyMeshType(type); }
  OdInt16 mSize() const;
  void setMSize(OdInt16 size);
  OdInt16 nSize() const;
  void setNSize(OdInt16 size);
  bool isMClosed() const;
  void makeMClosed();
  void makeMOpen();
  bool isNClosed() const;
  void makeNClosed();
  void makeNOpen();
  OdInt16 mSurfaceDensity() const;
  // Raises OdError(eInvalidInput) outside 2 to 200.
  void setMSurfaceDensity(OdInt16 density);
  OdInt16 nSurfaceDensity() const;
  void setNSurfaceDensity(OdInt16 density);

  OdDbObjectId appendVertex(OdDbPolygonMeshVertex* vertex);
  OdDbObjectIteratorPtr vertexIterator() const;
  // Smooths the grid with the drawing's SURFTYPE, SURFU and SURFV (or the given ones).
  OdResult surfaceFit();
  OdResult surfaceFit(PolyMeshType type, OdInt16 mDensity, OdInt16 nDensity);
  OdResult straighten();

  // The grid that is drawn (rows of M, N points each); false when the vertices do not fill it.
  bool drawnGrid(std::vector<OdGePoint3dArray>& rows) const;
  // The edges of the drawn grid.
  void edges(std::vector<std::pair<OdGePoint3d, OdGePoint3d>>& out) const;

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  // Into 3D faces, one a cell of the drawn grid.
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
  struct Vert
  {
    OdGePoint3d point;
    int type = 0;
  };
  std::vector<Vert> readVerts() const;
  void writeVerts(const std::vector<Vert>& verts);
  // The frame (drawn or control) vertices.
  OdGePoint3dArray framePoints() const;

  PolyMeshType m_type = kSimpleMesh;
  OdInt16 m_m = 0, m_n = 0, m_mDensity = 6, m_nDensity = 6;
  bool m_mClosed = false, m_nClosed = false;
};
typedef OdSmartPtr<OdDbPolygonMesh> OdDbPolygonMeshPtr;
