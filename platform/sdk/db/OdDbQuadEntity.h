#pragma once
#include "OdDbEntity.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

// What solids, traces and 3D faces share: four corners in world coordinates, taken in the
// order 0, 1, 3, 2 round the outline (a triangle repeats its third corner). Corner indices
// outside 0..3 raise OdError(eInvalidIndex).
class OdDbQuadEntity : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbQuadEntity);

  void getPointAt(int index, OdGePoint3d& point) const;
  void setPointAt(int index, const OdGePoint3d& point);
  // The corners in outline order, without a repeated last one.
  virtual OdGePoint3dArray outline() const;
  // Whether the edge from outline corner i to the next is drawn.
  virtual bool isOutlineEdgeVisible(int) const { return true; }

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  OdResult subGetGripPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetStretchPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pick, const OdGePoint3d& last,
                             const OdGeMatrix3d& worldToEye, OdGePoint3dArray& points) const override;
  OdResult subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points, OdGsMarker,
                            OdGsMarker) const override;

protected:
  void checkIndex(int index) const;
  OdGePoint3d m_points[4];
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
};

// A filled planar quadrilateral or triangle with a thickness along its normal; the corners
// lie in the plane of the normal and a file holds them in its coordinates.
class OdDbPlanarQuad : public OdDbQuadEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbPlanarQuad);
  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  // Raises OdError(eInvalidInput) for a zero vector.
  void setNormal(const OdGeVector3d& normal);

  bool subIsPlanar() const override { return true; }
  OdResult subGetPlane(OdGePlane& plane, bool& planar) const override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

protected:
  virtual const wchar_t* subclassMarker() const = 0;
};
