/*
 * Declares a planar B-spline curve that owns a 3D B-spline and forwards to it. Simple queries are
 * answered inline from m_curve, and both impl() overrides expose that same object to the base
 * class, so inherited operations and the methods here act on one shared state.
 */
#pragma once
#include "OdGeCurve2d.h"
#include "OdGeNurbCurve3d.h"

class OdGeEllipArc2d;

// A B-spline curve in the plane (see OdGeNurbCurve3d).
class OdGeNurbCurve2d : public OdGeCurve2d
{
public:
  // The default m_curve is the unit segment along X, so an empty constructor still gives a curve
  // that can be evaluated.
  OdGeNurbCurve2d() = default;
  OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                  const OdGeDoubleArray& weights = OdGeDoubleArray(), bool isPeriodic = false);
  OdGeNurbCurve2d(const OdGePoint2dArray& fitPoints, const OdGeVector2d& startTangent,
                  const OdGeVector2d& endTangent, bool startTangentDefined = true, bool endTangentDefined = true,
                  OdGe::OdGeKnotParameterization knotParam = OdGe::kChord, const OdGeTol& fitTol = OdGeContext::gTol);
  explicit OdGeNurbCurve2d(const OdGeEllipArc2d& ellipse);

  OdGeNurbCurve2d& set(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                       const OdGeDoubleArray& weights = OdGeDoubleArray(), bool isPeriodic = false);
  void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                         OdGePoint2dArray& controlPoints, OdGeDoubleArray& weights) const;
  int degree() const { return m_curve.degree(); }
  bool isRational() const { return m_curve.isRational(); }
  int numControlPoints() const { return m_curve.numControlPoints(); }
  // An index outside 0 to numControlPoints() - 1 throws eInvalidIndex from the 3D curve, as does
  // weightAt.
  OdGePoint2d controlPointAt(int index) const { return m_curve.controlPointAt(index).convert2d(); }
  double weightAt(int index) const { return m_curve.weightAt(index); }
  const OdGeKnotVector& knots() const { return m_curve.knots(); }
  int numFitPoints() const { return m_curve.numFitPoints(); }
  bool getFitPointAt(int index, OdGePoint2d& point) const;
  OdGeNurbCurve2d& insertKnot(double param);
  OdGeNurbCurve2d& elevateDegree(int plusDegree);
  OdGeNurbCurve2d& joinWith(const OdGeNurbCurve2d& curve);

  OdGe::EntityId type() const override { return OdGe::kNurbCurve2d; }
  // Accepts its own id and that of the spline family, then asks the base class, so a test against
  // a more general kind still succeeds.
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kNurbCurve2d || id == OdGe::kSplineEnt2d || OdGeCurve2d::isKindOf(id);
  }
  // Returns a new object that the caller must delete.
  OdGeEntity2d* copy() const override { return new OdGeNurbCurve2d(*this); }

protected:
  const OdGeCurve3d& impl() const override { return m_curve; }
  OdGeCurve3d& impl() override { return m_curve; }

private:
  // Must stay in the XY plane: results are converted with convert2d, which has no place for a z
  // value.
  OdGeNurbCurve3d m_curve;
};
