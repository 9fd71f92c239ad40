/*
 * Declares an elliptical arc for 2D work as a thin layer over a 3D arc, which holds the whole
 * state. Scalar queries go straight to that arc, while queries for points and vectors convert its
 * answers to 2D. The base class reaches the same arc through impl().
 */
#pragma once
#include "OdGeCurve2d.h"
#include "OdGeEllipArc3d.h"

class OdGeCircArc2d;

// An elliptical arc in the plane (see OdGeEllipArc3d for angles and parameters); clockwise
// when the minor axis lies clockwise of the major one.
class OdGeEllipArc2d : public OdGeCurve2d
{
public:
  OdGeEllipArc2d();
  // Throws OdError(eDegenerateGeometry) for zero or parallel axes.
  OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                 double majorRadius, double minorRadius, double startAngle = 0.0, double endAngle = Oda2PI);
  explicit OdGeEllipArc2d(const OdGeCircArc2d& arc);

  OdGeEllipArc2d& set(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                      double majorRadius, double minorRadius, double startAngle = 0.0, double endAngle = Oda2PI);

  OdGePoint2d center() const;
  OdGeVector2d majorAxis() const;
  OdGeVector2d minorAxis() const;
  double majorRadius() const { return m_ellipse.majorRadius(); }
  double minorRadius() const { return m_ellipse.minorRadius(); }
  double startAng() const { return m_ellipse.startAng(); }
  double endAng() const { return m_ellipse.endAng(); }
  // The normal is major x minor, so its z sign tells the turning sense: (1, 0) with (0, -1) gives
  // z = -1, clockwise.
  bool isClockWise() const { return m_ellipse.normal().z < 0.0; }
  OdGePoint2d startPoint() const;
  OdGePoint2d endPoint() const;
  OdGeEllipArc2d& setAngles(double startAngle, double endAngle);
  double paramFromAngle(double angle) const { return m_ellipse.paramFromAngle(angle); }
  double angleFromParam(double param) const { return m_ellipse.angleFromParam(param); }

  OdGe::EntityId type() const override { return OdGe::kEllipArc2d; }
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kEllipArc2d || id == OdGe::kConic2d || OdGeCurve2d::isKindOf(id);
  }
  OdGeEntity2d* copy() const override { return new OdGeEllipArc2d(*this); }

protected:
  // Both overloads must return the same member, or reading and changing the curve through the base
  // class would disagree.
  const OdGeCurve3d& impl() const override { return m_ellipse; }
  OdGeCurve3d& impl() override { return m_ellipse; }

private:
  // set() gives both axes z = 0, which keeps the normal along Z; isClockWise() depends on that.
  OdGeEllipArc3d m_ellipse;
};
