#pragma once
#include "OdGeLinearEnt3d.h"

// A half-line from its base point along its direction, parameters from 0 upwards.
class OdGeRay3d : public OdGeLinearEnt3d
{
public:
  OdGeRay3d() = default;
  OdGeRay3d(const OdGePoint3d& point, const OdGeVector3d& direction) : OdGeLinearEnt3d(point, direction) {}
  OdGeRay3d(const OdGePoint3d& point1, const OdGePoint3d& point2) : OdGeLinearEnt3d(point1, point2 - point1) {}

  OdGeRay3d& set(const OdGePoint3d& point, const OdGeVector3d& direction);
  OdGeRay3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2);

  OdGe::EntityId type() const override { return OdGe::kRay3d; }
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kRay3d || OdGeLinearEnt3d::isKindOf(id);
  }
  OdGeEntity3d* copy() const override { return new OdGeRay3d(*this); }
  void getInterval(OdGeInterval& interval) const override { interval.set(false, 0.0); }
  // A ray cannot run backwards from its base: it turns about its base point.
  OdGeCurve3d& reverseParam() override;
  // The segment from the base point to the point at param and the ray on from there; no
  // segment for a param at or before the base point.
  void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const override;
};
