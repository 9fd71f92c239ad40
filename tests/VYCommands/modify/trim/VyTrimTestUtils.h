/*
 * Builds the entities that the TRIM tests draw and adds each to a document, returning its id so
 * that a test can look at it after the command has run. The namespace pulls in the general helpers
 * for modify commands, so a test needs only this one.
 */
#pragma once
#include "../VyModifyTestUtils.h"
#include "OdDbArc.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdDbRotatedDimension.h"

#include <QString>

// Drawings of the TRIM tests.
namespace VyTrimTest
{
using namespace VyModifyTest;

// The normal turns the circle out of the drawing plane; with {1, 0, 0} it stands upright and looks
// like a stroke from above.
inline OdDbObjectId addCircle(CVyDocument* document, const OdGePoint3d& centre, double radius,
                              const OdGeVector3d& normal = OdGeVector3d::kZAxis)
{
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setCenter(centre);
  circle->setRadius(radius);
  circle->setNormal(normal);
  return addEntity(document, circle.get());
}

// Vertices are added without a bulge, so every segment is straight. With closed set, the last
// point is joined to the first and must not be repeated.
inline OdDbObjectId addPolyline(CVyDocument* document, const std::vector<OdGePoint2d>& points, bool closed)
{
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
  for (unsigned i = 0; i < points.size(); ++i)
    polyline->addVertexAt(i, points[i]);
  polyline->setClosed(closed);
  return addEntity(document, polyline.get());
}

// No angles are passed, so the ellipse is a full one. The length of major is half the long axis,
// and ratio scales it to the short one.
inline OdDbObjectId addEllipse(CVyDocument* document, const OdGePoint3d& centre, const OdGeVector3d& major,
                               double ratio)
{
  OdSmartPtr<OdDbEllipse> ellipse = OdDbEllipse::createObject();
  ellipse->set(centre, OdGeVector3d::kZAxis, major, ratio);
  return addEntity(document, ellipse.get());
}

inline OdDbObjectId addRay(CVyDocument* document, const OdGePoint3d& base, const OdGeVector3d& dir, bool xline)
{
  // Both kinds are handled as a ray; the explicit conversion gives the two branches of the
  // conditional one type.
  OdSmartPtr<OdDbRay> ray = xline ? OdSmartPtr<OdDbRay>(OdDbXline::createObject()) : OdDbRay::createObject();
  ray->setBasePoint(base);
  ray->setUnitDir(dir);
  return addEntity(document, ray.get());
}

// A horizontal dimension from first to second with its line at height y.
inline OdDbObjectId addDimension(CVyDocument* document, const OdGePoint3d& first, const OdGePoint3d& second, double y)
{
  OdSmartPtr<OdDbRotatedDimension> dimension = OdDbRotatedDimension::createObject();
  dimension->setXLine1Point(first);
  dimension->setXLine2Point(second);
  dimension->setDimLinePoint(OdGePoint3d(second.x, y, 0));
  dimension->setRotation(0.0);
  const OdDbObjectId id = addEntity(document, dimension.get());
  // The block with the dimension's graphics is built once the dimension is in the database.
  dimension->recomputeDimBlock(true);
  return id;
}

// Matches are case sensitive, and overlapping ones count separately.
inline int count(const QString& text, const QString& part)
{
  return text.count(part);
}
} // namespace VyTrimTest
