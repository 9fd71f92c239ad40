/*
 * Works out a line's angle in the working plane and converts a length along an evenly parametrised
 * curve into a parameter.
 */
#include "VyLineRules.h"

#include "OdGeTol.h"
#include "OdGeVector3d.h"

#include <cmath>

double VyLineRules::LastAngle(const OdGeMatrix3d& worldToPlane, const OdGePoint3d& start, const OdGePoint3d& end)
{
  OdGePoint3d s = start;
  OdGePoint3d e = end;
  s.transformBy(worldToPlane);
  e.transformBy(worldToPlane);
  if (std::fabs(e.z - s.z) > 1e-10)
    return 0.0;
  const OdGeVector3d v(e.x - s.x, e.y - s.y, 0.0);
  if (v.isZeroLength())
    return 0.0;
  return OdGeVector3d::kXAxis.angleTo(v, OdGeVector3d::kZAxis);
}

bool VyLineRules::ParamAtLength(double startParam, double endParam, double curveLength, double length, double& param)
{
  // Written as a negated comparison so that a NaN length is refused too.
  if (!(std::fabs(curveLength) > OdGeContext::gTol.equalPoint()) || !std::isfinite(curveLength))
    return false;
  // Not clamped: from 0 to 2 over length 10, length 5 gives 1 and length 15 gives 3.
  param = startParam + (endParam - startParam) * length / curveLength;
  return std::isfinite(param);
}
