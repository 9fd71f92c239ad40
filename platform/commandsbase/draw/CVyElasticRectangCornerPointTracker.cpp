/*
 * Previews a rectangle from a fixed first corner by writing the cursor into the record as its
 * third point.
 */
#include "CVyElasticRectangCornerPointTracker.h"

// The second point fills the third as well, so the record has an end point before the first cursor
// arrives.
CVyElasticRectangCornerPointTracker::CVyElasticRectangCornerPointTracker(
    CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& first, const OdGePoint3d& second,
    double firstChamfer, double secondChamfer, double elevation, double filletRadius, double thickness,
    double lineWidth, double rotation)
  : CVyElasticRectangTracker(chained, document,
                             Record(first, second, second, OdGePoint3d(), firstChamfer, secondChamfer, elevation,
                                    filletRadius, thickness, lineWidth, rotation, RECTANG_COMMAND_DATA::kCorner))
{
}

void CVyElasticRectangCornerPointTracker::setValue(const OdGePoint3d& point)
{
  m_data.thirdPoint = point;
  Rebuild(point);
}
