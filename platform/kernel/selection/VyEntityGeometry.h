#pragma once
#include "OdDbObjectId.h"
#include "OdGeExtents3d.h"
#include "OdGeExtents2d.h"
#include "OdGePoint2d.h"

#include <vector>

class OdGiDrawable;
class OdGiRecordingDraw;

// The plan shape of a drawable as picking and selection see it: the chains of points it
// draws (curves cut into short segments), or the outline of its extents when it draws
// nothing that has a length (text, a block of text).
namespace VyEntityGeometry
{
struct Shape
{
  std::vector<std::vector<OdGePoint2d>> chains;
  // Areas drawn filled (wide polyline bands, solids, solid fills): a pick inside finds them.
  std::vector<std::vector<OdGePoint2d>> fills;
  bool IsEmpty() const { return chains.empty(); }
};

// deviation: the largest chord height allowed where curves are cut.
Shape ShapeOf(const OdGiDrawable* drawable, double deviation);
Shape ShapeOf(const OdGiRecordingDraw& recording, double deviation);

double DistanceTo(const Shape& shape, const OdGePoint2d& point);
// How far a pick at the point is from the shape: DistanceTo, but at most reach inside a filled
// area, so that a curve near the pick still wins over the fill it lies on.
double PickDistance(const Shape& shape, const OdGePoint2d& point, double reach);
// Every point of the shape inside the box / the polygon.
bool InsideBox(const Shape& shape, const OdGeExtents2d& box);
bool InsidePolygon(const Shape& shape, const std::vector<OdGePoint2d>& polygon);
// Some part of the shape inside the box / the polygon, or crossing its edges.
bool CrossesBox(const Shape& shape, const OdGeExtents2d& box);
bool CrossesPolygon(const Shape& shape, const std::vector<OdGePoint2d>& polygon);
// Some segment of the shape crosses the open chain.
bool CrossesFence(const Shape& shape, const std::vector<OdGePoint2d>& fence);

bool SegmentsIntersect(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c,
                       const OdGePoint2d& d, OdGePoint2d* where = nullptr);
bool PointInPolygon(const OdGePoint2d& p, const std::vector<OdGePoint2d>& polygon);
// Widens the box by the extents of the entities; ids that are no entity, or have no extents,
// add nothing.
void WidenByExtents(const std::vector<OdDbObjectId>& ids, OdGeExtents3d& box);
} // namespace VyEntityGeometry
