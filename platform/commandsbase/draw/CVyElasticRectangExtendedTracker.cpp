#include "CVyElasticRectangExtendedTracker.h"

namespace
{
RECTANG_COMMAND_DATA recordOf(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                              const OdGePoint3d& center, double firstChamfer, double secondChamfer, double elevation,
                              double filletRadius, double thickness, double lineWidth, double rotation, int mode)
{
  RECTANG_COMMAND_DATA data;
  data.firstPoint = first;
  data.secondPoint = second;
  data.thirdPoint = third;
  data.centerPoint = center;
  data.firstChamfer = firstChamfer;
  data.secondChamfer = secondChamfer;
  data.elevation = elevation;
  data.filletRadius = filletRadius;
  data.thickness = thickness;
  data.lineWidth = lineWidth;
  data.rotation = rotation;
  data.mode = mode;
  return data;
}
} // namespace

CVyElasticRectangExtendedTracker::CVyElasticRectangExtendedTracker(
    CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& first, OdGePoint3d second,
    OdGePoint3d third, OdGePoint3d center, double firstChamfer, double secondChamfer, double elevation,
    double filletRadius, double thickness, double lineWidth, double rotation, int mode)
  : CVyElasticRectangTracker(chained, document,
                             recordOf(first, second, third, center, firstChamfer, secondChamfer, elevation,
                                      filletRadius, thickness, lineWidth, rotation, mode))
{
}

void CVyElasticRectangExtendedTracker::setValue(const OdGePoint3d& point)
{
  m_data.thirdPoint = point;
  Rebuild(point);
}
