#pragma once
#include "VyPowerTrimGeo.h"

// The point visitors of power trim: finders keep one point by a distance rule (or sort
// parameters into a ParamCollector), filters drop or move points on their way to another.
// A finder has found a point when its best value is not above half the largest double.

class ParametricPointFinder : public IPointVisitor, public ParamCollector
{
public:
  ParametricPointFinder(const OdDbCurve* curve, double reference) : ParamCollector(reference), m_curve(curve) {}
  void add(const OdGePoint3d& point) override;
  void add(const OdGePoint3d& point, double param) override;

private:
  const OdDbCurve* m_curve;
};

class SkipPointFilter : public IPointVisitor
{
public:
  SkipPointFilter(IPointVisitor& next, const OdGePoint3dArray& skip, const OdGeTol& tol = OdGeTol(1e-8, 1e-8))
    : m_next(next), m_skip(skip), m_tol(tol)
  {
  }
  void add(const OdGePoint3d& point) override;
  void add(const OdGePoint3d& point, double param) override;

private:
  bool skipped(const OdGePoint3d& point) const;
  IPointVisitor& m_next;
  OdGePoint3dArray m_skip;
  OdGeTol m_tol;
};

class NearestPointFilterFinder : public IPointVisitor
{
public:
  explicit NearestPointFilterFinder(const OdGePoint3d& reference) : m_reference(reference) {}
  void setSkipPoint(const OdGePoint3d& point)
  {
    m_skip = point;
    m_hasSkip = true;
  }
  using IPointVisitor::add;
  void add(const OdGePoint3d& point) override;
  bool found() const { return m_best <= ParamCollector::kBig / 2; }
  const OdGePoint3d& point() const { return m_found; }
  double distance() const { return m_best; }

private:
  OdGePoint3d m_reference;
  double m_best = ParamCollector::kBig;
  OdGePoint3d m_found;
  OdGeTol m_tol{1e-8, 1e-8};
  OdGePoint3d m_skip;
  bool m_hasSkip = false;
};

class NearestPointFinder : public IPointVisitor
{
public:
  explicit NearestPointFinder(const OdGePoint3d& reference) : m_reference(reference) {}
  using IPointVisitor::add;
  void add(const OdGePoint3d& point) override;
  bool found() const { return m_best <= ParamCollector::kBig / 2; }
  const OdGePoint3d& point() const { return m_found; }

private:
  OdGePoint3d m_reference;
  OdGePoint3d m_found;
  double m_best = ParamCollector::kBig;
};

class Nearest2PointFinder : public IPointVisitor
{
public:
  Nearest2PointFinder(const OdGePoint3d& first, const OdGePoint3d& second) : m_first(first), m_second(second) {}
  using IPointVisitor::add;
  void add(const OdGePoint3d& point) override;
  bool found() const { return m_best <= ParamCollector::kBig / 2; }
  const OdGePoint3d& point() const { return m_found; }

private:
  OdGePoint3d m_first, m_second;
  OdGePoint3d m_found;
  double m_best = ParamCollector::kBig;
};

// Moves each point onto the curve (its closest point) before passing it on.
class PointOnCurveFilter : public IPointVisitor
{
public:
  PointOnCurveFilter(IPointVisitor& next, const OdDbCurve* curve) : m_next(next), m_curve(curve) {}
  void add(const OdGePoint3d& point) override;
  void add(const OdGePoint3d& point, double param) override;

private:
  IPointVisitor& m_next;
  const OdDbCurve* m_curve;
};
