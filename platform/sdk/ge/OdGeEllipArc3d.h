#pragma once
#include "OdGeCurve3d.h"

class OdGeCircArc3d;

// An elliptical arc: the point at parameter t is centre + a cos t majorAxis + b sin t minorAxis.
// Start and end are given as angles measured from the major axis towards the minor one (as a
// person sees them); the curve's parameters are the matching eccentric parameters (paramFromAngle).
class OdGeEllipArc3d : public OdGeCurve3d
{
public:
  OdGeEllipArc3d();
  // Throw OdError(eDegenerateGeometry) for zero or parallel axes.
  OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                 double majorRadius, double minorRadius, double startAngle = 0.0, double endAngle = Oda2PI);
  explicit OdGeEllipArc3d(const OdGeCircArc3d& arc);

  OdGeEllipArc3d& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                      double majorRadius, double minorRadius, double startAngle = 0.0, double endAngle = Oda2PI);
  OdGeEllipArc3d& set(const OdGeCircArc3d& arc);
  // The form drawings store: the major axis as a vector whose length is the major radius, the
  // normal, and the minor radius as a ratio of the major one (0 < ratio <= 1).
  OdGeEllipArc3d& setFromAxisRatio(const OdGePoint3d& center, const OdGeVector3d& normal,
                                   const OdGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
                                   double endAngle = Oda2PI);

  OdGePoint3d center() const { return m_center; }
  OdGeVector3d majorAxis() const { return m_major; }
  OdGeVector3d minorAxis() const { return m_minor; }
  OdGeVector3d normal() const { return m_major.crossProduct(m_minor); }
  double majorRadius() const { return m_majorRadius; }
  double minorRadius() const { return m_minorRadius; }
  // minorRadius / majorRadius.
  double radiusRatio() const;
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  OdGePoint3d startPoint() const;
  OdGePoint3d endPoint() const;
  bool isCircular(const OdGeTol& tol = OdGeContext::gTol) const;

  OdGeEllipArc3d& setCenter(const OdGePoint3d& center);
  // Both axes are normalised; the minor one is made perpendicular to the major one.
  OdGeEllipArc3d& setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis);
  OdGeEllipArc3d& setMajorRadius(double radius);
  OdGeEllipArc3d& setMinorRadius(double radius);
  // Angles from the major axis; the end is moved by whole turns to lie above the start by at
  // most one turn.
  OdGeEllipArc3d& setAngles(double startAngle, double endAngle);
  bool isFullEllipse(double tol = 1.0e-12) const;

  double paramFromAngle(double angle) const;
  double angleFromParam(double param) const;

  OdGe::EntityId type() const override { return OdGe::kEllipArc3d; }
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kEllipArc3d || id == OdGe::kConic3d || OdGeCurve3d::isKindOf(id);
  }
  OdGeEntity3d* copy() const override { return new OdGeEllipArc3d(*this); }
  // Any non-singular affine map; a singular one throws OdError(eDegenerateGeometry).
  OdGeEntity3d& transformBy(const OdGeMatrix3d& m) override;

  void getInterval(OdGeInterval& interval) const override;
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  OdGeCurve3d& reverseParam() override;
  double paramOf(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isPeriodic(double& period) const override;
  void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const override;
  OdGeCurve3d* project(const OdGePlane& plane, const OdGeVector3d& direction,
                       const OdGeTol& tol = OdGeContext::gTol) const override;

  using OdGeCurve3d::isOn;
  using OdGeCurve3d::length;

private:
  // Sets the arc from a centre and two conjugate semi-diameters and a parameter range on them.
  void setFromConjugate(const OdGePoint3d& center, const OdGeVector3d& p, const OdGeVector3d& q, double t0,
                        double t1);

  OdGePoint3d m_center;
  OdGeVector3d m_major;
  OdGeVector3d m_minor;
  double m_majorRadius = 1.0;
  double m_minorRadius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = Oda2PI;
};
