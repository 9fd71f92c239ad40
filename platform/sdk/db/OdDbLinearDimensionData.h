#pragma once
#include "OdGePoint3d.h"

#include <vector>

class OdDbDxfFiler;

// The points aligned and rotated dimensions share, with their field I/O. Internal to them.
struct OdDbLinearDimensionData
{
  OdGePoint3d x1, x2, dimLine;
  double oblique = 0;

  std::vector<OdGePoint3d*> points() { return {&x1, &x2, &dimLine}; }
  // The subclass marker of the aligned kind and its fields; a rotation when given.
  void dxfOut(OdDbDxfFiler* filer, const double* rotation) const;
  // Reads them; the rotation when asked.
  void dxfIn(OdDbDxfFiler* filer, double* rotation);
};
