/*
 * Presents a 2D ray through a 3D ray it owns: impl hands that member to the base class as a
 * general curve.
 */
#pragma once
#include "OdGeLinearEnt2d.h"
#include "OdGeRay3d.h"

// A half-line in the plane, parameters from 0 upwards.
class OdGeRay2d : public OdGeLinearEnt2d
{
public:
  OdGeRay2d() = default;
  OdGeRay2d(const OdGePoint2d& point, const OdGeVector2d& direction) { set(point, direction); }
  // The second point only supplies the direction; the ray continues beyond it.
  OdGeRay2d(const OdGePoint2d& point1, const OdGePoint2d& point2) { set(point1, point2 - point1); }

  OdGeRay2d& set(const OdGePoint2d& point, const OdGeVector2d& direction);

  OdGe::EntityId type() const override { return OdGe::kRay2d; }
  bool isKindOf(OdGe::EntityId id) const override { return id == OdGe::kRay2d || OdGeLinearEnt2d::isKindOf(id); }
  // The caller owns the returned object, which has its own copy of the inner ray.
  OdGeEntity2d* copy() const override { return new OdGeRay2d(*this); }

protected:
  const OdGeCurve3d& impl() const override { return m_ray; }
  OdGeCurve3d& impl() override { return m_ray; }

private:
  OdGeRay3d m_ray;
};
