#pragma once
#include "OdGeCurve3d.h"
#include "OdGeKnotVector.h"

#include <memory>

class OdGeEllipArc3d;
class OdGeLineSeg3d;

// A non-uniform rational B-spline curve: degree, knots, control points and optional weights,
// and, for a curve made through fit points, the fit data it was made from. Invalid definition
// data (too few points, knots out of order or of the wrong count, non-positive weights) throws
// OdError(eInvalidInput) and leaves the curve as it was.
class OdGeNurbCurve3d : public OdGeCurve3d
{
public:
  OdGeNurbCurve3d();
  OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                  bool isPeriodic = false);
  OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                  const OdGeDoubleArray& weights, bool isPeriodic = false);
  // A cubic through the fit points (see setFitData).
  OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                  const OdGeVector3d& endTangent, bool startTangentDefined = true, bool endTangentDefined = true,
                  OdGe::OdGeKnotParameterization knotParam = OdGe::kChord, const OdGeTol& fitTol = OdGeContext::gTol);
  OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeTol& fitTol = OdGeContext::gTol);
  // The exact rational form of the arc.
  explicit OdGeNurbCurve3d(const OdGeEllipArc3d& ellipse);
  explicit OdGeNurbCurve3d(const OdGeLineSeg3d& segment);
  OdGeNurbCurve3d(const OdGeNurbCurve3d& other);
  OdGeNurbCurve3d& operator=(const OdGeNurbCurve3d& other);
  ~OdGeNurbCurve3d() override;

  OdGeNurbCurve3d& set(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                       const OdGeDoubleArray& weights, bool isPeriodic = false);
  void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                         OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const;

  int degree() const { return m_degree; }
  int order() const { return m_degree + 1; }
  bool isRational() const;
  bool isPeriodic(double& period) const override;
  int numControlPoints() const { return static_cast<int>(m_points.size()); }
  OdGePoint3d controlPointAt(int index) const;
  OdGeNurbCurve3d& setControlPointAt(int index, const OdGePoint3d& point);
  // 1 for a non-rational curve.
  double weightAt(int index) const;
  OdGeNurbCurve3d& setWeightAt(int index, double weight);
  int numKnots() const { return m_knots.length(); }
  // Throws OdError(eInvalidIndex) out of range.
  double knotAt(int index) const;
  const OdGeKnotVector& knots() const { return m_knots; }
  void getKnots(OdGeKnotVector& knots) const { knots = m_knots; }

  // Fit data. setFitData rebuilds the curve: an exact cubic interpolation through the points
  // (consecutive repeats are skipped) meeting the end tangents that are defined, with knots
  // spaced by knotParam; with a positive fit tolerance and no tangents, a smooth approximation
  // that passes within the tolerance of every point; a closed list (last point on the first)
  // without tangents, a curve without a kink at its seam. Fewer than two distinct points throws
  // OdError(eDegenerateGeometry).
  OdGeNurbCurve3d& setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                              const OdGeVector3d& endTangent, bool startTangentDefined, bool endTangentDefined,
                              OdGe::OdGeKnotParameterization knotParam, const OdGeTol& fitTol);
  bool getFitData(OdGePoint3dArray& fitPoints, OdGeTol& fitTol, bool& tangentsExist, OdGeVector3d& startTangent,
                  OdGeVector3d& endTangent) const;
  bool getFitData(OdGePoint3dArray& fitPoints, OdGeTol& fitTol, bool& tangentsExist, OdGeVector3d& startTangent,
                  OdGeVector3d& endTangent, OdGe::OdGeKnotParameterization& knotParam) const;
  int numFitPoints() const { return static_cast<int>(m_fitPoints.size()); }
  bool getFitPointAt(int index, OdGePoint3d& point) const;
  bool getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
  bool getFitTolerance(OdGeTol& fitTol) const;
  OdGe::OdGeKnotParameterization getFitKnotParameterization() const { return m_knotParam; }
  bool purgeFitData();

  OdGeNurbCurve3d& insertKnot(double param);
  OdGeNurbCurve3d& elevateDegree(int plusDegree);
  // Appends a curve whose start meets this curve's end; throws OdError(eInvalidInput) otherwise.
  OdGeNurbCurve3d& joinWith(const OdGeNurbCurve3d& curve);
  OdGeNurbCurve3d& hardTrimByParams(double newStartParam, double newEndParam);
  OdGeNurbCurve3d& makeRational(double weight = 1.0);

  OdGe::EntityId type() const override { return OdGe::kNurbCurve3d; }
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kNurbCurve3d || id == OdGe::kSplineEnt3d || OdGeCurve3d::isKindOf(id);
  }
  OdGeEntity3d* copy() const override { return new OdGeNurbCurve3d(*this); }
  OdGeEntity3d& transformBy(const OdGeMatrix3d& m) override;

  void getInterval(OdGeInterval& interval) const override;
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  OdGeCurve3d& reverseParam() override;
  double paramOf(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const override;
  void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const override;
  OdGeCurve3d* project(const OdGePlane& plane, const OdGeVector3d& direction,
                       const OdGeTol& tol = OdGeContext::gTol) const override;

  using OdGeCurve3d::isOn;
  using OdGeCurve3d::length;

  // The curve kept by the geometry library's OpenCASCADE layer; opaque outside it.
  struct Occ;
  const Occ& occ() const { return *m_occ; }
  // Takes the definition data of a curve made by that layer.
  void setFromOcc(const Occ& occ);

private:
  void rebuild();
  void readBack();

  int m_degree = 1;
  bool m_periodic = false;
  OdGeKnotVector m_knots;
  OdGePoint3dArray m_points;
  OdGeDoubleArray m_weights;

  OdGePoint3dArray m_fitPoints;
  OdGeVector3d m_startTangent;
  OdGeVector3d m_endTangent;
  bool m_tangentsExist = false;
  OdGeTol m_fitTol;
  OdGe::OdGeKnotParameterization m_knotParam = OdGe::kChord;

  std::shared_ptr<const Occ> m_occ;
};
