#pragma once
#include "OdDbEntity.h"

class OdGeVector3d;
class OdDbSpline;
typedef OdSmartPtr<OdDbSpline> OdDbSplinePtr;

// Interface of every curve: parameters, points and distances along it, derivatives, closest
// points, splitting, extending, reversing and offsetting. Classes override what they support;
// the rest answers eNotImplemented.
class OdDbCurve : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbCurve);

  virtual bool isClosed() const { return false; }
  virtual bool isPeriodic() const { return false; }
  virtual OdResult getStartParam(double& param) const;
  virtual OdResult getEndParam(double& param) const;
  virtual OdResult getStartPoint(OdGePoint3d& point) const;
  virtual OdResult getEndPoint(OdGePoint3d& point) const;
  virtual OdResult getPointAtParam(double param, OdGePoint3d& point) const;
  virtual OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const;
  virtual OdResult getDistAtParam(double param, double& dist) const;
  virtual OdResult getParamAtDist(double dist, double& param) const;
  OdResult getDistAtPoint(const OdGePoint3d& point, double& dist) const;
  OdResult getPointAtDist(double dist, OdGePoint3d& point) const;
  virtual OdResult getFirstDeriv(double param, OdGeVector3d& deriv) const;
  OdResult getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& deriv) const;
  virtual OdResult getSecondDeriv(double param, OdGeVector3d& deriv) const;
  // With extend, the curve is taken as far as its geometry goes (a line without ends).
  virtual OdResult getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool extend = false) const;
  OdResult getClosestPointTo(const OdGePoint3d& given, const OdGeVector3d& direction, OdGePoint3d& closest,
                             bool extend = false) const;
  virtual OdResult getArea(double& area) const;
  // Pieces between the given parameters (or points), in order along the curve.
  virtual OdResult getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const;
  OdResult getSplitCurves(const OdGePoint3dArray& points, OdRxObjectPtrArray& curves) const;
  // Moves the start (extendStart) or end to `param`, or to the point `toPoint`.
  virtual OdResult extend(double param);
  virtual OdResult extend(bool extendStart, const OdGePoint3d& toPoint);
  virtual OdResult reverseCurve();
  // Curves at `distance` (positive to the right of the direction, seen along the normal).
  virtual OdResult getOffsetCurves(double distance, OdRxObjectPtrArray& offsetCurves) const;
  // A new spline (outside the database) of this curve's shape; eNotApplicable where a class
  // has none.
  virtual OdResult getSpline(OdDbSplinePtr& spline) const;
  OdResult getPlane(OdGePlane& plane, bool& isPlanar) const { return OdDbEntity::getPlane(plane, isPlanar); }
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
  {
    return OdDbEntity::getPlane(plane, planarity);
  }

protected:
  // The nearest and perpendicular snaps: the closest point to `from`, when there is one.
  void appendClosestPoint(const OdGePoint3d& from, bool extend, OdGePoint3dArray& points) const;
};
typedef OdSmartPtr<OdDbCurve> OdDbCurvePtr;
