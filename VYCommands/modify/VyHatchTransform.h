#pragma once
#include "OdDbHatch.h"
#include "OdGeMatrix3d.h"

// Transforms a hatch; unless the pattern is to be mirrored with the boundary (MIRRHATCH not
// 0), the pattern keeps the angle it had. Gradients and solid fills are only transformed. A
// null hatch is left alone.
void ApplyHatchTransform(OdSmartPtr<OdDbHatch> hatch, const OdGeMatrix3d& matrix, bool mirrorPattern);
