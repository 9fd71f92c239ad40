#pragma once
#include "OdDbCurve.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

// A circle; its parameter is the angle from the x axis of its plane.
class OdDbCircle : public OdDbCurve
{
public:
  VYRX_DECLARE_MEMBERS(OdDbCircle);
  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& c);
  double radius() const;
  // Raises OdError(eInvalidInput) for a radius that is not positive.
  void setRadius(double r);
  double thickness() const;
  void setThickness(double t);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& n);
  double circumference() const;

  bool isClosed() const override { return true; }
  bool isPeriodic() const override { return true; }
  OdResult getStartParam(double& t) const override;
  OdResult getEndParam(double& t) const override;
  OdResult getPointAtParam(double t, OdGePoint3d& p) const override;
  OdResult getParamAtPoint(const OdGePoint3d& p, double& t) const override;
  OdResult getDistAtParam(double t, double& d) const override;
  OdResult getParamAtDist(double d, double& t) const override;
  OdResult getFirstDeriv(double t, OdGeVector3d& v) const override;
  OdResult getSecondDeriv(double t, OdGeVector3d& v) const override;
  OdResult getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool extend = false) const override;
  OdResult getArea(double& area) const override;
  OdResult getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const override;
  OdResult reverseCurve() override;
  OdResult getOffsetCurves(double distance, OdRxObjectPtrArray& curves) const override;

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // A transform that does not keep the circle round gives an ellipse (an elliptical arc for arcs).
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetGripPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pick, const OdGePoint3d& last,
                             const OdGeMatrix3d& worldToEye, OdGePoint3dArray& points) const override;
  OdResult subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                            OdGsMarker, OdGsMarker) const override;
  bool subIsPlanar() const override { return true; }
  OdResult subGetPlane(OdGePlane& plane, bool& planar) const override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

protected:
  // Angle of a point in the circle's plane.
  double angleOf(const OdGePoint3d& p) const;
  OdGePoint3d pointAt(double angle) const;
  // Extents of the outline grown by the same outline raised by the thickness.
  void addThickness(OdGeExtents3d& ext) const;
  OdGePoint3d m_center;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_radius = 1;
  double m_thickness = 0;
};
typedef OdSmartPtr<OdDbCircle> OdDbCirclePtr;
