#pragma once
#include "OdGeCurve3d.h"

class OdGeLinearEnt3d;
class OdGePlane;

// A circular arc in 3D: the point at angle t is centre + r (cos t refVec + sin t (normal x refVec)),
// t running from the start to the end angle counter-clockwise about the normal. A negative
// radius set with setRadius is kept as given (its points lie opposite the angle).
class OdGeCircArc3d : public OdGeCurve3d
{
public:
  OdGeCircArc3d();
  // Full circles and arcs; throw OdError(eDegenerateGeometry) for a zero normal.
  OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
  OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                double radius, double startAngle, double endAngle);
  // Through three points; throws OdError(eDegenerateGeometry) for coincident or collinear ones.
  OdGeCircArc3d(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end);

  OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
  OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                     double radius, double startAngle, double endAngle);
  OdGeCircArc3d& set(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end);
  // The arc from start through point to end; on coincident points error is kEqualArg1Arg2,
  // kEqualArg1Arg3 or kEqualArg2Arg3, on collinear ones kLinearlyDependentArg1Arg2Arg3, and
  // the arc is left unchanged.
  OdGeCircArc3d& set(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                     OdGe::ErrorCondition& error);

  OdGePoint3d center() const { return m_center; }
  OdGeVector3d normal() const { return m_normal; }
  OdGeVector3d refVec() const { return m_refVec; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  OdGePoint3d startPoint() const { return evalPoint(m_startAng); }
  OdGePoint3d endPoint() const { return evalPoint(m_endAng); }
  void getPlane(OdGePlane& plane) const;

  OdGeCircArc3d& setCenter(const OdGePoint3d& center);
  // The reference vector is projected into the plane of the normal; a zero projection keeps the
  // arbitrary axis of the normal.
  OdGeCircArc3d& setAxes(const OdGeVector3d& normal, const OdGeVector3d& refVec);
  OdGeCircArc3d& setRefVec(const OdGeVector3d& refVec);
  OdGeCircArc3d& setRadius(double radius);
  // The end is moved by whole turns to lie above the start by at most one turn.
  OdGeCircArc3d& setAngles(double startAngle, double endAngle);
  bool isFullCircle(double tol = 1.0e-12) const;

  // Intersections with another arc or a straight curve within both intervals: count 0, 1 or 2.
  bool intersectWith(const OdGeCircArc3d& arc, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  bool intersectWith(const OdGeLinearEnt3d& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  // The tangent line at a point of the arc; false when the point is not on it.
  bool tangent(const OdGePoint3d& p, OdGeVector3d& direction, const OdGeTol& tol = OdGeContext::gTol) const;

  OdGe::EntityId type() const override { return OdGe::kCircArc3d; }
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kCircArc3d || id == OdGe::kConic3d || OdGeCurve3d::isKindOf(id);
  }
  OdGeEntity3d* copy() const override { return new OdGeCircArc3d(*this); }
  // Similarity transforms only (rotation, translation, uniform scaling, mirroring); any other
  // matrix throws OdError(eNotApplicable) because a circle would become an ellipse.
  OdGeEntity3d& transformBy(const OdGeMatrix3d& m) override;

  void getInterval(OdGeInterval& interval) const override { interval.set(m_startAng, m_endAng); }
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  OdGeCurve3d& reverseParam() override;
  double paramOf(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = 1.0e-9) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = 1.0e-9) const override;
  bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isPeriodic(double& period) const override;
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                          OdGeDoubleArray* params = nullptr) const override;
  OdGeExtents3d getGeomExtents() const override;
  void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const override;
  OdGeCurve3d* project(const OdGePlane& plane, const OdGeVector3d& direction,
                       const OdGeTol& tol = OdGeContext::gTol) const override;

  using OdGeCurve3d::appendSamplePoints;
  using OdGeCurve3d::isOn;
  using OdGeCurve3d::length;

private:
  OdGeVector3d yAxis() const { return m_normal.crossProduct(m_refVec); }

  OdGePoint3d m_center;
  OdGeVector3d m_normal;
  OdGeVector3d m_refVec;
  double m_radius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = Oda2PI;
};
