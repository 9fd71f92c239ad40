#pragma once
#include "OdGePoint3d.h"

// The settings and points of one rectangle, kept per document by the rectangle command and
// read by the rectangle creator and its previews. Points are world coordinates.
struct RECTANG_COMMAND_DATA
{
  enum Mode
  {
    kCorner = 0,
    kCenter = 1,
    kThreeCorners = 2,
    kThreePointCenter = 3,
    kParallelogram = 4
  };

  double firstChamfer = 0.0;
  double secondChamfer = 0.0;
  double elevation = 0.0;
  double filletRadius = 0.0;
  double thickness = 0.0;
  double lineWidth = 0.0;
  double area = 100.0;
  double horizontalDimension = 10.0;
  double verticalDimension = 10.0;
  double rotation = 0.0;
  OdGePoint3d firstPoint;
  OdGePoint3d secondPoint;
  OdGePoint3d thirdPoint;
  OdGePoint3d centerPoint;
  OdGePoint3d extraPoint1;
  OdGePoint3d extraPoint2;
  int mode = kCorner;
  bool extraFlag = true;
};
