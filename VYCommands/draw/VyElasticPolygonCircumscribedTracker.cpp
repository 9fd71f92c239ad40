/*
 * Supplies the corner rule for a polygon drawn about its centre: the base tracker's stored point
 * and the cursor go to SideVertices, which treats the cursor as a side's middle, not a corner.
 */
#include "VyElasticPolygonCircumscribedTracker.h"

#include "VyRegularPolygon.h"

CVyElasticPolygonCircumscribedTracker::CVyElasticPolygonCircumscribedTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                 int sides, const OdGePoint3d& center)
  : CVyElasticPolygonTracker(chained, document, sides, center)
{
}

OdGePoint3dArray CVyElasticPolygonCircumscribedTracker::ComputeCorners(const OdGePoint3d& s, const OdGePoint3d& p,
                                                        int sides) const
{
  return VyRegularPolygon::SideVertices(s, p, sides);
}
