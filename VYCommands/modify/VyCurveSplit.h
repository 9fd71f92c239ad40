#pragma once
#include "OdDbBlockTable.h"
#include "OdDbCurve.h"

// The second half of SPLIT: cuts the picked curve at the points and puts the pieces that
// remain in its place (the first keeps its identity where it can). kVyNormal when done or
// nothing needed doing, kVyError when the curve's parameters cannot be had or pieces that must
// be joined cannot be; the drawing is then unchanged.
int VySplitCurve(const OdDbCurve* curve, const OdGePoint3d& first, const OdGePoint3d& second,
                 OdDbBlockTableRecord* space, class CVyUserIO* io);
