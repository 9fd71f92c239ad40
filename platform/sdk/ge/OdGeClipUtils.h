#pragma once
#include "OdGePoint2d.h"

// Point and polygon tests of clipping.
struct OdGeClipUtils
{
  // Non-zero when the point lies inside the closed polygon or on its boundary within the point
  // tolerance; 0 outside and for fewer than three vertices or none.
  static int isPointBelongPoly(const OdGePoint2d& point, const OdGePoint2d* polygon, int count,
                               const OdGeTol& tol = OdGeContext::gTol);
};
