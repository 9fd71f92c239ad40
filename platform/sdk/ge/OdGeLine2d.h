/*
 * Presents an infinite line in the plane as a 2D entity backed by a 3D line. The line data live
 * only in m_line, which both impl() overloads hand to the base class, and the constructors with
 * arguments go through set.
 */
#pragma once
#include "OdGeLine3d.h"
#include "OdGeLinearEnt2d.h"

// An infinite straight line in the plane.
class OdGeLine2d : public OdGeLinearEnt2d
{
public:
  OdGeLine2d() = default;
  OdGeLine2d(const OdGePoint2d& point, const OdGeVector2d& direction) { set(point, direction); }
  OdGeLine2d(const OdGePoint2d& point1, const OdGePoint2d& point2) { set(point1, point2); }

  OdGeLine2d& set(const OdGePoint2d& point, const OdGeVector2d& direction);
  OdGeLine2d& set(const OdGePoint2d& point1, const OdGePoint2d& point2);

  OdGe::EntityId type() const override { return OdGe::kLine2d; }
  bool isKindOf(OdGe::EntityId id) const override { return id == OdGe::kLine2d || OdGeLinearEnt2d::isKindOf(id); }
  // The held line is a value member, so the copy gets its own.
  OdGeEntity2d* copy() const override { return new OdGeLine2d(*this); }

protected:
  const OdGeCurve3d& impl() const override { return m_line; }
  OdGeCurve3d& impl() override { return m_line; }

private:
  OdGeLine3d m_line;
};
