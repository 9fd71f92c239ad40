#include "VyHatchTransform.h"

#include "OdError.h"

void ApplyHatchTransform(OdSmartPtr<OdDbHatch> hatch, const OdGeMatrix3d& matrix, bool mirrorPattern)
{
  if (!hatch)
    return;
  if (!hatch->isHatch())
  {
    hatch->transformBy(matrix);
    return;
  }
  const double angle = hatch->patternAngle();
  hatch->transformBy(matrix);
  if ((hatch->isSolidFill() && !hatch->isGradient()) || mirrorPattern)
    return;
  try
  {
    // An angle of 0 is set through another value so that the pattern is laid out again.
    if (angle == 0.0)
      hatch->setPatternAngle(1e-5);
    hatch->setPatternAngle(angle);
  }
  catch (const OdError&)
  {
    // The hatch keeps what the transform gave it.
  }
}
