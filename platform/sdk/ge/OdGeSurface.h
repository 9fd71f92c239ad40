#pragma once
#include "OdGeEntity3d.h"
#include "OdGePoint3d.h"

class OdGePoint2d;

// Base of the surfaces: points by (u, v) parameters, closest points and distances.
class OdGeSurface : public OdGeEntity3d
{
public:
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kSurface || OdGeEntity3d::isKindOf(id);
  }

  virtual OdGePoint3d evalPoint(const OdGePoint2d& param) const = 0;
  virtual OdGePoint2d paramOf(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  virtual OdGePoint3d closestPointTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  double distanceTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const
  {
    return p.distanceTo(closestPointTo(p, tol));
  }
  // Moves p along the surface normal onto the surface; false when no such point exists.
  virtual bool project(const OdGePoint3d& p, OdGePoint3d& projection,
                       const OdGeTol& tol = OdGeContext::gTol) const = 0;
};
