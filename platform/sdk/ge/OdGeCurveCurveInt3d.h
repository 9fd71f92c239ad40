#pragma once
#include "OdGeCurve3d.h"

#include <memory>

// The intersections of two curves: discrete points, each with its parameters on both curves,
// and the stretches where the curves coincide (found for straight curves and circular arcs).
// Lines, segments, rays and circular arcs are intersected in closed form; other pairs by a
// sampled search refined by Newton steps, seeded also by OpenCASCADE's extrema where splines or
// ellipses take part. Points are ordered by their parameter on the first curve.
class OdGeCurveCurveInt3d
{
public:
  // Which curves count as extended: straight curves to infinite lines, circular and elliptical
  // arcs to their full closed curves.
  enum ExtendMode
  {
    kExtendNone = 0,
    kExtendFirst = 1,
    kExtendSecond = 2,
    kExtendBoth = 3
  };

  OdGeCurveCurveInt3d();
  OdGeCurveCurveInt3d(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, const OdGeTol& tol = OdGeContext::gTol,
                      int extend = kExtendNone);
  OdGeCurveCurveInt3d(const OdGeCurveCurveInt3d& other);
  OdGeCurveCurveInt3d& operator=(const OdGeCurveCurveInt3d& other);
  ~OdGeCurveCurveInt3d();

  OdGeCurveCurveInt3d& set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                           const OdGeTol& tol = OdGeContext::gTol, int extend = kExtendNone);

  const OdGeCurve3d* curve1() const { return m_curve1.get(); }
  const OdGeCurve3d* curve2() const { return m_curve2.get(); }
  OdGeTol tolerance() const { return m_tol; }

  int numIntPoints() const { return static_cast<int>(m_points.size()); }
  // Throw OdError(eInvalidIndex) for an index out of range.
  OdGePoint3d intPoint(int index) const;
  void getIntParams(int index, double& param1, double& param2) const;
  // True where the curves touch with parallel tangents rather than cross.
  bool isTangential(int index) const;

  int overlapCount() const { return static_cast<int>(m_overlaps.size()); }
  void getOverlapRanges(int index, OdGeInterval& range1, OdGeInterval& range2) const;

  struct Hit
  {
    OdGePoint3d point;
    double param1;
    double param2;
    bool tangential;
  };
  struct Overlap
  {
    OdGeInterval range1;
    OdGeInterval range2;
  };

private:
  void compute(int extend);
  const Hit& hitAt(int index) const;

  std::shared_ptr<OdGeCurve3d> m_curve1;
  std::shared_ptr<OdGeCurve3d> m_curve2;
  OdGeTol m_tol;
  std::vector<Hit> m_points;
  std::vector<Overlap> m_overlaps;
};
