/*
 * Supplies the corner rule for the polygon preview whose cursor marks a corner; conversion to
 * plane coordinates, drawing and chaining stay in the base tracker, which passes both points
 * already converted.
 */
#include "VyElasticPolygonInscribedTracker.h"

#include "VyRegularPolygon.h"

CVyElasticPolygonInscribedTracker::CVyElasticPolygonInscribedTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                 int sides, const OdGePoint3d& center)
  : CVyElasticPolygonTracker(chained, document, sides, center)
{
}

OdGePoint3dArray CVyElasticPolygonInscribedTracker::ComputeCorners(const OdGePoint3d& s, const OdGePoint3d& p,
                                                        int sides) const
{
  return VyRegularPolygon::CornerVertices(s, p, sides);
}
