#pragma once
#include "OdDbCurve.h"
#include "OdGe.h"
#include "OdGeNurbCurve3d.h"
#include "OdGeVector3d.h"

// A NURBS curve, defined either by fit points (a cubic through them, with optional end
// tangents, a fit tolerance and a knot parameterization) or by its control data (degree,
// control points, weights and knots). Editing the fit data rebuilds the curve; editing the
// control data turns a fit spline into a control one. A spline made by createObject is empty
// (isNull) until one of the forms is set; the curve operations then give eDegenerateGeometry.
// Indices out of range raise OdError(eInvalidIndex); definition data that makes no curve
// raises OdError(eInvalidInput) or OdError(eDegenerateGeometry) and changes nothing.
class OdDbSpline : public OdDbCurve
{
public:
  VYRX_DECLARE_MEMBERS(OdDbSpline);

  enum SplineType
  {
    kFitPoints = 0,
    kControlPoints = 1
  };

  SplineType type() const;
  // To control points drops the fit data; to fit points makes fit data from the curve.
  OdResult setType(SplineType type);
  bool isNull() const;
  bool isRational() const;
  int degree() const;
  // Raises the degree keeping the shape (turns the spline into its control form); a lower
  // degree than the current one is eInvalidInput.
  OdResult elevateDegree(int newDegree);
  OdResult setDegree(int newDegree) { return elevateDegree(newDegree); }
  bool isClosed() const override;
  bool isPeriodic() const override;
  OdGeVector3d normal() const;

  // Control data.
  void getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic, OdGePoint3dArray& controlPoints,
                    OdGeDoubleArray& knots, OdGeDoubleArray& weights, double& controlPtTol, double& knotTol) const;
  void getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic, OdGePoint3dArray& controlPoints,
                    OdGeKnotVector& knots, OdGeDoubleArray& weights, double& controlPtTol) const;
  // Closed asks for a closed curve: one whose ends do not meet is closed with a straight span
  // from its end back to its start, the rest of its shape kept.
  void setNurbsData(int degree, bool rational, bool closed, bool periodic, const OdGePoint3dArray& controlPoints,
                    const OdGeDoubleArray& knots, const OdGeDoubleArray& weights, double controlPtTol = 1e-10,
                    double knotTol = 1e-9);
  void setNurbsData(int degree, bool rational, bool closed, bool periodic, const OdGePoint3dArray& controlPoints,
                    const OdGeKnotVector& knots, const OdGeDoubleArray& weights, double controlPtTol = 1e-10);
  int numControlPoints() const;
  OdResult getControlPointAt(int index, OdGePoint3d& point) const;
  OdResult setControlPointAt(int index, const OdGePoint3d& point);
  int numKnots() const;
  double weightAt(int index) const;
  // A weight that is not positive is eInvalidInput.
  OdResult setWeightAt(int index, double weight);
  // A knot at param (inside the curve's range), shape kept; the fit data stays.
  OdResult insertKnot(double param);

  // Fit data.
  bool hasFitData() const;
  int numFitPoints() const;
  OdResult getFitPointAt(int index, OdGePoint3d& point) const;
  // A point on top of a neighbour is refused with eInvalidInput.
  OdResult setFitPointAt(int index, const OdGePoint3d& point);
  OdResult insertFitPointAt(int index, const OdGePoint3d& point);
  // Fewer than two points left is refused with eDegenerateGeometry.
  OdResult removeFitPointAt(int index);
  OdResult getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTolerance, bool& tangentsExist,
                      OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
  OdResult getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTolerance, bool& tangentsExist,
                      OdGeVector3d& startTangent, OdGeVector3d& endTangent,
                      OdGe::OdGeKnotParameterization& knotParam) const;
  // Degree 3 only; zero tangents mean none.
  void setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                  const OdGeVector3d& startTangent, const OdGeVector3d& endTangent);
  void setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                  const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                  OdGe::OdGeKnotParameterization knotParam);
  double fitTolerance() const;
  OdResult setFitTol(double tolerance);
  OdResult getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
  OdResult setFitTangents(const OdGeVector3d& startTangent, const OdGeVector3d& endTangent);
  OdGe::OdGeKnotParameterization knotParameterization() const;
  OdResult setKnotParameterization(OdGe::OdGeKnotParameterization knotParam);
  bool purgeFitData();

  // The curve itself.
  const OdGeNurbCurve3d& geCurve() const;
  // Takes a curve of the geometry library (its fit data too, when it has some).
  void setFromGeCurve(const OdGeNurbCurve3d& curve);

  OdResult getStartParam(double& t) const override;
  OdResult getEndParam(double& t) const override;
  OdResult getStartPoint(OdGePoint3d& p) const override;
  OdResult getEndPoint(OdGePoint3d& p) const override;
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
  OdResult getOffsetCurves(double distance, OdRxObjectPtrArray& curves) const override;

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  // Lines through points within a chord height of a thousandth of the extents' diagonal.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  OdResult subGetGripPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetStretchPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pick, const OdGePoint3d& last,
                             const OdGeMatrix3d& worldToEye, OdGePoint3dArray& points) const override;
  OdResult subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points, OdGsMarker,
                            OdGsMarker) const override;
  bool subIsPlanar() const override;
  OdResult subGetPlane(OdGePlane& plane, bool& planar) const override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

  // Sample points of the curve within a chord height.
  void samplePoints(double chordHeight, OdGePoint3dArray& points) const;

private:
  void requireCurve() const;
  void checkFitIndex(int index) const;
  void checkControlIndex(int index) const;
  // Rebuilds the curve from the fit data; false (nothing changed) when it makes no curve.
  bool refit(const OdGePoint3dArray& fitPoints);
  void toControlForm();
  OdGe::OdGeKnotParameterization fitKnotParam() const;
  void updateNormal();

  OdGeNurbCurve3d m_curve;
  bool m_hasCurve = false;
  bool m_closedFlag = false, m_periodicFlag = false;
  SplineType m_type = kControlPoints;
  OdGePoint3dArray m_fitPoints;
  OdGeVector3d m_startTangent, m_endTangent;
  double m_fitTol = 0.0;
  OdGe::OdGeKnotParameterization m_knotParam = OdGe::kChord;
  double m_ctrlTol = 1e-10, m_knotTol = 1e-9;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  bool m_planar = true;
};
typedef OdSmartPtr<OdDbSpline> OdDbSplinePtr;

// Closes a spline: a fit spline through its first fit point again (smooth at the seam), a
// control one with a straight span back to its start.
OdResult oddbSplineMakeClosed(OdDbSpline* spline);
