#pragma once
#include "OdDbCurve.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

class OdGeEllipArc3d;

// An ellipse or elliptical arc: centre, normal, major axis (its length is the major radius)
// and the ratio of the minor radius to it. The arc runs counter-clockwise about the normal
// from the start to the end angle, both measured from the major axis. Its curve parameter is
// the eccentric one: the point at u is centre + major cos u + minor sin u.
class OdDbEllipse : public OdDbCurve
{
public:
  VYRX_DECLARE_MEMBERS(OdDbEllipse);

  // Raises OdError(eInvalidInput) for a zero normal or major axis, a major axis not square to
  // the normal, or a ratio outside (0, 1]; the ellipse is then unchanged.
  void set(const OdGePoint3d& center, const OdGeVector3d& unitNormal, const OdGeVector3d& majorAxis,
           double radiusRatio, double startAngle = 0.0, double endAngle = 6.283185307179586);
  void get(OdGePoint3d& center, OdGeVector3d& unitNormal, OdGeVector3d& majorAxis, double& radiusRatio,
           double& startAngle, double& endAngle) const;

  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& center);
  OdGeVector3d normal() const;
  OdGeVector3d majorAxis() const;
  OdGeVector3d minorAxis() const;
  double majorRadius() const;
  double minorRadius() const;
  double radiusRatio() const;
  void setRadiusRatio(double ratio);
  double startAngle() const;
  double endAngle() const;
  void setStartAngle(double angle);
  void setEndAngle(double angle);
  void setStartParam(double param);
  void setEndParam(double param);
  double paramAtAngle(double angle) const;
  double angleAtParam(double param) const;
  bool isFullEllipse() const;
  // The geometry as an elliptical arc of the geometry library.
  OdGeEllipArc3d geCurve() const;

  bool isClosed() const override { return isFullEllipse(); }
  bool isPeriodic() const override { return isFullEllipse(); }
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
  OdResult extend(double t) override;
  OdResult extend(bool extendStart, const OdGePoint3d& toPoint) override;
  OdResult reverseCurve() override;
  // A fit spline through points of the ellipse a 32nd of a turn apart (the last one at the
  // end; a full ellipse ends where it starts), the ellipse's plane kept.
  OdResult getSpline(OdDbSplinePtr& spline) const override;

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetGripPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetStretchPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pick, const OdGePoint3d& last,
                             const OdGeMatrix3d& worldToEye, OdGePoint3dArray& points) const override;
  OdResult subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points, OdGsMarker,
                            OdGsMarker) const override;
  bool subIsPlanar() const override { return true; }
  OdResult subGetPlane(OdGePlane& plane, bool& planar) const override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  // End parameter above the start by at most a turn.
  void params(double& start, double& end) const;
  OdGePoint3d m_center;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGeVector3d m_major = OdGeVector3d::kXAxis;
  double m_ratio = 1.0;
  double m_startAngle = 0.0, m_endAngle = 6.283185307179586;
};
typedef OdSmartPtr<OdDbEllipse> OdDbEllipsePtr;
