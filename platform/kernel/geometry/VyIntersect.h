#pragma once
#include "OdDb.h"
#include "OdGeArrays.h"
#include "OdGeTol.h"
#include "OdResult.h"

class OdDb2dPolyline;
class OdDb3dPolyline;
class OdDbCurve;
class OdDbEntity;
class OdGePlane;

// Intersections of two entities for the commands that cut and lengthen curves. A zero-length
// line stands for a point: it meets the other entity when the point lies on it within the
// tolerance. With a plane both are seen projected onto it and the points are given on the
// first entity. eOk with the points appended; any other result means no points.
namespace VyIntersect
{
OdResult intersectWith(const OdDbEntity* first, const OdDbEntity* second, int, OdDb::Intersect mode,
                       OdGePoint3dArray& points, const OdGeTol& tol, bool = false, bool = true, int* status = nullptr);
OdResult intersectWith(const OdDbCurve* first, const OdDbCurve* second, int, OdDb::Intersect mode,
                       OdGePoint3dArray& points, const OdGeTol& tol, bool = false, bool = true, int* status = nullptr);
OdResult intersectWith(const OdDbEntity* first, const OdDbEntity* second, const OdGePlane& plane, int,
                       OdDb::Intersect mode, OdGePoint3dArray& points, const OdGeTol& tol, bool = false,
                       bool = true, int* status = nullptr);
OdResult intersectWith(const OdDbCurve* first, const OdDbCurve* second, const OdGePlane& plane, int,
                       OdDb::Intersect mode, OdGePoint3dArray& points, const OdGeTol& tol, bool = false,
                       bool = true, int* status = nullptr);
// The meeting points of two polylines, each prolonged beyond the ends its ExtendPoint names
// (any extension prolongs both ends: the end segments are taken whole, an arc as its circle),
// appended to points; points within the tolerance of one found before are left out. True when
// there is one.
bool intersectPolylinePolyline(const OdDb2dPolyline* first, const OdDb2dPolyline* second, int extendFirst,
                               int extendSecond, OdGePoint3dArray& points, const OdGeTol& tol);
bool intersectPolylinePolyline(const OdDb3dPolyline* first, const OdDb3dPolyline* second, int extendFirst,
                               int extendSecond, OdGePoint3dArray& points, const OdGeTol& tol);
} // namespace VyIntersect
