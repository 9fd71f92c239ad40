#pragma once
#include "OdGeCircArc3d.h"
#include "OdGeCurve2d.h"

class OdGeLinearEnt2d;

// A circular arc in the plane. Angles are measured from the reference vector in the arc's own
// sense: counter-clockwise, or clockwise for a clockwise arc.
class OdGeCircArc2d : public OdGeCurve2d
{
public:
  OdGeCircArc2d();
  OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAngle = 0.0, double endAngle = Oda2PI,
                const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false);
  // Through three points; throws OdError(eDegenerateGeometry) for coincident or collinear ones.
  OdGeCircArc2d(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end);

  OdGeCircArc2d& set(const OdGePoint2d& center, double radius, double startAngle = 0.0, double endAngle = Oda2PI,
                     const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false);
  OdGeCircArc2d& set(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end);
  // As OdGeCircArc3d::set through three points: the error names the coincident or collinear
  // input and the arc is left unchanged.
  OdGeCircArc2d& set(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end,
                     OdGe::ErrorCondition& error);
  // From start to end with a bulge: with bulgeFlag false the bulge is tan(theta / 4) of the
  // included angle theta, positive counter-clockwise; with bulgeFlag true it is the signed
  // height of the arc over its chord. Throws OdError(eDegenerateGeometry) for coincident ends
  // or a zero bulge (a straight segment is no arc).
  OdGeCircArc2d& set(const OdGePoint2d& start, const OdGePoint2d& end, double bulge, bool bulgeFlag);

  OdGePoint2d center() const;
  double radius() const { return m_arc.radius(); }
  double startAng() const;
  double endAng() const;
  OdGeVector2d refVec() const;
  bool isClockWise() const { return m_arc.normal().z < 0.0; }
  OdGePoint2d startPoint() const;
  OdGePoint2d endPoint() const;

  OdGeCircArc2d& setCenter(const OdGePoint2d& center);
  // A negative radius is kept as given.
  OdGeCircArc2d& setRadius(double radius);
  OdGeCircArc2d& setAngles(double startAngle, double endAngle);
  OdGeCircArc2d& setRefVec(const OdGeVector2d& refVec);
  OdGeCircArc2d& setToComplement();

  bool intersectWith(const OdGeCircArc2d& arc, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  bool intersectWith(const OdGeLinearEnt2d& line, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;

  OdGe::EntityId type() const override { return OdGe::kCircArc2d; }
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kCircArc2d || id == OdGe::kConic2d || OdGeCurve2d::isKindOf(id);
  }
  OdGeEntity2d* copy() const override { return new OdGeCircArc2d(*this); }

protected:
  const OdGeCurve3d& impl() const override { return m_arc; }
  OdGeCurve3d& impl() override { return m_arc; }

private:
  OdGeCircArc3d m_arc;
};
