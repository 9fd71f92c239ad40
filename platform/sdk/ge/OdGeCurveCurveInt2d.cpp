/*
 * Runs the 2D intersection as a 3D one on the curves behind the two arguments. The 3D object
 * copies them, so they need not outlive the call.
 */
#include "OdGeCurveCurveInt2d.h"

OdGeCurveCurveInt2d::OdGeCurveCurveInt2d(const OdGeCurve2d& curve1, const OdGeCurve2d& curve2, const OdGeTol& tol,
                                         int extend)
{
  set(curve1, curve2, tol, extend);
}

OdGeCurveCurveInt2d& OdGeCurveCurveInt2d::set(const OdGeCurve2d& curve1, const OdGeCurve2d& curve2,
                                              const OdGeTol& tol, int extend)
{
  m_int.set(curve1.curve3d(), curve2.curve3d(), tol, extend);
  return *this;
}
