/*
 * Represents a planar segment by wrapping a 3D one: set() stores the end points with z = 0, the
 * accessors read them back as 2D points, and impl() hands the wrapped segment to the base-class
 * queries.
 */
#pragma once
#include "OdGeLineSeg3d.h"
#include "OdGeLinearEnt2d.h"

// A straight segment in the plane, parameters 0 to 1.
class OdGeLineSeg2d : public OdGeLinearEnt2d
{
public:
  OdGeLineSeg2d() = default;
  OdGeLineSeg2d(const OdGePoint2d& start, const OdGePoint2d& end) { set(start, end); }

  OdGeLineSeg2d& set(const OdGePoint2d& start, const OdGePoint2d& end);
  OdGePoint2d startPoint() const;
  OdGePoint2d endPoint() const;
  OdGePoint2d midPoint() const;

  OdGe::EntityId type() const override { return OdGe::kLineSeg2d; }
  bool isKindOf(OdGe::EntityId id) const override { return id == OdGe::kLineSeg2d || OdGeLinearEnt2d::isKindOf(id); }
  OdGeEntity2d* copy() const override { return new OdGeLineSeg2d(*this); }

protected:
  // Has to be a linear 3D entity, because OdGeLinearEnt2d::linear() downcasts it without a check.
  const OdGeCurve3d& impl() const override { return m_seg; }
  OdGeCurve3d& impl() override { return m_seg; }

private:
  OdGeLineSeg3d m_seg;
};
