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
  // The spline as new entities that belong to no database: with asPolyline a polyline (a
  // lightweight one in the plane of a planar spline, else a 3D one) through the curve's points
  // at `precision` equal parameter steps a knot span (one at least), otherwise the lines
  // between those points. 0, or eInvalidInput for a spline without a curve.
  int ExplodeSpline(const OdDbEntity* entity, OdRxObjectPtrArray& entities, bool asPolyline, int precision);
  // Leaves the spline carrying fit data: a control-vertex spline gets fit points on its curve.
  void FitSpline(OdDbSpline* spline);

  // The uniform B-spline of the given degree on a frame of points, into the spline.
  static bool setFrameSpline(OdDbSpline* spline, const OdGePoint3dArray& frame, int degree, bool closed);
};
