/*
 * Describes a bounded straight curve by the base's point and vector, where the vector spans the
 * whole segment. The fixed interval 0 to 1 from getInterval() is what makes the shared linear code
 * clamp and test against the two ends.
 */
#pragma once
#include "OdGeLinearEnt3d.h"

// A straight segment from its start to its end point, parameters 0 to 1.
class OdGeLineSeg3d : public OdGeLinearEnt3d
{
public:
  // Takes the base default, a vector of one unit along X, so it is not of zero length.
  OdGeLineSeg3d() = default;
  OdGeLineSeg3d(const OdGePoint3d& start, const OdGePoint3d& end) : OdGeLinearEnt3d(start, end - start) {}
  OdGeLineSeg3d(const OdGePoint3d& start, const OdGeVector3d& vector) : OdGeLinearEnt3d(start, vector) {}

  OdGeLineSeg3d& set(const OdGePoint3d& start, const OdGePoint3d& end);
  OdGeLineSeg3d& set(const OdGePoint3d& start, const OdGeVector3d& vector);

  OdGePoint3d startPoint() const { return m_point; }
  // Rebuilt from start plus vector, so it can differ from the end point given by rounding.
  OdGePoint3d endPoint() const { return m_point + m_vector; }
  OdGePoint3d midPoint() const { return m_point + m_vector * 0.5; }
  // The bisecting plane; throws OdError(eDegenerateGeometry) for a segment of zero length.
  void getBisector(OdGePlane& plane) const;

  OdGe::EntityId type() const override { return OdGe::kLineSeg3d; }
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kLineSeg3d || OdGeLinearEnt3d::isKindOf(id);
  }
  OdGeEntity3d* copy() const override { return new OdGeLineSeg3d(*this); }
  void getInterval(OdGeInterval& interval) const override { interval.set(0.0, 1.0); }
  OdGeCurve3d& reverseParam() override;
  void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const override;
};
