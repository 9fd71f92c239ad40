#pragma once
#include "OdDbObjectId.h"
#include "OdDbSpline.h"

// Spline services shared by the spline commands, which take them as a base.
class CVySplineUtils
{
public:
  virtual ~CVySplineUtils() = default;

  // Fills the new spline with the curve of a quadratic or cubic spline-fit polyline: the
  // B-spline of that degree whose control points are the polyline's frame vertices (uniform
  // knots, clamped to the ends of an open polyline, periodic round a closed one), the very
  // curve the polyline's fitted vertices were sampled from, in the polyline's plane, with the
  // polyline's properties. False, the spline untouched, for any other polyline.
  bool convertPolyline2dToSpline(OdDbObjectId polyline, OdSmartPtr<OdDbSpline> spline);
  bool convertPolyline3dToSpline(OdDbObjectId polyline, OdSmartPtr<OdDbSpline> spline);

  // The uniform B-spline of the given degree on a frame of points, into the spline.
  static bool setFrameSpline(OdDbSpline* spline, const OdGePoint3dArray& frame, int degree, bool closed);
};
