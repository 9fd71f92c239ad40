/*
 * Presents a 3D curve intersection in 2D terms. set does the computation, and the accessors read
 * the stored result, dropping z from points and passing parameters through unchanged.
 */
#pragma once
#include "OdGeCurve2d.h"
#include "OdGeCurveCurveInt3d.h"

// The intersections of two 2D curves (see OdGeCurveCurveInt3d).
class OdGeCurveCurveInt2d
{
public:
  OdGeCurveCurveInt2d() = default;
  OdGeCurveCurveInt2d(const OdGeCurve2d& curve1, const OdGeCurve2d& curve2, const OdGeTol& tol = OdGeContext::gTol,
                      int extend = OdGeCurveCurveInt3d::kExtendNone);
  OdGeCurveCurveInt2d& set(const OdGeCurve2d& curve1, const OdGeCurve2d& curve2,
                           const OdGeTol& tol = OdGeContext::gTol, int extend = OdGeCurveCurveInt3d::kExtendNone);

  // Valid indices run from 0 to this count minus one; others make the point accessors throw.
  int numIntPoints() const { return m_int.numIntPoints(); }
  OdGePoint2d intPoint(int index) const { return m_int.intPoint(index).convert2d(); }
  void getIntParams(int index, double& param1, double& param2) const { m_int.getIntParams(index, param1, param2); }
  bool isTangential(int index) const { return m_int.isTangential(index); }
  // Counted apart from the points: a shared stretch is reported here, and points inside it are
  // removed.
  int overlapCount() const { return m_int.overlapCount(); }
  void getOverlapRanges(int index, OdGeInterval& range1, OdGeInterval& range2) const
  {
    m_int.getOverlapRanges(index, range1, range2);
  }

private:
  OdGeCurveCurveInt3d m_int;
};
