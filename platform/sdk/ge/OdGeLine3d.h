#pragma once
#include "OdGeLinearEnt3d.h"

// An infinite straight line.
class OdGeLine3d : public OdGeLinearEnt3d
{
public:
  OdGeLine3d() = default;
  OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& direction) : OdGeLinearEnt3d(point, direction) {}
  OdGeLine3d(const OdGePoint3d& point1, const OdGePoint3d& point2) : OdGeLinearEnt3d(point1, point2 - point1) {}

  OdGeLine3d& set(const OdGePoint3d& point, const OdGeVector3d& direction);
  OdGeLine3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2);

  OdGe::EntityId type() const override { return OdGe::kLine3d; }
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kLine3d || OdGeLinearEnt3d::isKindOf(id);
  }
  OdGeEntity3d* copy() const override { return new OdGeLine3d(*this); }
  void getInterval(OdGeInterval& interval) const override { interval.set(); }
  OdGeCurve3d& reverseParam() override;
  // Two rays from the point at param: the first runs back along the part before it, the
  // second on along the part after it.
  void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const override;
};
