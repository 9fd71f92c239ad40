#pragma once
#include "OdDbCurve.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

// A half-infinite line from its base point along its unit direction; parameter = distance.
// OdDbXline is the same line infinite both ways.
class OdDbRay : public OdDbCurve
{
public:
  VYRX_DECLARE_MEMBERS(OdDbRay);
  OdGePoint3d basePoint() const;
  void setBasePoint(const OdGePoint3d& p);
  OdGeVector3d unitDir() const;
  // Raises OdError(eInvalidInput) for a zero vector.
  void setUnitDir(const OdGeVector3d& v);
  OdGePoint3d secondPoint() const { return basePoint() + unitDir(); }
  void setSecondPoint(const OdGePoint3d& p) { setUnitDir(p - basePoint()); }
  virtual bool isInfiniteBothWays() const { return false; }

  OdResult getStartParam(double& t) const override;
  OdResult getEndParam(double& t) const override;
  OdResult getPointAtParam(double t, OdGePoint3d& p) const override;
  OdResult getParamAtPoint(const OdGePoint3d& p, double& t) const override;
  OdResult getDistAtParam(double t, double& d) const override;
  OdResult getParamAtDist(double d, double& t) const override;
  OdResult getFirstDeriv(double t, OdGeVector3d& v) const override;
  OdResult getSecondDeriv(double t, OdGeVector3d& v) const override;
  OdResult getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool extend = false) const override;
  OdResult getOffsetCurves(double distance, OdRxObjectPtrArray& curves) const override;
  // A line for each finite stretch between the parameters, a ray for the rest; no zero-length
  // piece at a cut on the base point.
  OdResult getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const override;
  // Lengthened backwards: the base point moves along the line to the parameter or point
  // (which must lie behind it); the far side has no end to move.
  OdResult extend(double param) override;
  OdResult extend(bool extendStart, const OdGePoint3d& toPoint) override;

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // A plane that holds the line, as level as the line allows.
  OdResult subGetPlane(OdGePlane& plane, bool& planar) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetGripPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pick, const OdGePoint3d& last,
                             const OdGeMatrix3d& worldToEye, OdGePoint3dArray& points) const override;
  OdResult subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                            OdGsMarker, OdGsMarker) const override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

protected:
  virtual const wchar_t* subclassMarker() const { return L"AcDbRay"; }
  OdGePoint3d m_base;
  OdGeVector3d m_dir = OdGeVector3d::kXAxis;
};
typedef OdSmartPtr<OdDbRay> OdDbRayPtr;

class OdDbXline : public OdDbRay
{
public:
  VYRX_DECLARE_MEMBERS(OdDbXline);
  bool isInfiniteBothWays() const override { return true; }
  OdResult getStartParam(double& t) const override;
  OdResult getParamAtPoint(const OdGePoint3d& p, double& t) const override;
  OdResult getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool extend = false) const override;
  OdResult getOffsetCurves(double distance, OdRxObjectPtrArray& curves) const override;
  // A ray back from the first cut, lines between the cuts, a ray on from the last one.
  OdResult getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;

protected:
  const wchar_t* subclassMarker() const override { return L"AcDbXline"; }
};
typedef OdSmartPtr<OdDbXline> OdDbXlinePtr;
