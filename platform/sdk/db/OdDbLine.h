/*
 * Declares a straight segment that answers the general curve interface from two points. The get
 * and set properties are the typed access, the curve overrides answer parameter and distance
 * questions, and the sub overrides handle editing, snapping, extents and drawing on the same four
 * members. Grip and stretch points are exchanged by index, so each getter and its matching mover
 * must keep the same order.
 */
#pragma once
#include "OdDbCurve.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

// A line segment; its parameter is the distance from the start point.
class OdDbLine : public OdDbCurve
{
public:
  VYRX_DECLARE_MEMBERS(OdDbLine);
  OdGePoint3d startPoint() const;
  void setStartPoint(const OdGePoint3d& p);
  OdGePoint3d endPoint() const;
  void setEndPoint(const OdGePoint3d& p);
  double thickness() const;
  void setThickness(double t);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& n);

  OdResult getStartParam(double& t) const override;
  OdResult getEndParam(double& t) const override;
  OdResult getStartPoint(OdGePoint3d& p) const override;
  OdResult getEndPoint(OdGePoint3d& p) const override;
  // The parameter is not limited to the segment; values outside it give points on the extension.
  OdResult getPointAtParam(double t, OdGePoint3d& p) const override;
  OdResult getParamAtPoint(const OdGePoint3d& p, double& t) const override;
  OdResult getDistAtParam(double t, double& d) const override;
  OdResult getParamAtDist(double d, double& t) const override;
  OdResult getFirstDeriv(double t, OdGeVector3d& v) const override;
  OdResult getSecondDeriv(double t, OdGeVector3d& v) const override;
  // By default the result stays between the two ends; pass extend as true to project onto the
  // infinite line.
  OdResult getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool extend = false) const override;
  // Appends new lines to the array and leaves both this line and the array's existing entries
  // alone.
  OdResult getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const override;
  OdResult extend(double t) override;
  OdResult extend(bool extendStart, const OdGePoint3d& toPoint) override;
  OdResult reverseCurve() override;
  // Fails for a zero-length line and for one parallel to its normal, since neither has a defined
  // side.
  OdResult getOffsetCurves(double distance, OdRxObjectPtrArray& curves) const override;

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetGripPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetStretchPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pick, const OdGePoint3d& last,
                             const OdGeMatrix3d& worldToEye, OdGePoint3dArray& points) const override;
  OdResult subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                            OdGsMarker, OdGsMarker) const override;
  // Holds even for coincident ends, because subGetPlane then falls back to the stored normal.
  bool subIsPlanar() const override { return true; }
  OdResult subGetPlane(OdGePlane& plane, bool& planar) const override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  // The two points may coincide.
  OdGePoint3d m_start, m_end;
  // setNormal stores it at unit length and refuses a zero vector.
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  // Signed distance along the normal; zero means a bare line.
  double m_thickness = 0;
};
typedef OdSmartPtr<OdDbLine> OdDbLinePtr;
