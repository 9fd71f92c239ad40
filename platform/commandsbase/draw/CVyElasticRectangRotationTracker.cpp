/*
 * Turns a rectangle of fixed size about its first point to follow the cursor. The constructor
 * measures the sides once along the rectangle's own axes. On each move, setValue derives a
 * rotation, recomputes the opposite corner from those sides and rebuilds.
 */
#include "CVyElasticRectangRotationTracker.h"

#include "CVyRectangleCreator.h"

CVyElasticRectangRotationTracker::CVyElasticRectangRotationTracker(
    CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& first, OdGePoint3d corner,
    double firstChamfer, double secondChamfer, double elevation, double filletRadius, double thickness,
    double lineWidth, double rotation, bool, double)
  : CVyElasticRectangTracker(chained, document,
                             Record(first, OdGePoint3d(), corner, OdGePoint3d(), firstChamfer, secondChamfer, elevation,
                                    filletRadius, thickness, lineWidth, rotation, RECTANG_COMMAND_DATA::kCorner))
{
  // The cursor gives a world direction, so the drawing's angle base and sense play no part.
  const OdGePlane plane = CVyRectangleCreator::WorkingPlane(document);
  OdGePoint3d origin;
  OdGeVector3d x, y;
  plane.getCoordSystem(origin, x, y);
  const OdGeVector3d n = x.crossProduct(y).normal();
  // The sides must be measured along the turned axes. On the world XY plane, a rotation of 90
  // degrees and a diagonal of (-2, 5) give sides 5 and 2. The signs are kept, so a side can be
  // negative.
  x.rotateBy(rotation, n);
  y.rotateBy(rotation, n);
  const OdGeVector3d diagonal = corner - first;
  m_horizontal = diagonal.dotProduct(x.normal());
  m_vertical = diagonal.dotProduct(y.normal());
}

void CVyElasticRectangRotationTracker::setValue(const OdGePoint3d& point)
{
  const OdGePlane plane = CVyRectangleCreator::WorkingPlane(GetVyDocument());
  // When the cursor gives no rotation, the last corner stays.
  if (CVyRectangleCreator::RotationFromPoints(m_data.firstPoint, point, plane, m_data.rotation))
    m_data.thirdPoint =
        CVyRectangleCreator::CornerFromDimensions(m_data.firstPoint, m_horizontal, m_vertical, m_data.rotation, plane);
  Rebuild(point);
}
