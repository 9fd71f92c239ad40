#pragma once
#include "OdDbObjectId.h"
#include "OdDbSpline.h"

#include <vector>

class OdDbBlockTableRecord;
typedef std::vector<OdDbObjectId> OdDbObjectIdArray;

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

  // The spline to edit for the first id: true when it is a spline. A 2D polyline is turned into
  // a new spline in the block (the spline-fit curve itself, or a fit spline through the
  // vertices of any other polyline), erased when the drawing erases originals, and the new
  // spline's id replaces it in the array: false with count 1. False with count 0 when the
  // first id is neither.
  bool convertPolylineToSpline(OdDbBlockTableRecord* block, OdDbObjectIdArray& ids, int& count);
  // Leaves the spline carrying fit data: a control-vertex spline gets fit points on its curve.
  static void FitSpline(OdDbSpline* spline);

  // The uniform B-spline of the given degree on a frame of points, into the spline.
  static bool setFrameSpline(OdDbSpline* spline, const OdGePoint3dArray& frame, int degree, bool closed);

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
