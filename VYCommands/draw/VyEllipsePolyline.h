#pragma once
#include "OdGeArrays.h"
#include "OdGeEllipArc3d.h"

// A polyline of circular-arc segments that follows an ellipse or elliptical arc within a
// thousandth of the sum of its radii, as drawings with PELLIPSE on keep their ellipses. The
// vertices are in the plane of the ellipse normal (the polyline's own coordinates), every
// second sample point of the ellipse; each segment is the arc through its vertex, the sample
// point after it and the next vertex.
struct VyEllipsePolyline
{
  OdGeVector3d normal;
  double elevation = 0.0;
  OdGePoint2dArray vertices;
  OdGeDoubleArray bulges;  // one per vertex; the last one of an open polyline shapes nothing
  bool closed = false;

  // The approximation of `ellipse` over its own interval; closed when the ellipse is. False,
  // with nothing built, when the range is empty or too short to give three sample points:
  // there is no polyline that would follow it.
  static bool Build(const OdGeEllipArc3d& ellipse, VyEllipsePolyline& result);

  // The parameters sampled, cut at every quarter turn (the ends of the axes); the points
  // where two pieces meet appear once.
  static void SamplePoints(const OdGeEllipArc3d& ellipse, double startParam, double endParam,
                           OdGePoint3dArray& points);
  // The bulge of the circular arc from a through b to c (positive counter-clockwise); 0 for
  // points on one line.
  static double Bulge(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c);
};
