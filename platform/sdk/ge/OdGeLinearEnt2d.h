#pragma once
#include "OdGeCurve2d.h"
#include "OdGeLine3d.h"
#include "OdGeLineSeg3d.h"
#include "OdGeRay3d.h"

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
  OdGeEntity2d* copy() const override { return new OdGeLine2d(*this); }

protected:
  const OdGeCurve3d& impl() const override { return m_line; }
  OdGeCurve3d& impl() override { return m_line; }

private:
  OdGeLine3d m_line;
};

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
  const OdGeCurve3d& impl() const override { return m_seg; }
  OdGeCurve3d& impl() override { return m_seg; }

private:
  OdGeLineSeg3d m_seg;
};

class OdGeRay2d : public OdGeLinearEnt2d
{
public:
  OdGeRay2d() = default;
  OdGeRay2d(const OdGePoint2d& point, const OdGeVector2d& direction) { set(point, direction); }
  OdGeRay2d(const OdGePoint2d& point1, const OdGePoint2d& point2) { set(point1, point2 - point1); }

  OdGeRay2d& set(const OdGePoint2d& point, const OdGeVector2d& direction);

  OdGe::EntityId type() const override { return OdGe::kRay2d; }
  bool isKindOf(OdGe::EntityId id) const override { return id == OdGe::kRay2d || OdGeLinearEnt2d::isKindOf(id); }
  OdGeEntity2d* copy() const override { return new OdGeRay2d(*this); }

protected:
  const OdGeCurve3d& impl() const override { return m_ray; }
  OdGeCurve3d& impl() override { return m_ray; }

private:
  OdGeRay3d m_ray;
};
