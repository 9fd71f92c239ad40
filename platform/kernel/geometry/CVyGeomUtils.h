#pragma once
#include "OdDbEntity.h"
#include "OdDbFullSubentPath.h"
#include "OdGeMatrix3d.h"

class OdDbCurve;
class OdDbPolyline;

// Geometry of entities as the drawing commands see them.
class CVyGeomUtils
{
public:
  // The transform that places the entity at the end of the path where it is seen: the
  // product of the block references before it. Identity for an entity of the active space.
  static OdResult GetTransform(const OdDbFullSubentPath& path, OdGeMatrix3d& transform);
  // The piece of the entity that a pick at the point means: the segment under the point of
  // a polyline (a line or an arc), the entity itself for any other.
  static OdDbEntityPtr GetPolySegment(const OdDbEntityPtr& entity, const OdGePoint3d& point);
  // The index of the polyline's segment nearest the point; false for a polyline without one.
  static bool GetSegmentAtPoint(const OdDbPolyline* polyline, const OdGePoint3d& point, unsigned& index);
  // A lightweight polyline of the same shape as a 2D polyline (the polyline itself for a
  // lightweight one); null for other curves.
  static OdSmartPtr<OdDbPolyline> ConvertToStdPolyline(const OdDbCurve* curve);
};
