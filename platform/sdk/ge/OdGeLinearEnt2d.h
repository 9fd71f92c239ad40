#pragma once
#include "OdGeCurve2d.h"
#include "OdGeLinearEnt3d.h"

class OdGeLine2d;

// Base of the straight 2D curves (see OdGeLinearEnt3d for the parameters).
class OdGeLinearEnt2d : public OdGeCurve2d
{
public:
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kLinearEnt2d || OdGeCurve2d::isKindOf(id);
  }

  OdGePoint2d pointOnLine() const;
  OdGeVector2d direction() const;
  void getLine(OdGeLine2d& line) const;
  bool isParallelTo(const OdGeLinearEnt2d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeLinearEnt2d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isColinearTo(const OdGeLinearEnt2d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  // The single common point within both intervals; false for parallel or missing ones.
  bool intersectWith(const OdGeLinearEnt2d& line, OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;

protected:
  const OdGeLinearEnt3d& linear() const { return static_cast<const OdGeLinearEnt3d&>(impl()); }
};
