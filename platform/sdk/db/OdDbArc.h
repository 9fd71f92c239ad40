/*
 * Declares an arc that inherits center, radius and normal from the circle and adds just a start
 * and an end angle. The sweep is derived from them, and length, end parameter and range tests
 * build on it. The curve overrides narrow the circle's answers to that sweep.
 */
#pragma once
#include "OdDbCircle.h"

#include <cmath>

// A circular arc from the start angle counter-clockwise (about its normal) to the end angle.
class OdDbArc : public OdDbCircle
{
public:
  VYRX_DECLARE_MEMBERS(OdDbArc);
  double startAngle() const;
  void setStartAngle(double a);
  double endAngle() const;
  void setEndAngle(double a);
  // Greater than zero, and a full turn when both angles are equal.
  double totalAngle() const;
  double length() const { return totalAngle() * radius(); }

  // Stays false even for a full-turn sweep: the arc still has a start and an end.
  bool isClosed() const override { return false; }
  bool isPeriodic() const override { return false; }
  OdResult getStartParam(double& t) const override;
  OdResult getEndParam(double& t) const override;
  OdResult getParamAtPoint(const OdGePoint3d& p, double& t) const override;
  OdResult getDistAtParam(double t, double& d) const override;
  OdResult getParamAtDist(double d, double& t) const override;
  // With extend set, the answer may lie anywhere on the full circle.
  OdResult getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool extend = false) const override;
  // Measures the segment cut off by the chord, not the pie slice to the center.
  OdResult getArea(double& area) const override;
  OdResult getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const override;
  OdResult extend(double t) override;
  OdResult extend(bool extendStart, const OdGePoint3d& toPoint) override;
  OdResult reverseCurve() override;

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
  // Angles in radians; a new arc is a half circle.
  double m_start = 0, m_end = M_PI;
};
typedef OdSmartPtr<OdDbArc> OdDbArcPtr;
