/*
 * Supplies the corner rule for a polygon built on one side: EdgeVertices takes the points in
 * order, so swapping them would put the polygon on the other side of the edge.
 */
#include "VyElasticPolygonEdgeTracker.h"

#include "VyRegularPolygon.h"

CVyElasticPolygonEdgeTracker::CVyElasticPolygonEdgeTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                 int sides, const OdGePoint3d& firstPoint)
  : CVyElasticPolygonTracker(chained, document, sides, firstPoint)
{
}

OdGePoint3dArray CVyElasticPolygonEdgeTracker::ComputeCorners(const OdGePoint3d& s, const OdGePoint3d& p,
                                                        int sides) const
{
  return VyRegularPolygon::EdgeVertices(s, p, sides);
}
