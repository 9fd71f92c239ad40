#pragma once
#include "OdDb.h"
#include "OdGeArrays.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"
#include "OdResult.h"

class OdDbEntity;

// The plain geometry of the simple curves, for intersections and snaps: a piece of a line
// (origin, unit direction, parameter range in distance) or of a circle (centre, radius,
// normal, x axis of its plane, start angle and sweep).
struct OdDbCurveGeometry
{
  bool circular = false;
  OdGePoint3d origin;
  OdGeVector3d dir;
  double tMin = 0, tMax = 0;
  OdGePoint3d center;
  double radius = 0;
  OdGeVector3d normal = OdGeVector3d::kZAxis, xAxis = OdGeVector3d::kXAxis;
  double start = 0, sweep = 0;

  // False for entities that are not simple curves.
  static bool of(const OdDbEntity* entity, bool extend, OdDbCurveGeometry& g);
  bool contains(const OdGePoint3d& p, double tol) const;
  static void intersect(const OdDbCurveGeometry& a, const OdDbCurveGeometry& b, OdGePoint3dArray& points);
  // The intersections of two simple-curve entities; eNotImplemented when either is not one.
  static OdResult intersect(const OdDbEntity* a, bool extendA, const OdDbEntity* b, bool extendB,
                            OdGePoint3dArray& points);
};

// Whether an intersection type extends the entity asked, or the argument entity.
inline bool odDbExtendsThis(OdDb::Intersect type)
{
  return type == OdDb::kExtendThis || type == OdDb::kExtendBoth;
}
inline bool odDbExtendsArg(OdDb::Intersect type)
{
  return type == OdDb::kExtendArg || type == OdDb::kExtendBoth;
}

// Adds p unless a point within 1e-9 of it is there already.
void odDbAddUniquePoint(OdGePoint3dArray& points, const OdGePoint3d& p);

// Angles of a circle's plane: the x axis that a normal gives (the arbitrary-axis rule).
OdGeVector3d odDbOcsXAxis(const OdGeVector3d& normal);
