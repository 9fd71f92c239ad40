#pragma once
#include "OdGeCurve3d.h"

#include <memory>

// A chain of curves, each starting where the one before ends. The parameter runs from 0 to the
// number of curves: curve i covers [i, i + 1], mapped linearly onto its own interval.
class OdGeCompositeCurve3d : public OdGeCurve3d
{
public:
  typedef std::vector<std::shared_ptr<OdGeCurve3d>> CurveList;

  OdGeCompositeCurve3d() = default;
  // Copies of the curves; throws OdError(eInvalidInput) for an empty list, a curve without
  // both ends, or a gap between consecutive curves larger than the point tolerance.
  explicit OdGeCompositeCurve3d(const std::vector<const OdGeCurve3d*>& curves,
                                const OdGeTol& tol = OdGeContext::gTol);
  OdGeCompositeCurve3d& setCurveList(const std::vector<const OdGeCurve3d*>& curves,
                                     const OdGeTol& tol = OdGeContext::gTol);

  int numCurves() const { return static_cast<int>(m_curves.size()); }
  const OdGeCurve3d& curveAt(int index) const;
  void getCurveList(std::vector<const OdGeCurve3d*>& curves) const;
  // The curve index and that curve's own parameter for a composite parameter, and back.
  double globalToLocalParam(double param, int& index) const;
  double localToGlobalParam(double param, int index) const;

  OdGe::EntityId type() const override { return OdGe::kCompositeCrv3d; }
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kCompositeCrv3d || OdGeCurve3d::isKindOf(id);
  }
  OdGeEntity3d* copy() const override;
  OdGeEntity3d& transformBy(const OdGeMatrix3d& m) override;

  void getInterval(OdGeInterval& interval) const override;
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  OdGeCurve3d& reverseParam() override;
  double paramOf(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = 1.0e-9) const override;
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                          OdGeDoubleArray* params = nullptr) const override;
  OdGeExtents3d getGeomExtents() const override;
  OdGeCurve3d* project(const OdGePlane& plane, const OdGeVector3d& direction,
                       const OdGeTol& tol = OdGeContext::gTol) const override;

  using OdGeCurve3d::appendSamplePoints;
  using OdGeCurve3d::isOn;
  using OdGeCurve3d::length;

private:
  void deepCopy();

  CurveList m_curves;
};
