#pragma once
#include "OdGePlanarEnt.h"

class OdGeLine3d;

// An unbounded plane. Every way of setting it throws OdError(eDegenerateGeometry) for input
// that spans no plane (zero normal, parallel axes, collinear points).
class OdGePlane : public OdGePlanarEnt
{
public:
  OdGePlane();
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal);
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
  // Origin p2; axes towards p1 and p3 (normal (p1 - p2) x (p3 - p2)).
  OdGePlane(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3);
  OdGePlane(double a, double b, double c, double d);

  // The point-and-normal form takes the arbitrary axes of the normal.
  OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& normal);
  OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
  OdGePlane& set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3);
  OdGePlane& set(double a, double b, double c, double d);

  OdGe::EntityId type() const override { return OdGe::kPlane; }
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kPlane || OdGePlanarEnt::isKindOf(id);
  }
  OdGeEntity3d* copy() const override { return new OdGePlane(*this); }

  using OdGePlanarEnt::intersectWith;
  // The line common to two planes; false when they are parallel.
  bool intersectWith(const OdGePlane& plane, OdGeLine3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
};
