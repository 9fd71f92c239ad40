/*
 * Declares the point entity, which pairs checked public accessors with overrides that the entity
 * base calls for transforming, extents, grips, snaps, drawing and DXF. They all work on the same
 * four private fields.
 */
#pragma once
#include "OdDbEntity.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

// A point marker, drawn as PDMODE and PDSIZE say.
class OdDbPoint : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbPoint);
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& p);
  double thickness() const;
  void setThickness(double t);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& n);
  double ecsRotation() const;
  void setEcsRotation(double a);

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetGripPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pick, const OdGePoint3d& last,
                             const OdGeMatrix3d& worldToEye, OdGePoint3dArray& points) const override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdGePoint3d m_position;
  // Must never be zero: setNormal() refuses such a vector and dxfInFields() replaces it. The
  // thickness is measured along it and may be negative.
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0, m_rotation = 0;
};
typedef OdSmartPtr<OdDbPoint> OdDbPointPtr;
