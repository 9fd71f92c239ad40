#pragma once
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

// The ellipse of one ELLIPSE run as its steps hand it on: angles in radians from majorAxis,
// counter-clockwise about the working plane's normal (which is not part of it).
struct EllipseInfo
{
  OdGePoint3d center;
  OdGeVector3d majorAxis;
  OdGeVector3d minorAxis;
  double radiusRatio = 1.0;
  double startAngle = 0.0;
  double endAngle = 6.283185307179586;
};
