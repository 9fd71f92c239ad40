/*
 * Previews a rectangle in whichever mode the caller gives, with the cursor replacing the third
 * point.
 */
#include "CVyElasticRectangExtendedTracker.h"

CVyElasticRectangExtendedTracker::CVyElasticRectangExtendedTracker(
    CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& first, OdGePoint3d second,
    OdGePoint3d third, OdGePoint3d center, double firstChamfer, double secondChamfer, double elevation,
    double filletRadius, double thickness, double lineWidth, double rotation, int mode)
  : CVyElasticRectangTracker(chained, document,
                             Record(first, second, third, center, firstChamfer, secondChamfer, elevation,
                                    filletRadius, thickness, lineWidth, rotation, mode))
{
}

void CVyElasticRectangExtendedTracker::setValue(const OdGePoint3d& point)
{
  // Must come before Rebuild, which reads the record. The other points and the mode stay as the
  // constructor stored them.
  m_data.thirdPoint = point;
  Rebuild(point);
}
