#pragma once
#include "OdDbEntity.h"
#include "OdGeArrays.h"

class OdGeVector3d;

// Services of the commands that turn splines into other curves and back; commands take it as
// a base without data of its own.
class CVySplineUtils
{
public:
  // Results of ExplodeSpline: done, refused (the spline cannot become a flat polyline), failed.
  enum ExplodeResult
  {
    kExploded = 0,
    kRefused = 4,
    kFailed = 13
  };

  // The spline as one polyline of straight segments, appended to parts (not yet in a
  // database): points at equal parameter steps, (precision + 1) segments for each span of
  // the curve, precision from 0 to 99. A lightweight polyline, else a 2D polyline; closed
  // when the spline ends where it starts. A spline that is not flat is refused; one without
  // a curve fails.
  static int ExplodeSpline(const OdDbEntity* spline, OdRxObjectPtrArray& parts, bool lightweight, int precision);

  // A polyline through world points that lie in the plane of the normal, at their elevation,
  // with the source's properties; closed drops a last point that lies on the first. A
  // lightweight polyline, else a 2D polyline. Null for fewer than two points.
  static OdDbEntityPtr PolylineThrough(const OdGePoint3dArray& points, const OdGeVector3d& normal, bool closed,
                                       bool lightweight, const OdDbEntity* source);
};
